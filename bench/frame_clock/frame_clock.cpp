// A clock preloaded into the game (LD_PRELOAD) for the windowed frame-time benchmark: it stamps
// every SDL_GL_SwapWindow and, when the process exits, writes the mean frame time over a range of
// frames to $FRAME_CLOCK_OUT. Because it needs nothing from the game, the same figure can be taken
// from any build, old or new. Depends on SDL2 (the real swap, found with dlsym) and libdl.
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

struct SDL_Window;

namespace {

using Clock = std::chrono::steady_clock;

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// Swap stamps; stamp i ends frame i + 1.
class Stamps {
 public:
  Stamps() { times_.reserve(4096); }
  ~Stamps() { report(); }
  void add() { times_.push_back(Clock::now()); }

 private:
  // Frames first..last (1-based, inclusive): from the end of frame first-1 to the end of frame last.
  void report() const {
    const char* path = std::getenv("FRAME_CLOCK_OUT");
    if (!path) return;
    const int first = envInt("FRAME_CLOCK_FIRST", 101), last = envInt("FRAME_CLOCK_LAST", 600);
    FILE* out = std::fopen(path, "w");
    if (!out) return;
    if (first < 2 || last < first || static_cast<int>(times_.size()) < last) {
      std::fprintf(out, "frames %zu too_few\n", times_.size());
    } else {
      const std::chrono::duration<double, std::milli> span = times_[last - 1] - times_[first - 2];
      std::fprintf(out, "frames %zu ms_per_frame %.2f\n", times_.size(), span.count() / (last - first + 1));
    }
    std::fclose(out);
  }
  std::vector<Clock::time_point> times_;
};

Stamps& stamps() {
  static Stamps s;
  return s;
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  using Swap = void (*)(SDL_Window*);
  static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  if (real) real(window);
  stamps().add();
}
