/*
 * Turns the program's arguments into an AppOptions through one table of flags, which also feeds
 * the usage text, so a row added there is both parsed and listed. parseCommandLine looks each
 * argument up, finds its value and hands it to that row's setter, which stores it and returns "",
 * or returns the tail of an error sentence. The first problem ends parsing with an Error result
 * that carries default options. Nothing is printed or exited here; the caller acts on the returned
 * action.
 */
#include "game/core/app_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>

namespace game {
namespace {

// The whole text must be the number: "12x", " 12", "+5" and "" all give nullopt, and so does a
// value outside T's range. An unsigned T refuses "-1" as well.
template <class T>
std::optional<T> parseNumber(std::string_view s) {
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Each setter returns a problem with the value, or "" when it was taken.
using Setter = std::function<std::string(AppOptions&, const std::string&)>;

// The views point at string literals in the table, so a row must not be built from a temporary
// string.
struct Flag {
  std::string_view name;
  std::string_view valueName;  // empty: a switch without a value
  std::string_view help;
  Setter set;
};

// Capturing a pointer to member lets one function serve the string options. The empty check
// catches `--scene=`, since an empty string in AppOptions already means "not given".
Setter text(std::string AppOptions::*field) {
  return [field](AppOptions& o, const std::string& v) -> std::string {
    if (v.empty()) return "needs a non-empty value";
    o.*field = v;
    return "";
  };
}

// Ignores its value, which parseCommandLine leaves empty for a switch. A switch can only turn its
// option on.
Setter on(bool AppOptions::*field) {
  return [field](AppOptions& o, const std::string&) -> std::string {
    o.*field = true;
    return "";
  };
}

// Negatives are refused because a negative count in AppOptions means no limit. 0 is taken, and
// ends the run before its first frame.
std::string setFrames(AppOptions& o, const std::string& v) {
  auto n = parseNumber<int>(v);
  if (!n || *n < 0) return "expects a whole number of frames, 0 or more, not '" + v + "'";
  o.frames = *n;
  return "";
}

// from_chars also reads "nan" and "inf", and a NaN would slip through both range comparisons,
// hence isfinite. The limits in the message are typed by hand and must follow kMinFixedDt and
// kMaxFixedDt.
std::string setFixedDt(AppOptions& o, const std::string& v) {
  auto s = parseNumber<float>(v);
  if (!s || !std::isfinite(*s) || *s < kMinFixedDt || *s > kMaxFixedDt)
    return "expects seconds from 0.001 to 0.333, not '" + v + "'";
  o.fixedDt = *s;
  return "";
}

// 0 is stored as a real value, distinct from the empty optional, so `--fps 0` overrides the saved
// cap.
std::string setFps(AppOptions& o, const std::string& v) {
  auto n = parseNumber<int>(v);
  if (!n || *n < 0 || *n > kMaxFps)
    return "expects frames a second, 0 (uncapped) to " + std::to_string(kMaxFps) + ", not '" + v + "'";
  o.fps = *n;
  return "";
}

std::string setSeed(AppOptions& o, const std::string& v) {
  auto n = parseNumber<uint64_t>(v);
  if (!n) return "expects a whole number, 0 or more, not '" + v + "'";
  o.seed = *n;
  return "";
}

// The result goes straight into the option, so a bad value also empties an earlier good one; the
// error drops these options anyway.
std::string setWindow(AppOptions& o, const std::string& v) {
  o.window = engine::parseScreenSize(v);
  if (o.window) return "";
  return "expects WxH in pixels, each side " + std::to_string(engine::kMinScreenSide) + " to " +
         std::to_string(engine::kMaxScreenSide) + " (like 1680x720), not '" + v + "'";
}

std::string setSafeArea(AppOptions& o, const std::string& v) {
  auto insets = engine::parseSafeAreaInsets(v);
  if (!insets)
    return "expects L,T,R,B: whole pixels, or fractions below 0.5 of the screen's side (like 88,0,88,0 or "
           "0.05,0,0.05,0), not '" + v + "'";
  o.safeArea = *insets;
  return "";
}

std::string setAdPacing(AppOptions& o, const std::string& v) {
  if (v != "on" && v != "off") return "expects on or off, not '" + v + "'";
  o.adPacing = v == "on";
  return "";
}

// Built on first use and constant afterwards, so the pointers findFlag hands out stay valid. The
// row order is the order of the usage text.
const std::vector<Flag>& flags() {
  static const std::vector<Flag> table = {
      {"--headless", "", "run without a window, GL or sound device", on(&AppOptions::headless)},
      {"--scene", "NAME", "start in scene NAME (default: the scene at build index 0)",
       text(&AppOptions::scene)},
      {"--frames", "N", "stop after N frames (default: run until quit)", setFrames},
      {"--fixed-dt", "S", "physics step, 0.001 to 0.333 s (default 0.02); headless frames last S too",
       setFixedDt},
      {"--seed", "N", "seed of the random generator (default 1)", setSeed},
      {"--user-dir", "DIR", "keep preferences and other user files in DIR", text(&AppOptions::userDir)},
      {"--data-dir", "DIR", "read tuning tables and maps from DIR", text(&AppOptions::dataDir)},
      {"--screenshot", "FILE", "write the last frame to FILE (PNG) when the run ends",
       text(&AppOptions::screenshot)},
      {"--drive", "FILE", "feed the game the steps of the driver script FILE", text(&AppOptions::drive)},
      {"--autoplay", "", "let a bot play the saved selection: it aims, fires, takes cover, reloads, throws and answers the panels",
       on(&AppOptions::autoplay)},
      {"--autoplay-report", "FILE", "write what the bot did (levels won and lost, kills, time, health, covers) to FILE as JSON",
       text(&AppOptions::autoplayReport)},
      {"--monkey", "", "seeded random moves, looks, fire and taps, for soak runs", on(&AppOptions::monkey)},
      {"--window", "WxH", "size of the window, or of the headless screen (default 1280x720, headless 1920x1080)",
       setWindow},
      {"--safe-area", "L,T,R,B", "keep the HUD and panels this far from the edges (pixels or fractions)",
       setSafeArea},
      {"--stats", "", "show frame time, frame rate and draw calls in a corner; log them every second",
       on(&AppOptions::stats)},
      {"--fps", "N", "hold N frames a second, 0 uncapped (default: the saved frame cap; headless, uncapped)",
       setFps},
      {"--touch", "", "play as on a touch screen: no cursor lock; the back key (Escape) pauses and resumes",
       on(&AppOptions::touch)},
      {"--ad-pacing", "on|off", "pace full-screen adverts: 30 s apart, none in play or in a first run's first 3 minutes (default on)",
       setAdPacing},
  };
  return table;
}

const Flag* findFlag(std::string_view name) {
  for (const Flag& f : flags())
    if (f.name == name) return &f;
  return nullptr;
}

// Pads to column 24 but keeps at least two spaces: "  --seed N" (10 characters) gets 14, while "
// --autoplay-report FILE" (24) grows to 26 and pushes its help text right.
std::string usageLine(std::string left, std::string_view help) {
  constexpr size_t kHelpColumn = 24;
  left.resize(std::max(left.size() + 2, kHelpColumn), ' ');
  return left + std::string(help) + "\n";
}

CommandLine error(std::string message) {
  CommandLine c;
  c.action = CommandLine::Action::Error;
  c.error = std::move(message);
  return c;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  // Searched for before any parsing, so help wins over a bad option earlier on the line, and even
  // where a value would stand, as in `--scene -h`.
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return CommandLine{CommandLine::Action::Help, {}, ""};

  CommandLine result;
  result.options.adPacing = true;  // the shipped game paces its adverts
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const size_t eq = arg.find('=');
    // Without a '=' eq is npos, and substr then returns the whole argument.
    const std::string name = arg.substr(0, eq);
    const Flag* flag = arg.starts_with("--") ? findFlag(name) : nullptr;
    // Single-dash arguments are never looked up; the message calls "-x" an unknown option and "x"
    // an unexpected argument.
    if (!flag)
      return error(arg.starts_with("-") ? "unknown option '" + name + "'" : "unexpected argument '" + arg + "'");

    std::string value;
    if (flag->valueName.empty()) {
      if (eq != std::string::npos) return error(name + " takes no value");
    } else if (eq != std::string::npos) {
      // Only the first '=' splits, so `--user-dir=a=b` gives "a=b".
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
      // The next argument is consumed here. "-5" is let through so that the setter can explain
      // what it wants; a value starting with "--" has to use the `=` form.
      value = args[++i];
    } else {
      return error(name + " needs a value: " + name + " " + std::string(flag->valueName));
    }
    // Setters overwrite, so the last of a repeated flag wins.
    std::string problem = flag->set(result.options, value);
    if (!problem.empty()) return error(name + " " + problem);
  }
  return result;
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parseCommandLine(args);
}

std::string usageText() {
  std::string u = "usage: breachline [options]\n\noptions:\n";
  for (const Flag& f : flags()) {
    std::string left = "  " + std::string(f.name);
    if (!f.valueName.empty()) left += " " + std::string(f.valueName);
    u += usageLine(std::move(left), f.help);
  }
  // Added by hand because parseCommandLine handles help before the table is consulted.
  u += usageLine("  --help", "print this text") +
       "\nexit codes: 0 done, 1 could not start, 2 bad command line, scene or script, 3 a driver step failed\n";
  return u;
}

}  // namespace game
