// Driver scripts: the plain-text step lists that drive a running game (tests, flows, --drive FILE).
// One step a line; blank lines and '#' comments are ignored. The syntax is documented in
// docs/driver.md. Depends on the screen size of engine/platform and the safe-area inset of
// engine/ui (both only for their value types and parsers).
//
//   tap PausePanel/ResumeBtn        press FireButton 0.5s  lift FireButton
//   hold Fire1 0.5s                 release Fire1          axis Horizontal 1 2s     back
//   wait 3s        wait 2rs         wait-real 2s           wait-active RevivePanel 10s
//   screenshot out.png              expect-text LevelText "LEVEL 1"
//   expect-text-contains LevelText "LEVEL"                 expect-pref TotalCash 700    quit
//   window 1680x720                 resize 1280x720        safe-area 88,0,88,0
//   pad A          pad Start 0.5s   pad-axis LeftY 1 2s    pad-axis RightTrigger 0
//   focus lost                      focus gained
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/screen.h"
#include "engine/ui/safe_area.h"

namespace engine {

enum class StepKind {
  Tap,           // target: UI object name or path
  Press,         // target: UI object; optional duration, else the finger stays until `lift`
  Lift,          // target: UI object pressed before
  Drag,          // target: UI object; offset; optional duration, else ten frames
  Hold,          // target: button; optional duration, else held until `release`
  Release,       // target: button
  Axis,          // target: axis; value; optional duration, else held until set again
  Back,          // the back key, pressed for one frame
  Pad,           // target: pad button; optional duration, else pressed for one frame
  PadAxis,       // target: pad axis; value; optional duration, else held until set again
  Wait,          // duration
  WaitActive,    // target; duration is the time limit
  WaitInactive,  // target; duration is the time limit
  Screenshot,    // target: PNG path
  ExpectText,    // target: Text object; text; `contains` for a substring match
  ExpectPref,    // target: preference key; pref: the expected value
  Window,        // screen: the new window (or headless screen) size
  SafeArea,      // insets: the new safe-area inset
  Focus,         // focused: the app gains (true) or loses (false) focus, as a window or phone reports it
  Quit,
};

/// A length of time on one of the two clocks.
struct Duration {
  enum class Clock { Game, Real };
  double seconds = 0.0;
  Clock clock = Clock::Game;
};

/// An expected preference value: the literal's form picks the type (42, 0.5, "text").
using PrefValue = std::variant<int32_t, float, std::string>;

struct ScriptStep {
  StepKind kind = StepKind::Quit;
  int line = 0;            // 1-based line in the script
  std::string source;      // the step as written, for messages
  std::string target;
  std::string text;
  bool contains = false;
  float value = 0.0f;
  std::optional<Duration> duration;
  PrefValue pref;
  ScreenSize screen;
  SafeAreaInsets insets;
  bool focused = true;
  Vec2 offset{0.0f};  // a drag's movement, screen pixels, y up
};

struct Script {
  std::string name;  // file name or a label, used in messages
  std::vector<ScriptStep> steps;
};

/// A script that failed to parse: where and why.
struct ScriptError {
  int line = 0;
  std::string message;  // "<name>:<line>: <problem>"
};

/// Parses a whole script; the first bad line stops the parse. A UTF-8 byte-order mark is skipped.
std::variant<Script, ScriptError> parseScript(std::string_view text, std::string name = "script");

/// The virtual buttons and axes a game reads. Every button also reads as an axis of its name.
struct InputNames {
  std::vector<std::string> buttons;
  std::vector<std::string> axes;
};

/// The first step that holds, releases or moves a button or axis the game does not read (so it
/// would pass without doing anything), as an error naming the line, the step and the name.
std::optional<ScriptError> findUnknownInputName(const Script& script, const InputNames& names);

/// One word of a script line; `quoted` tells "700" (a string) from 700 (a number).
struct ScriptWord {
  std::string text;
  bool quoted = false;
};

/// Splits one line into words; a double-quoted word may hold spaces and \" or \\ escapes. A '#'
/// outside quotes starts a comment. Empty optional: an unterminated quote.
std::optional<std::vector<ScriptWord>> splitScriptLine(std::string_view line);

/// Reads "2s" (game seconds) or "2rs" (real seconds).
std::optional<Duration> parseDuration(std::string_view word);

}  // namespace engine
