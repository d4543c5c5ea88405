// Driver scripts: the plain-text step lists that drive a running game (tests, flows, --drive FILE).
// One step a line; blank lines and '#' comments are ignored. The syntax is documented in
// docs/driver.md. Depends only on the standard library.
//
//   tap PausePanel/ResumeBtn        press FireButton 0.5s  lift FireButton
//   hold Fire1 0.5s                 release Fire1          axis Horizontal 1 2s     back
//   wait 3s        wait 2rs         wait-real 2s           wait-active RevivePanel 10s
//   screenshot out.png              expect-text LevelText "LEVEL 1"
//   expect-text-contains LevelText "LEVEL"                 expect-pref TotalCash 700    quit
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class StepKind {
  Tap,           // target: UI object name or path
  Press,         // target: UI object; optional duration, else the finger stays until `lift`
  Lift,          // target: UI object pressed before
  Hold,          // target: button; optional duration, else held until `release`
  Release,       // target: button
  Axis,          // target: axis; value; optional duration, else held until set again
  Back,          // the back key, pressed for one frame
  Wait,          // duration
  WaitActive,    // target; duration is the time limit
  WaitInactive,  // target; duration is the time limit
  Screenshot,    // target: PNG path
  ExpectText,    // target: Text object; text; `contains` for a substring match
  ExpectPref,    // target: preference key; pref: the expected value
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

/// Parses a whole script; the first bad line stops the parse.
std::variant<Script, ScriptError> parseScript(std::string_view text, std::string name = "script");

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
