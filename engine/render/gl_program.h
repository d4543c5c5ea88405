// Internal: a linked GL ES 3 shader program with its uniform locations looked up once by name.
// Depends on libepoxy (a GL context must be current).
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/core/mathx.h"

namespace engine::gl {

class Program {
 public:
  /// Compiles and links; a failure is a programming error (the sources ship with the engine).
  Program(const char* vertexSource, const char* fragmentSource, const char* label);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void use() const { glUseProgram(id_); }
  /// Location of a uniform; `name` must be a string literal (the cache is keyed by its address).
  GLint uniform(const char* name);

  void set(const char* name, int v) { glUniform1i(uniform(name), v); }
  void set(const char* name, float v) { glUniform1f(uniform(name), v); }
  void set(const char* name, const Vec2& v) { glUniform2fv(uniform(name), 1, &v.x); }
  void set(const char* name, const Vec3& v) { glUniform3fv(uniform(name), 1, &v.x); }
  void set(const char* name, const Vec4& v) { glUniform4fv(uniform(name), 1, &v.x); }
  void set(const char* name, const Mat4& m) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, &m[0][0]); }

 private:
  GLuint id_ = 0;
  std::unordered_map<const char*, GLint> uniforms_;
};

}  // namespace engine::gl
