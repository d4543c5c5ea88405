// Every shader of the renderer compiles as GLSL ES 3.00 under the reference compiler
// (glslangValidator), the way a phone's driver must take it.
#include <gtest/gtest.h>

#include "engine/render/shaders.h"
#include "packaging/packaging_support.h"

namespace {

struct ShaderSource {
  const char* name;
  const char* stage;  // glslang picks the stage from the extension
  const char* source;
};

const ShaderSource kShaders[] = {
    {"mesh", "vert", engine::shaders::kMeshVertex},
    {"mesh", "frag", engine::shaders::kMeshFragment},
    {"sky", "vert", engine::shaders::kSkyVertex},
    {"sky", "frag", engine::shaders::kSkyFragment},
    {"effect", "vert", engine::shaders::kEffectVertex},
    {"ui", "vert", engine::shaders::kUiVertex},
    {"textured", "frag", engine::shaders::kTexturedFragment},
};

packaging::CommandResult validate(const packaging::ScratchDir& dir, const std::string& name,
                                  const std::string& stage, const std::string& source) {
  const std::filesystem::path file = dir.path() / (name + "." + stage);
  packaging::writeText(file, source);
  return packaging::runCommand("glslangValidator " + packaging::quoted(file));
}

TEST(PackagingShaders, EveryShaderCompilesAsGlslEs300) {
  REQUIRE_PACKAGING_TOOL("glslangValidator");
  packaging::ScratchDir dir("shaders");
  for (const ShaderSource& s : kShaders) {
    const std::string source = s.source;
    EXPECT_EQ(source.rfind("#version 300 es\n", 0), 0u) << s.name << "." << s.stage << " is not marked GLSL ES 3.00";
    const packaging::CommandResult r = validate(dir, s.name, s.stage, source);
    EXPECT_EQ(r.exitCode, 0) << s.name << "." << s.stage << ":\n" << r.output;
  }
}

// The check holds ES rules, not desktop ones: what a desktop driver takes and a phone's refuses fails.
TEST(PackagingShaders, DesktopOnlyGlslIsRefused) {
  REQUIRE_PACKAGING_TOOL("glslangValidator");
  packaging::ScratchDir dir("shaders_bad");
  const struct {
    const char* what;
    const char* source;
  } kDesktopOnly[] = {
      {"no float precision in a fragment shader",
       "#version 300 es\nin vec2 vUv;\nout vec4 o;\nvoid main() { o = vec4(vUv, 0.0, 1.0); }\n"},
      {"desktop texture2D",
       "#version 300 es\nprecision highp float;\nuniform sampler2D t;\nin vec2 vUv;\nout vec4 o;\n"
       "void main() { o = texture2D(t, vUv); }\n"},
      {"an implicit int to float conversion",
       "#version 300 es\nprecision highp float;\nout vec4 o;\nvoid main() { float f = 1; o = vec4(f); }\n"},
  };
  for (const auto& c : kDesktopOnly)
    EXPECT_NE(validate(dir, "bad", "frag", c.source).exitCode, 0) << c.what << " passed";
}

}  // namespace
