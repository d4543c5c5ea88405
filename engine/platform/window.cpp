/*
 * Opens an SDL window with an OpenGL ES 3.0 context and wraps both in one owning object. Opening
 * runs in a fixed order: video subsystem, context attributes, window, context, then swap interval
 * and the GL strings, which need the context current. A failure at any of the first stages undoes
 * the earlier ones and yields null. The other methods pass straight to SDL.
 */
#include "engine/platform/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kFallbackDpi = 96.0f;

// Must run before SDL_CreateWindow, because SDL picks the window's pixel format from these
// attributes.
void requestEs3Context() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // the renderer draws offscreen; this is a fallback
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config) {
  // SDL counts subsystem initialisations, so each successful one here is paired with one quit, on
  // a failure path or in the destructor.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logError("PLATFORM: no video system: {}", SDL_GetError());
    return nullptr;
  }
  requestEs3Context();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= config.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  SDL_Window* w = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   config.width, config.height, flags);
  if (!w) {
    logError("PLATFORM: cannot open a {}x{} window: {}", config.width, config.height, SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    logError("PLATFORM: no OpenGL ES 3.0 context: {}", SDL_GetError());
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // From here the Window owns both handles and its destructor cleans up. The constructor is
  // private, so std::make_unique could not call it.
  std::unique_ptr<Window> window(new Window(w, ctx));
  window->setVsync(config.vsync);
  logInfo("PLATFORM: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
          reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return window;
}

Window::~Window() {
  // The context goes before the window it was created for, and the subsystem last.
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::drawableSize() const {
  glm::ivec2 s{0};
  SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 Window::windowSize() const {
  glm::ivec2 s{0};
  SDL_GetWindowSize(window_, &s.x, &s.y);
  return s;
}

void Window::setSize(glm::ivec2 size) { SDL_SetWindowSize(window_, size.x, size.y); }

float Window::dpi() const {
  float ddpi = 0.0f;
  int display = SDL_GetWindowDisplayIndex(window_);
  // No display index, a failed query or a reported 0 all give 96, so callers can divide by the
  // result.
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0.0f)
    return kFallbackDpi;
  return ddpi;
}

void Window::present() { SDL_GL_SwapWindow(window_); }

void Window::setVsync(bool on) {
  // Adaptive vsync first where offered; plain vsync otherwise.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  // Reached with 1 when adaptive vsync was refused, or with 0 to turn vsync off. A refusal is only
  // logged, and the window stays usable.
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0)
    logInfo("PLATFORM: swap interval not supported here: {}", SDL_GetError());
}

void Window::setRelativeMouse(bool on) { SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE); }

void Window::setMouseGrab(bool on) { SDL_SetWindowMouseGrab(window_, on ? SDL_TRUE : SDL_FALSE); }

void Window::showCursor(bool on) { SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace engine
