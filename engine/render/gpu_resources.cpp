/*
 * Owns the GL objects behind meshes, images, the offscreen frame and streamed vertices. The caches
 * upload on first use or when the source's version changes, and hold their sources weakly, so
 * sweep() can free the GL side of whatever has died. FrameTarget is bound for drawing, then copied
 * to another framebuffer or read back as an image. All of it, destructors included, needs the GL
 * context current.
 */
#include "engine/render/gpu_resources.h"

#include <cstddef>
#include <cstring>

#include "engine/core/log.h"

namespace engine::gl {
namespace {

// Records the vertex layout in the bound vertex array. Each pointer call also captures the buffer
// bound to GL_ARRAY_BUFFER, so the mesh's vertex buffer must be bound beforehand. Slots 0 to 3
// hold position, normal, uv and colour, the colour bytes scaled so that 255 reads as 1.0.
void describeMeshVertices() {
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  // The instance matrix columns: pointed at the frame's instance data before each draw.
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(kInstanceMatrixSlot + i);
    // A divisor of 1 advances the column once per instance instead of once per vertex; a 4x4
    // matrix takes four consecutive slots.
    glVertexAttribDivisor(kInstanceMatrixSlot + i, 1);
  }
}

// Creates the GL objects the first time and refills the same ones later. The vertex array is bound
// before the index buffer because it remembers that binding, and is unbound at the end so later
// index bindings do not alter it.
void upload(MeshBuffers& b, const Mesh& mesh) {
  if (!b.vao) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vertices);
    glGenBuffers(1, &b.indices);
  }
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  describeMeshVertices();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  b.indexCount = static_cast<GLsizei>(mesh.indices.size());
}

// The names are not reset to 0, so the entry must be dropped afterwards, as both the sweep and the
// destructor do.
void release(MeshBuffers& b) {
  glDeleteVertexArrays(1, &b.vao);
  glDeleteBuffers(1, &b.vertices);
  glDeleteBuffers(1, &b.indices);
}

template <class Map, class Free> void sweepExpired(Map& entries, Free free) {
  for (auto it = entries.begin(); it != entries.end();) {
    if (it->second.source.expired()) {
      free(it->second);
      // The GL objects are freed first, since erasing destroys the entry that names them; erase()
      // then hands back the next valid position.
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

void setSampling(GLenum target, bool mipmaps, GLenum wrap) {
  // A texture without mipmaps needs a filter that does not ask for them, because GL's default does
  // and would leave the texture incomplete.
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

MeshCache::~MeshCache() {
  for (auto& [key, e] : entries_) release(e.buffers);
}

const MeshBuffers& MeshCache::get(const std::shared_ptr<Mesh>& mesh) {
  Entry& e = entries_[mesh.get()];
  // The key is a bare address, which a new mesh may reuse after an old one dies. Comparing the
  // weak pointer as well as the version catches that case and uploads again.
  if (e.source.lock() != mesh || e.version != mesh->version()) {
    upload(e.buffers, *mesh);
    e.source = mesh;
    e.version = mesh->version();
  }
  return e.buffers;
}

void MeshCache::sweep() {
  sweepExpired(entries_, [](Entry& e) { release(e.buffers); });
}

// ---------------------------------------------------------------------------------------------

bool uploadImage(GLenum target, const Image& image) {
  const size_t bytes = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
  // GL would read past the end of a short pixel array, so the size is checked first: a 2x2 image
  // needs 16 bytes. Surplus bytes are ignored.
  if (image.empty() || image.rgba.size() < bytes) return false;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(target, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  return true;
}

// The texture is not cached or tracked here; the caller owns the returned name and must delete it.
GLuint makeTexture(const Image& image, bool mipmaps) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  uploadImage(GL_TEXTURE_2D, image);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  setSampling(GL_TEXTURE_2D, mipmaps, GL_CLAMP_TO_EDGE);
  return id;
}

TextureCache::~TextureCache() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
}

GLuint TextureCache::get(const std::shared_ptr<const Image>& image, GLuint fallback) {
  if (!image) return fallback;
  Entry& e = entries_[image.get()];
  // An unchanged image whose upload failed has id 0 and gets the fallback again, without another
  // attempt or warning until its version changes. That works because source and version are
  // recorded before the upload.
  if (e.source.lock() == image && e.version == image->version) return e.id ? e.id : fallback;
  e.source = image;
  e.version = image->version;
  if (!e.id) glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  if (!uploadImage(GL_TEXTURE_2D, *image)) {
    logWarning("RENDER: texture {}x{} has {} bytes of pixels; drawn without it", image->width, image->height,
               image->rgba.size());
    glDeleteTextures(1, &e.id);
    e.id = 0;
    return fallback;
  }
  // Surface textures get mipmaps and repeat beyond 0..1; other uses get neither and clamp at the
  // edge.
  const bool surface = use_ == TextureUse::Surface;
  if (surface) glGenerateMipmap(GL_TEXTURE_2D);
  setSampling(GL_TEXTURE_2D, surface, surface ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  return e.id;
}

void TextureCache::sweep() {
  sweepExpired(entries_, [](Entry& e) { glDeleteTextures(1, &e.id); });
}

// ---------------------------------------------------------------------------------------------

CubeMap::~CubeMap() { glDeleteTextures(1, &id_); }

// One changed face reloads all six. Each face pointer must be non-null, since its version and
// pixels are read directly. The array follows GL's face order: +X, -X, +Y, -Y, +Z, -Z.
GLuint CubeMap::get(const std::array<std::shared_ptr<const Image>, 6>& faces) {
  bool same = id_ != 0;
  for (size_t i = 0; i < 6 && same; ++i) same = sources_[i].lock() == faces[i] && versions_[i] == faces[i]->version;
  if (same) return id_;
  if (!id_) glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_CUBE_MAP, id_);
  for (size_t i = 0; i < 6; ++i) {
    uploadImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i), *faces[i]);
    sources_[i] = faces[i];
    versions_[i] = faces[i]->version;
  }
  setSampling(GL_TEXTURE_CUBE_MAP, false, GL_CLAMP_TO_EDGE);
  return id_;
}

// ---------------------------------------------------------------------------------------------

FrameTarget::~FrameTarget() { release(); }

// Zeroing the names makes a repeated release harmless, as GL ignores deletes of 0, and makes the
// next bind() rebuild.
void FrameTarget::release() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  size_ = glm::ivec2(0);
}

void FrameTarget::bind(glm::ivec2 size) {
  // Storage needs a real size to be complete, so 0x600 becomes 1x600.
  size = glm::max(size, glm::ivec2(1));
  if (size != size_ || !fbo_) {
    release();
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    ENGINE_ASSERT(glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE, "frame buffer incomplete");
    size_ = size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void FrameTarget::copyTo(GLuint target, glm::ivec2 targetSize) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  glDisable(GL_SCISSOR_TEST);  // a camera's scissor would clip the copy
  // Equal sizes copy pixel for pixel; otherwise the image is stretched smoothly to fit.
  const GLenum filter = targetSize == size_ ? GL_NEAREST : GL_LINEAR;
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, targetSize.x, targetSize.y, GL_COLOR_BUFFER_BIT, filter);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
}

Image FrameTarget::read() const { return fbo_ ? readFramebuffer(fbo_, size_) : Image{}; }

// GL returns the bottom row first while the image starts at the top, so rows are copied in
// reverse: with height 3, output row 0 comes from row 2. The framebuffer stays bound for reading
// afterwards.
Image readFramebuffer(GLuint fbo, glm::ivec2 size) {
  Image img;
  img.width = size.x;
  img.height = size.y;
  const size_t row = static_cast<size_t>(size.x) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(size.y));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  if (fbo == 0) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  img.rgba.resize(bottomUp.size());
  for (int y = 0; y < size.y; ++y)
    std::memcpy(&img.rgba[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(size.y - 1 - y) * row], row);
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // the screen is opaque
  return img;
}

// ---------------------------------------------------------------------------------------------

StreamBuffer::StreamBuffer() { glGenBuffers(1, &id_); }
StreamBuffer::~StreamBuffer() { glDeleteBuffers(1, &id_); }

// Replaces the whole contents and leaves the buffer bound to GL_ARRAY_BUFFER. Capacity at least
// doubles when exceeded and never shrinks: from 1000 bytes, a request for 1200 gives 2000 and one
// for 5000 gives 5000.
void StreamBuffer::upload(const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, id_);
  if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
  // Fresh storage each time, so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine::gl
