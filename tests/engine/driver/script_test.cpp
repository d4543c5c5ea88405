// Driver script parsing: every step kind, words and quotes, durations, screen sizes and safe-area
// insets, a byte-order mark, errors with line numbers, and buttons or axes the game does not read.
#include <gtest/gtest.h>

#include "engine/driver/script.h"

using namespace engine;

namespace {

// Parses under the name "t.txt", which the expected messages below start with. On an error it
// records a failure but does not end the test, and returns an empty script so that the caller can
// go on.
Script parseOk(std::string_view text) {
  auto r = parseScript(text, "t.txt");
  if (auto* e = std::get_if<ScriptError>(&r)) ADD_FAILURE() << e->message;
  return std::holds_alternative<Script>(r) ? std::get<Script>(r) : Script{};
}

// For text that must hold exactly one step. With no steps it returns a default step instead of
// indexing an empty vector; the failed size check has already been recorded.
ScriptStep parseOne(std::string_view line) {
  Script s = parseOk(line);
  EXPECT_EQ(s.steps.size(), 1u) << line;
  return s.steps.empty() ? ScriptStep{} : s.steps[0];
}

TEST(DriverScript, ParsesEachStepKind) {
  using C = Duration::Clock;
  // An empty seconds means the step must have no duration at all, which differs from a duration of
  // zero; clock is compared only when there is one.
  struct Case {
    std::string line;
    StepKind kind;
    std::string target;
    std::optional<double> seconds;
    C clock = C::Game;
  };
  // The suffix picks the clock, "s" for game time and "rs" for real time, except that wait-real
  // turns "2s" into real time. "resize" is a second word for the window step, so both give
  // StepKind::Window.
  const std::vector<Case> cases = {
      {"tap PausePanel/ResumeBtn", StepKind::Tap, "PausePanel/ResumeBtn", {}},
      {"press FireButton", StepKind::Press, "FireButton", {}},
      {"press FireButton 1rs", StepKind::Press, "FireButton", 1.0, C::Real},
      {"lift FireButton", StepKind::Lift, "FireButton", {}},
      {"drag LayoutFireBtn -120,40", StepKind::Drag, "LayoutFireBtn", {}},
      {"drag MusicSlider 200,0 0.5rs", StepKind::Drag, "MusicSlider", 0.5, C::Real},
      {"hold Fire1", StepKind::Hold, "Fire1", {}},
      {"hold Fire1 0.5s", StepKind::Hold, "Fire1", 0.5},
      {"release Fire1", StepKind::Release, "Fire1", {}},
      {"axis Horizontal 1 2s", StepKind::Axis, "Horizontal", 2.0},
      {"axis Vertical -0.5", StepKind::Axis, "Vertical", {}},
      {"back", StepKind::Back, "", {}},
      {"wait 3s", StepKind::Wait, "", 3.0},
      {"wait 2rs", StepKind::Wait, "", 2.0, C::Real},
      {"wait-real 2s", StepKind::Wait, "", 2.0, C::Real},
      {"wait-active RevivePanel 10s", StepKind::WaitActive, "RevivePanel", 10.0},
      {"wait-inactive LoadingPanel 15rs", StepKind::WaitInactive, "LoadingPanel", 15.0, C::Real},
      {"screenshot out/shot.png", StepKind::Screenshot, "out/shot.png", {}},
      {"expect-text LevelText \"LEVEL 1\"", StepKind::ExpectText, "LevelText", {}},
      {"expect-pref TotalCash 700", StepKind::ExpectPref, "TotalCash", {}},
      {"window 1680x720", StepKind::Window, "", {}},
      {"resize 1280x720", StepKind::Window, "", {}},
      {"safe-area 88,0,88,0", StepKind::SafeArea, "", {}},
      {"focus lost", StepKind::Focus, "", {}},
      {"quit", StepKind::Quit, "", {}},
  };
  for (const Case& c : cases) {
    ScriptStep s = parseOne(c.line);
    EXPECT_EQ(s.kind, c.kind) << c.line;
    EXPECT_EQ(s.target, c.target) << c.line;
    // The step keeps its line as written, which lets later failures quote it.
    EXPECT_EQ(s.source, c.line);
    EXPECT_EQ(s.duration.has_value(), c.seconds.has_value()) << c.line;
    // If only one side has a duration, the check above has already failed; this guard avoids
    // reading the empty one.
    if (s.duration && c.seconds) {
      EXPECT_DOUBLE_EQ(s.duration->seconds, *c.seconds) << c.line;
      EXPECT_EQ(s.duration->clock, c.clock) << c.line;
    }
  }
}

TEST(DriverScript, ReadsValuesTextAndPreferenceTypes) {
  EXPECT_FLOAT_EQ(parseOne("axis Vertical -0.5").value, -0.5f);

  ScriptStep exact = parseOne(R"(expect-text Label "say \"hi\" \\ there")");
  EXPECT_EQ(exact.text, R"(say "hi" \ there)");
  EXPECT_FALSE(exact.contains);
  ScriptStep part = parseOne("expect-text-contains Label LEVEL");
  EXPECT_EQ(part.text, "LEVEL");
  EXPECT_TRUE(part.contains);

  // The way a value is written decides its type: 700 is an integer, 0.5 a float, and "700" in
  // quotes a string although it looks like a number.
  EXPECT_EQ(parseOne("expect-pref TotalCash 700").pref, PrefValue{int32_t{700}});
  EXPECT_EQ(parseOne("expect-pref Volume 0.5").pref, PrefValue{0.5f});
  EXPECT_EQ(parseOne("expect-pref Name \"700\"").pref, PrefValue{std::string("700")});

  EXPECT_EQ(parseOne("window 1560x720").screen, (ScreenSize{1560, 720}));
  // The flag marks a fraction of the screen: 0.05 is one, while 12 and 0 are plain lengths.
  EXPECT_EQ(parseOne("safe-area 0.05,12,0.05,0").insets,
            (SafeAreaInsets{{0.05f, true}, {12.0f, false}, {0.05f, true}, {0.0f, false}}));
  EXPECT_EQ(parseOne("drag Knob -120.5,40").offset, Vec2(-120.5f, 40.0f));
  EXPECT_FALSE(parseOne("focus lost").focused);
  EXPECT_TRUE(parseOne("focus gained").focused);
}

TEST(DriverScript, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  // The three bytes are the UTF-8 byte-order mark. A hex escape takes in as many hex digits as
  // follow it, and the "t" of "tap" ends the last one; a word starting with a to f would have to
  // go in a separate literal.
  Script s = parseOk("\xEF\xBB\xBFtap Btn\nquit");
  ASSERT_EQ(s.steps.size(), 2u);
  EXPECT_EQ(s.steps[0].kind, StepKind::Tap);
  // The mark is dropped from the stored source as well, so it cannot turn up in a failure message.
  EXPECT_EQ(s.steps[0].source, "tap Btn");
  EXPECT_EQ(s.steps[0].line, 1);
}

TEST(DriverScript, StepsNamingAButtonOrAxisTheGameDoesNotReadAreRefused) {
  // A small set of names, kept apart so that a button used as an axis and an axis used as a button
  // can be told from each other.
  const InputNames names{.buttons = {"Fire1", "Jump"}, .axes = {"Horizontal"}};
  struct Case {
    std::string text;
    std::string problem;  // empty: accepted
  };
  // The rule runs one way: axis accepts the name of a button, as with Fire1, but release does not
  // accept Horizontal. For an unknown axis, the known names therefore list the axes first and then
  // the buttons.
  const std::vector<Case> cases = {
      {"hold Fire1 1s\nrelease Jump\naxis Horizontal 1\naxis Fire1 1", ""},  // a button is an axis too
      {"tap Fier1\nwait-active Jumpp 1s", ""},  // UI names are not input names
      {"wait 1s\nhold Fier1", "t.txt:2: hold Fier1: unknown button 'Fier1' (known: Fire1, Jump)"},
      {"release Horizontal", "t.txt:1: release Horizontal: unknown button 'Horizontal'"},
      {"axis Horizontal 1\naxis Vertical 1 2s",
       "t.txt:2: axis Vertical 1 2s: unknown axis 'Vertical' (known: Horizontal, Fire1, Jump)"},
  };
  for (const Case& c : cases) {
    const std::optional<ScriptError> e = findUnknownInputName(parseOk(c.text), names);
    if (c.problem.empty()) {
      // The message is streamed only when the check fails, and then e holds an error, so reading
      // it is valid.
      EXPECT_FALSE(e) << e->message;
    } else {
      // ASSERT rather than EXPECT, because the next line reads e.
      ASSERT_TRUE(e) << c.text;
      // rfind with position 0 tests for a prefix, so a case may leave out the end of the message,
      // as "release Horizontal" does with the list of known names.
      EXPECT_EQ(e->message.rfind(c.problem, 0), 0u) << e->message;
    }
  }
}

TEST(DriverScript, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
  Script s = parseOk("# a flow\n\n   \ntap Btn   # press it\r\n  wait 1s\n# done\nquit");
  ASSERT_EQ(s.steps.size(), 3u);
  EXPECT_EQ(s.steps[0].line, 4);
  EXPECT_EQ(s.steps[0].target, "Btn");
  EXPECT_EQ(s.steps[1].line, 5);
  EXPECT_EQ(s.steps[2].line, 7);
  EXPECT_EQ(s.name, "t.txt");
  // A text without steps is a valid script, not an error.
  EXPECT_TRUE(parseOk("").steps.empty());
  // A "#" inside quotes belongs to the text and does not start a comment.
  EXPECT_EQ(parseOne("expect-text L \"# not a comment\"").text, "# not a comment");
}

TEST(DriverScript, ErrorsNameTheLineAndTheProblem) {
  struct Case {
    std::string text;
    int line;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {"tapp Btn", 1, "unknown step 'tapp'"},
      {"wait 1s\ntap", 2, "tap: missing NAME"},
      {"wait 3", 1, "'3' is not a duration"},
      {"wait -1s", 1, "'-1s' is not a duration"},
      {"wait fast", 1, "not a duration"},
      {"hold Fire1 soon", 1, "'soon' is not a duration"},
      {"axis Horizontal left", 1, "'left' is not a number"},
      {"axis Horizontal", 1, "axis: missing VALUE"},
      {"back now", 1, "back: unexpected 'now'"},
      {"pad Z", 1, "no pad button named 'Z'"},
      {"pad-axis LeftZ 1", 1, "no pad axis named 'LeftZ'"},
      {"pad-axis LeftX", 1, "pad-axis: missing VALUE"},
      {"quit\nquit 1", 2, "unexpected '1'"},
      {"wait-active Panel", 1, "missing DURATION"},
      {"expect-text Label \"open", 1, "unterminated quote"},
      {"expect-pref TotalCash lots", 1, "'lots' is not a value"},
      {"expect-pref TotalCash 99999999999", 1, "is not a value"},
      {"\n\n# c\ntap \"\"", 4, "empty name"},
      {"window 1680", 1, "'1680' is not a screen size"},
      {"window 1680x720x2", 1, "is not a screen size"},
      {"resize 100x720", 1, "'100x720' is not a screen size"},
      {"window", 1, "window: missing WxH"},
      {"safe-area 88,0,88", 1, "'88,0,88' is not a safe-area inset"},
      {"drag Knob 40", 1, "'40' is not an offset"},
      {"drag Knob 40,far", 1, "'40,far' is not an offset"},
      {"drag Knob", 1, "drag: missing DX,DY"},
      {"safe-area 0.6,0,0,0", 1, "is not a safe-area inset"},
      {"focus away", 1, "'away' is neither lost nor gained"},
      {"focus", 1, "focus: missing lost|gained"},
  };
  for (const Case& c : cases) {
    auto r = parseScript(c.text, "flow.txt");
    // Ends the test on a script that parsed, because std::get below would throw.
    ASSERT_TRUE(std::holds_alternative<ScriptError>(r)) << c.text;
    const ScriptError& e = std::get<ScriptError>(r);
    EXPECT_EQ(e.line, c.line) << c.text;
    // The message must begin with file and line, such as "flow.txt:2: ", while the problem may
    // stand anywhere after it.
    EXPECT_EQ(e.message.rfind("flow.txt:" + std::to_string(c.line) + ": ", 0), 0u) << e.message;
    EXPECT_NE(e.message.find(c.mentions), std::string::npos) << e.message;
  }
}

}  // namespace
