// The desktop window: an SDL2 window with an OpenGL ES 3.0 context (GL calls go through libepoxy,
// which resolves them from whatever context is current). Resizable (by the user or setSize), vsync
// on request; the mouse can be relative (looking), kept inside the window, and its cursor shown or
// hidden.
// Depends on SDL2 and libepoxy.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine {

struct WindowConfig {
  std::string title;  // the app names its window
  int width = 1280;
  int height = 720;
  bool vsync = true;
  bool resizable = true;
  bool visible = true;  // tests and benchmarks may keep it hidden
};

class Window {
 public:
  /// Opens the window and makes its context current; null (with the reason logged) when the video
  /// system, the window or an ES 3 context cannot be had.
  static std::unique_ptr<Window> open(const WindowConfig& config);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Size in pixels of what GL draws into (differs from windowSize on high-density screens).
  glm::ivec2 drawableSize() const;
  /// Size in window units, the space SDL reports mouse positions in.
  glm::ivec2 windowSize() const;
  float dpi() const;
  /// Asks for a new size in window units; the desktop may take a few frames to apply it, or refuse.
  void setSize(glm::ivec2 size);
  void present();
  void setVsync(bool on);
  void setRelativeMouse(bool on);
  /// Keeps the mouse inside the window (a confined cursor).
  void setMouseGrab(bool on);
  void showCursor(bool on);
  SDL_Window* sdlWindow() const { return window_; }

 private:
  Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
  SDL_Window* window_;
  void* context_;  // SDL_GLContext
};

}  // namespace engine
