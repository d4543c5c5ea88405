/*
 * Builds a program from two shader sources and caches its uniform locations. The constructor
 * compiles both stages, links them and drops the shader objects; compile and link failures are
 * logged with the driver's text and then asserted. The set() overloads go through uniform() and
 * write to the program in use, so use() must come before them.
 */
#include "engine/render/gl_program.h"

#include <vector>

#include "engine/core/log.h"

namespace engine::gl {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so an empty log still reads as a terminated string.
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)), '\0');
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint compile(GLenum stage, const char* source, const char* label) {
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    logError("RENDER: {} {} shader: {}", label, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(s, false));
    ENGINE_ASSERT(false, "shader does not compile");
  }
  return s;
}

}  // namespace

Program::Program(const char* vertexSource, const char* fragmentSource, const char* label) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, label);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, label);
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion here; GL frees them when the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    logError("RENDER: {} program: {}", label, infoLog(id_, true));
    ENGINE_ASSERT(false, "shader program does not link");
  }
}

Program::~Program() { glDeleteProgram(id_); }

GLint Program::uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint loc = glGetUniformLocation(id_, name);
  // A missing uniform's -1 is cached too, so it is not looked up again, and GL ignores writes to
  // location -1.
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace engine::gl
