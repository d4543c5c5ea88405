// Test helper for tests that draw with GL: an X display (the one in DISPLAY, or an Xvfb started for
// this test process and stopped when it exits), Mesa's software GL, and a fixture with an engine
// holding a Platform window and a RenderSystem. Tests skip only when no X server can be had.
// Depends on engine/platform, engine/render, POSIX.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/render_system.h"

namespace gltest {

inline pid_t g_xvfb = 0;

inline void stopXvfb() {
  if (g_xvfb <= 0) return;
  kill(g_xvfb, SIGTERM);
  waitpid(g_xvfb, nullptr, 0);
  g_xvfb = 0;
}

/// Starts Xvfb on a free display (it reports the number on a pipe) and points DISPLAY at it.
inline bool startXvfb() {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, STDERR_FILENO);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return false;
  }
  g_xvfb = pid;
  std::atexit(stopXvfb);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    stopXvfb();
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

/// A hidden window with a GL ES 3 context, or null when no X server can be reached or started.
inline std::unique_ptr<engine::Window> openTestWindow(int width, int height) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  const engine::WindowConfig config{.title = "test", .width = width, .height = height, .vsync = false,
                                    .resizable = false, .visible = false};
  const char* display = std::getenv("DISPLAY");
  if (display && *display)
    if (auto w = engine::Window::open(config)) return w;
  if (g_xvfb == 0 && startXvfb()) return engine::Window::open(config);
  return nullptr;
}

/// An engine that draws into a small window; `frame()` runs one frame and returns its pixels.
class GlTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  void SetUp() override {
    auto window = openTestWindow(kWidth, kHeight);
    if (!window) GTEST_SKIP() << "no X server could be reached or started (is Xvfb installed?)";
    platform = &engine.addSystem<engine::Platform>(engine::PlatformConfig{}, std::move(window));
    render = &engine.addSystem<engine::RenderSystem>(*platform);
  }

  engine::Image frame() {
    engine.runFrame(1.0f / 60.0f);
    return render->captureFrame();
  }

  engine::Engine engine;
  engine::Platform* platform = nullptr;
  engine::RenderSystem* render = nullptr;
};

/// The pixel at screen position (x, y), origin bottom-left like the rest of the engine.
inline glm::u8vec4 pixelAt(const engine::Image& img, int x, int y) {
  const size_t i = (static_cast<size_t>(img.height - 1 - y) * img.width + x) * 4;
  return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

inline bool isReddish(glm::u8vec4 p) { return p.r > 120 && p.g < 60 && p.b < 60; }
inline bool isGreenish(glm::u8vec4 p) { return p.g > 120 && p.r < 60 && p.b < 60; }

}  // namespace gltest
