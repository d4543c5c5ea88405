// Internal: GPU copies of meshes and images, kept in step with their CPU versions, and the
// offscreen frame the renderer draws into. Entries hold weak pointers, so a mesh or image that is
// gone (or replaced by a new one at the same address) is never mistaken for a live one.
// Depends on libepoxy, render/mesh.h, engine/core/image.h.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/core/image.h"
#include "engine/render/mesh.h"

namespace engine::gl {

/// Vertex attribute slots shared by the mesh program and the mesh vertex arrays.
inline constexpr GLuint kInstanceMatrixSlot = 4;  // 4..7

struct MeshBuffers {
  GLuint vao = 0;
  GLuint vertices = 0;
  GLuint indices = 0;
  GLsizei indexCount = 0;
};

class MeshCache {
 public:
  ~MeshCache();
  /// The up-to-date buffers of `mesh` (uploaded now if new or changed).
  const MeshBuffers& get(const std::shared_ptr<Mesh>& mesh);
  /// Frees the buffers of meshes that no longer exist.
  void sweep();

 private:
  struct Entry {
    MeshBuffers buffers;
    std::weak_ptr<Mesh> source;
    uint64_t version = 0;
  };
  std::unordered_map<const Mesh*, Entry> entries_;
};

enum class TextureUse { Surface, Ui };

class TextureCache {
 public:
  explicit TextureCache(TextureUse use) : use_(use) {}
  ~TextureCache();
  /// The texture of `image`, or `fallback` when the image has no usable pixels.
  GLuint get(const std::shared_ptr<const Image>& image, GLuint fallback);
  void sweep();

 private:
  struct Entry {
    GLuint id = 0;
    std::weak_ptr<const Image> source;
    uint64_t version = 0;
  };
  TextureUse use_;
  std::unordered_map<const Image*, Entry> entries_;
};

/// Uploads RGBA pixels to the bound 2D texture target; false when the image is short of bytes.
bool uploadImage(GLenum target, const Image& image);
/// A texture made from an image once (white texel, effect dot).
GLuint makeTexture(const Image& image, bool mipmaps);

class CubeMap {
 public:
  ~CubeMap();
  /// The cube texture of these six faces, re-uploaded when any of them changes.
  GLuint get(const std::array<std::shared_ptr<const Image>, 6>& faces);

 private:
  GLuint id_ = 0;
  std::array<std::weak_ptr<const Image>, 6> sources_;
  std::array<uint64_t, 6> versions_{};
};

/// Offscreen colour and depth buffers: the 3-D view at its render scale, or the finished frame
/// kept for screenshots.
class FrameTarget {
 public:
  ~FrameTarget();
  /// Makes the frame `size` pixels (recreating buffers when it changes) and binds it for drawing.
  void bind(glm::ivec2 size);
  glm::ivec2 size() const { return size_; }
  GLuint id() const { return fbo_; }
  /// Copies the frame onto framebuffer `target` (0: the window) of `targetSize` pixels, filtered
  /// when the sizes differ, and leaves `target` bound.
  void copyTo(GLuint target, glm::ivec2 targetSize) const;
  /// The frame's pixels, first row at the top; empty before the first frame.
  Image read() const;
  /// Frees the buffers; the next bind makes new ones.
  void release();

 private:
  GLuint fbo_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  glm::ivec2 size_{0};
};

/// The pixels of framebuffer `fbo` (0: the window's back buffer, before it is presented), first
/// row at the top and opaque.
Image readFramebuffer(GLuint fbo, glm::ivec2 size);

/// A vertex buffer refilled every frame.
class StreamBuffer {
 public:
  StreamBuffer();
  ~StreamBuffer();
  GLuint id() const { return id_; }
  void upload(const void* data, size_t bytes);

 private:
  GLuint id_ = 0;
  size_t capacity_ = 0;
};

}  // namespace engine::gl
