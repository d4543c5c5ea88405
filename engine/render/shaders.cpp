/*
 * Holds the shader sources as raw strings, in vertex and fragment stages whose out and in
 * variables must match by name and type. Meshes and the sky each have a pair of their own, while
 * the effect and UI vertex stages pass on the same two values and so both fit the one textured
 * fragment stage. Attribute locations are fixed in the text, so the vertex layouts bound for
 * drawing must use the same numbers.
 */
#include "engine/render/shaders.h"

namespace engine::shaders {

// The normal step relies on the model matrix being rotation times scale, with no shear and no axis
// scaled to zero. For scale (2, 1, 1) the normal (1, 1, 0) becomes (0.25, 1, 0) and then (0.5, 1,
// 0); its length changes, so the fragment stage normalizes it.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  mat3 m = mat3(aModel);
  // m = R*S; m * (n / S^2) = R * S^-1 * n, the inverse-transpose, without inverting a matrix.
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / scale2);
  vWorld = world.xyz;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// The array sizes 2 and 8 repeat kMaxDirectionalLights and kMaxPointLights and must change with
// them. A directional vector points the way the light travels, hence the minus. A point light
// fades to nothing at its range: at half of it, fade is 0.75 and the light 0.5625. Linear fog from
// 10 to 30 keeps 0.75 of the colour at distance 15; an end at or before the start gives a hard
// edge instead of a division by zero.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uTextured;
uniform vec2 uTextureScale;
uniform int uLit;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDir[2];
uniform vec3 uDirectionalColor[2];
uniform int uPointCount;
uniform vec4 uPointPosRange[8];
uniform vec3 uPointColor[8];
uniform vec3 uCameraPos;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
out vec4 oColor;

float fogFactor(float d) {
  if (uFogMode == 1) return uFogParams.y <= uFogParams.x ? step(d, uFogParams.x)
                                                         : clamp((uFogParams.y - d) / (uFogParams.y - uFogParams.x), 0.0, 1.0);
  if (uFogMode == 2) return clamp(exp(-uFogParams.z * d), 0.0, 1.0);
  if (uFogMode == 3) { float x = uFogParams.z * d; return clamp(exp(-x * x), 0.0, 1.0); }
  return 1.0;
}

void main() {
  vec4 base = uColor * vColor;
  // Mesh coordinates put v = 0 at the bottom of the image; Images store their top row first.
  if (uTextured == 1) base *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y) * uTextureScale);
  vec3 color = base.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < uDirectionalCount; ++i)
      light += uDirectionalColor[i] * max(dot(n, -uDirectionalDir[i]), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
      vec3 toLight = uPointPosRange[i].xyz - vWorld;
      float d = length(toLight);
      float r = max(uPointPosRange[i].w, 1e-4);
      float fade = clamp(1.0 - (d * d) / (r * r), 0.0, 1.0);
      light += uPointColor[i] * (fade * fade) * max(dot(n, toLight / max(d, 1e-4)), 0.0);
    }
    color *= light;
  }
  color += uEmission;
  color = mix(uFogColor, color, fogFactor(length(vWorld - uCameraPos)));
  oColor = vec4(color, base.a);
}
)";

// Vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), so no vertex buffer is
// read. Depth comes out as exactly 1, which a strict less-than test would reject against a buffer
// cleared to 1.
const char* const kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProj;  // of the camera's rotation only
out vec3 vDir;
// One triangle over the whole view at the far plane. The view ray is affine in screen position, so
// working it out at the corners and interpolating gives every pixel its exact ray.
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 nearP = uInverseViewProj * vec4(p, -1.0, 1.0);
  vec4 farP = uInverseViewProj * vec4(p, 1.0, 1.0);
  vDir = farP.xyz / farP.w - nearP.xyz / nearP.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Both halves give the horizon colour at dir.y = 0, so they meet without a seam. The exponent must
// be above 0; at 2, a ray with dir.y 0.5 takes a quarter of the top colour.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDir;
uniform int uCube;
uniform samplerCube uCubeMap;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
out vec4 oColor;
void main() {
  vec3 dir = normalize(vDir);
  if (uCube == 1) { oColor = vec4(texture(uCubeMap, dir).rgb, 1.0); return; }
  float up = pow(clamp(dir.y, 0.0, 1.0), uExponent);
  float down = pow(clamp(-dir.y, 0.0, 1.0), uExponent);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, up) : mix(uHorizon, uBottom, down);
  oColor = vec4(c, 1.0);
}
)";

const char* const kEffectVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Pixel 0 maps to -1, so y counts up from the bottom edge; on a screen 800 wide, x = 200 lands at
// -0.5.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kTexturedFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace engine::shaders
