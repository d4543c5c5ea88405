// Internal: the GLSL ES 3.00 sources of the renderer's programs. Depends on nothing.
#pragma once

namespace engine::shaders {

inline constexpr int kMaxDirectionalLights = 2;
inline constexpr int kMaxPointLights = 8;

// Lit or unlit meshes, instanced: attribute 4..7 hold each instance's model matrix.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The sky behind everything: a full-screen triangle looking up a gradient or a cube map.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Lines and particles in world space, and UI triangles in screen pixels.
extern const char* const kEffectVertex;
extern const char* const kUiVertex;
extern const char* const kTexturedFragment;

}  // namespace engine::shaders
