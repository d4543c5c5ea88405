/*
 * Turns script text into a list of typed steps, or into the first error together with its line
 * number. parseScript cuts the text into lines, splitScriptLine cuts a line into words, and
 * parseStep looks the first word up in a grammar table and hands the words after it to applyArg,
 * which checks them and stores them in the step. Problems travel upwards as strings, with "" for
 * success, and gain the verb and then the script name and line on the way. findUnknownInputName is
 * a separate pass over a parsed script, as it needs the names the game reads.
 */
#include "engine/driver/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "engine/input/gamepad.h"

namespace engine {
namespace {

// What each word after the verb means, in order.
enum class Arg { Target, Offset, PadButtonName, PadAxisName, Number, Duration, OptionalDuration, Text, Pref, Screen, Insets, Focus };

// One row of the syntax: a verb and the arguments it takes, by position. Verbs may share a kind:
// `wait` and `wait-real` differ only in realClock, the two text checks only in contains. An
// OptionalDuration has to come last, because parseStep stops at the first optional argument that
// has no word.
struct Grammar {
  std::string_view verb;
  StepKind kind;
  std::vector<Arg> args;
  bool realClock = false;  // the duration counts real seconds whatever its unit says
  bool contains = false;
};

const std::vector<Grammar>& grammar() {
  using enum Arg;
  // Built on the first call and kept until the program ends, so the row pointers findGrammar
  // returns stay valid. The trailing booleans fill realClock and then contains by position; a
  // field inserted before them would change what these rows mean.
  static const std::vector<Grammar> table = {
      {"tap", StepKind::Tap, {Target}},
      {"press", StepKind::Press, {Target, OptionalDuration}},
      {"lift", StepKind::Lift, {Target}},
      {"drag", StepKind::Drag, {Target, Offset, OptionalDuration}},
      {"hold", StepKind::Hold, {Target, OptionalDuration}},
      {"release", StepKind::Release, {Target}},
      {"axis", StepKind::Axis, {Target, Number, OptionalDuration}},
      {"back", StepKind::Back, {}},
      {"pad", StepKind::Pad, {PadButtonName, OptionalDuration}},
      {"pad-axis", StepKind::PadAxis, {PadAxisName, Number, OptionalDuration}},
      {"wait", StepKind::Wait, {Duration}},
      {"wait-real", StepKind::Wait, {Duration}, true},
      {"wait-active", StepKind::WaitActive, {Target, Duration}},
      {"wait-inactive", StepKind::WaitInactive, {Target, Duration}},
      {"screenshot", StepKind::Screenshot, {Target}},
      {"expect-text", StepKind::ExpectText, {Target, Text}},
      {"expect-text-contains", StepKind::ExpectText, {Target, Text}, false, true},
      {"expect-pref", StepKind::ExpectPref, {Target, Pref}},
      {"window", StepKind::Window, {Screen}},
      {"resize", StepKind::Window, {Screen}},
      {"safe-area", StepKind::SafeArea, {Insets}},
      {"focus", StepKind::Focus, {Focus}},
      {"quit", StepKind::Quit, {}},
  };
  return table;
}

const Grammar* findGrammar(std::string_view verb) {
  for (const Grammar& g : grammar())
    if (g.verb == verb) return &g;
  return nullptr;
}

std::string_view argName(Arg a) {
  switch (a) {
    case Arg::Target: return "NAME";
    case Arg::Offset: return "DX,DY";
    case Arg::PadButtonName: return "BUTTON";
    case Arg::PadAxisName: return "AXIS";
    case Arg::Number: return "VALUE";
    case Arg::Duration: return "DURATION";
    case Arg::OptionalDuration: return "[DURATION]";
    case Arg::Text: return "\"TEXT\"";
    case Arg::Pref: return "VALUE";
    case Arg::Screen: return "WxH";
    case Arg::Insets: return "L,T,R,B";
    case Arg::Focus: return "lost|gained";
  }
  return "?";
}

// For `press` this gives "usage: press NAME [DURATION]".
std::string usage(const Grammar& g) {
  std::string u = "usage: " + std::string(g.verb);
  for (Arg a : g.args) u += " " + std::string(argName(a));
  return u;
}

// Accepts a word only if the number takes up all of it: "12px" stops at the 'p' and is rejected.
// An empty word, a leading '+' and a value out of range for T fail too.
template <class T>
std::optional<T> parseNumber(std::string_view s) {
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  // from_chars reads "inf" and "nan" as valid floating-point numbers, so they have to be turned
  // away here.
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// Reads a preference value into `out`; false when the word is none.
bool parsePref(const ScriptWord& w, PrefValue& out) {
  if (w.quoted) {
    out = w.text;
    return true;
  }
  // The spelling picks the type: 700 becomes an int32_t, 700.0 and 7e2 become floats. An integer
  // too large for int32_t, such as 3000000000, is refused rather than turned into a float.
  if (w.text.find_first_of(".eE") != std::string::npos) {
    auto f = parseNumber<float>(w.text);
    if (f) out = *f;
    return f.has_value();
  }
  auto i = parseNumber<int32_t>(w.text);
  if (i) out = *i;
  return i.has_value();
}

// Fills one argument of `step` from `word`; returns a problem, or "" when the word fits.
std::string applyArg(Arg arg, const ScriptWord& word, const Grammar& g, ScriptStep& step) {
  switch (arg) {
    case Arg::Target:
      // A quoted "" reaches this point as a word with no text, since splitScriptLine keeps it.
      if (word.text.empty()) return "empty name";
      step.target = word.text;
      return "";
    case Arg::Offset: {
      // Splits at the first comma, so "120,-40" gives 120 and -40, while "1,2,3" leaves "2,3" for
      // y, which parseNumber rejects.
      const size_t comma = word.text.find(',');
      const auto x = comma == std::string::npos ? std::nullopt : parseNumber<float>(word.text.substr(0, comma));
      const auto y = comma == std::string::npos ? std::nullopt : parseNumber<float>(word.text.substr(comma + 1));
      if (!x || !y) return "'" + word.text + "' is not an offset (DX,DY in screen pixels, y up, like 120,-40)";
      step.offset = {*x, *y};
      return "";
    }
    case Arg::PadButtonName:
      // Count is the lookup's answer for an unknown name. The step stores the name itself, not the
      // enum value.
      if (padButtonFromName(word.text) == PadButton::Count)
        return "no pad button named '" + word.text + "' (A, B, X, Y, Back, Start, LeftShoulder, DpadUp ...)";
      step.target = word.text;
      return "";
    case Arg::PadAxisName:
      if (padAxisFromName(word.text) == PadAxis::Count)
        return "no pad axis named '" + word.text + "' (LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger)";
      step.target = word.text;
      return "";
    case Arg::Number:
      if (auto v = parseNumber<float>(word.text)) {
        step.value = *v;
        return "";
      }
      return "'" + word.text + "' is not a number";
    case Arg::Duration:
    case Arg::OptionalDuration:
      if (auto d = parseDuration(word.text)) {
        // Makes `wait-real 2s` count real seconds, although parseDuration reads a plain "s" as
        // game time.
        if (g.realClock) d->clock = Duration::Clock::Real;
        step.duration = d;
        return "";
      }
      return "'" + word.text + "' is not a duration (like 2s for game seconds or 2rs for real seconds)";
    case Arg::Text:
      step.text = word.text;
      return "";
    case Arg::Pref:
      if (parsePref(word, step.pref)) return "";
      return "'" + word.text + "' is not a value (an integer, a decimal number or a \"quoted string\")";
    case Arg::Screen:
      if (auto size = parseScreenSize(word.text)) {
        step.screen = *size;
        return "";
      }
      return "'" + word.text + "' is not a screen size (WxH in pixels, each side " + std::to_string(kMinScreenSide) +
             " to " + std::to_string(kMaxScreenSide) + ", like 1680x720)";
    case Arg::Insets:
      if (auto insets = parseSafeAreaInsets(word.text)) {
        step.insets = *insets;
        return "";
      }
      return "'" + word.text + "' is not a safe-area inset (L,T,R,B: whole pixels, or fractions below 0.5 " +
             "of the screen's side, like 88,0,88,0 or 0.05,0,0.05,0)";
    case Arg::Focus:
      if (word.text != "lost" && word.text != "gained") return "'" + word.text + "' is neither lost nor gained";
      step.focused = word.text == "gained";
      return "";
  }
  return "bad argument";
}

// Parses the words of one non-empty line; returns a problem, or "" with `step` filled in.
std::string parseStep(std::span<const ScriptWord> words, ScriptStep& step) {
  // Needs at least one word; parseScript skips lines that have none before calling this.
  const Grammar* g = findGrammar(words[0].text);
  if (!g) return "unknown step '" + words[0].text + "'";
  step.kind = g->kind;
  step.contains = g->contains;
  size_t next = 1;
  for (Arg arg : g->args) {
    if (next >= words.size()) {
      // `press FireButton` ends here with step.duration left empty, which is how a step without a
      // time is told from one with 0s.
      if (arg == Arg::OptionalDuration) break;
      return std::string(g->verb) + ": missing " + std::string(argName(arg)) + " (" + usage(*g) + ")";
    }
    std::string problem = applyArg(arg, words[next++], *g, step);
    if (!problem.empty()) return std::string(g->verb) + ": " + problem;
  }
  // Words beyond the verb's arguments are an error, so `wait 3s 4s` reports the unexpected '4s'.
  if (next < words.size())
    return std::string(g->verb) + ": unexpected '" + words[next].text + "' (" + usage(*g) + ")";
  return "";
}

std::string trimmed(std::string_view line) {
  // Counting '\r' as blank also strips the end of lines written with CRLF.
  size_t b = line.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return "";
  size_t e = line.find_last_not_of(" \t\r");
  return std::string(line.substr(b, e - b + 1));
}

}  // namespace

std::optional<Duration> parseDuration(std::string_view word) {
  Duration d;
  // "rs" has to be tested before "s", because "2rs" ends in both; taking off only the "s" would
  // leave "2r", which is no number. A bare "s" leaves an empty word and fails, and so does a
  // negative time, while 0s is allowed.
  if (word.ends_with("rs")) {
    d.clock = Duration::Clock::Real;
    word.remove_suffix(2);
  } else if (word.ends_with("s")) {
    word.remove_suffix(1);
  } else {
    return std::nullopt;
  }
  auto v = parseNumber<double>(word);
  if (!v || *v < 0.0) return std::nullopt;
  d.seconds = *v;
  return d;
}

std::optional<std::vector<ScriptWord>> splitScriptLine(std::string_view line) {
  std::vector<ScriptWord> words;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
    // Tested only where a word would start, so Level#2 stays one word.
    if (c == '#') break;
    ScriptWord w;
    if (c == '"') {
      w.quoted = true;
      // The closing quote ends the word at once: text directly after it begins a new word.
      for (++i;; ++i) {
        if (i >= line.size()) return std::nullopt;
        if (line[i] == '"') { ++i; break; }
        // A backslash makes the next character literal, so \" does not close the word. There are
        // no control escapes: \n yields a plain n.
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        w.text += line[i];
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w.text += line[i++];
    }
    words.push_back(std::move(w));
  }
  return words;
}

std::variant<Script, ScriptError> parseScript(std::string_view text, std::string name) {
  Script script;
  script.name = std::move(name);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // editors on some systems start files with it
  // Left in place, the mark would become part of the first word and its verb would not be found.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int lineNo = 0;
  while (!text.empty()) {
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // The last line needs no newline, and one that ends the text does not add an empty line after
    // it.
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    // Counted before blank and comment lines are skipped, so the numbers in messages match the
    // file.
    ++lineNo;
    auto words = splitScriptLine(line);
    // Builds messages such as "script:3: wait: missing DURATION (usage: wait DURATION)". Returning
    // it discards the steps parsed so far.
    auto fail = [&](const std::string& problem) {
      return ScriptError{lineNo, script.name + ":" + std::to_string(lineNo) + ": " + problem};
    };
    if (!words) return fail("unterminated quote");
    if (words->empty()) continue;
    ScriptStep step;
    step.line = lineNo;
    step.source = trimmed(line);
    std::string problem = parseStep(*words, step);
    if (!problem.empty()) return fail(problem);
    script.steps.push_back(std::move(step));
  }
  return script;
}

std::optional<ScriptError> findUnknownInputName(const Script& script, const InputNames& names) {
  for (const ScriptStep& step : script.steps) {
    // Pad steps are left out here, as applyArg has already checked their names against the fixed
    // pad tables.
    const bool button = step.kind == StepKind::Hold || step.kind == StepKind::Release;
    if (!button && step.kind != StepKind::Axis) continue;
    // For an axis step the known names are the axes plus the buttons not already among them; for
    // hold and release they are the buttons alone, so `hold Horizontal` is reported if Horizontal
    // is only an axis.
    std::vector<std::string> known = button ? std::vector<std::string>{} : names.axes;
    for (const std::string& b : names.buttons)
      if (std::find(known.begin(), known.end(), b) == known.end()) known.push_back(b);
    if (std::find(known.begin(), known.end(), step.target) != known.end()) continue;
    std::string list;
    for (const std::string& n : known) list += (list.empty() ? "" : ", ") + n;
    return ScriptError{step.line, script.name + ":" + std::to_string(step.line) + ": " + step.source + ": unknown " +
                                      (button ? "button" : "axis") + " '" + step.target + "' (known: " + list + ")"};
  }
  return std::nullopt;
}

}  // namespace engine
