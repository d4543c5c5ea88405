/*
 * Produces the keyboard and mouse bindings from a JSON file or from the table in code, never a mix
 * of the two. loadDesktopBindings parses the file and a BindingsReader walks it, filling an
 * InputBindings and noting problems without stopping, so one load can report several. One noted
 * problem is enough for the loader to drop the filled object and return the defaults. Axes and
 * buttons share the same helpers: names turns a member into strings, and keys turns those into key
 * codes.
 */
#include "game/core/desktop_bindings.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/log.h"
#include "game/core/app_paths.h"
#include "game/scenes/data_file.h"

namespace game {
namespace {

using engine::InputBindings;
using engine::Key;
using engine::MouseButton;
using data::Json;
using Side = InputBindings::Side;

/// Reads one file, remembering whether anything in it was wrong.
class BindingsReader {
 public:
  explicit BindingsReader(const std::string& path) : check_(path) {}

  // Meaningful only after read(). It never turns true again, so each file needs its own reader.
  bool ok() const { return ok_; }

  // Both members are optional. An object with neither is accepted and gives empty bindings, not
  // the defaults.
  void read(const Json& root, InputBindings& out) {
    if (!root.is_object()) return problem("(top level)", "expected an object");
    onlyMembers(root, "", {"axes", "buttons"});
    if (const Json* axes = objectMember(root, "", "axes"))
      for (const auto& [name, axis] : axes->items()) readAxis(name, axis, data::fieldName("axes", name), out);
    if (const Json* buttons = objectMember(root, "", "buttons"))
      for (const auto& [name, button] : buttons->items())
        readButton(name, button, data::fieldName("buttons", name), out);
  }

 private:
  // Report through this method rather than check_ directly: clearing ok_ is what makes the loader
  // turn the file down.
  void problem(std::string_view field, std::string_view what) {
    check_.problem(field, what);
    ok_ = false;
  }

  // Without this a misspelt member such as "gravty" would look absent, and the axis would quietly
  // get 0.
  void onlyMembers(const Json& object, std::string_view prefix, std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items())
      if (std::find(known.begin(), known.end(), key) == known.end())
        problem(data::fieldName(prefix, key), "not a known field");
  }

  // Null stands for both an absent member and one of the wrong type; only the second is a problem.
  // Callers skip the section either way.
  const Json* objectMember(const Json& parent, std::string_view prefix, std::string_view key) {
    const Json* v = check_.member(parent, prefix, key);
    if (v && !v->is_object()) {
      problem(data::fieldName(prefix, key), "expected an object");
      return nullptr;
    }
    return v;
  }

  /// The keys named by an optional array member.
  std::vector<Key> keys(const Json& parent, const std::string& prefix, std::string_view member) {
    // An unknown name is reported and left out while the rest of the list is still read.
    std::vector<Key> out;
    for (const std::string& name : names(parent, prefix, member)) {
      const Key k = engine::keyFromName(name);
      if (k == Key::Unknown) problem(data::fieldName(prefix, member), "no key named \"" + name + "\"");
      else out.push_back(k);
    }
    return out;
  }

  // An absent member is an empty list and no problem. Each entry that is not a string is reported
  // by itself: ["W", 3] returns "W" and notes one problem.
  std::vector<std::string> names(const Json& parent, const std::string& prefix, std::string_view member) {
    const Json* list = check_.member(parent, prefix, member);
    if (!list) return {};
    std::vector<std::string> out;
    if (!list->is_array()) problem(data::fieldName(prefix, member), "expected a list of names");
    else
      for (const Json& v : *list) {
        if (v.is_string()) out.push_back(v.get<std::string>());
        else problem(data::fieldName(prefix, member), "expected a list of names");
      }
    return out;
  }

  float rate(const Json& axis, const std::string& prefix, std::string_view member) {
    const Json* v = check_.member(axis, prefix, member);
    if (!v) return 0.0f;
    // Checked as a double, before narrowing: 1000.00001 is refused here, though as a float it
    // would round to 1000.
    if (v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() >= 0.0 && v->get<double>() <= 1000.0)
      return v->get<float>();
    problem(data::fieldName(prefix, member), "expected a number from 0 to 1000 (units per second)");
    return 0.0f;
  }

  // Only JSON true and false are taken; 1 or "true" is a problem. Absent means false.
  bool flag(const Json& axis, const std::string& prefix, std::string_view member) {
    const Json* v = check_.member(axis, prefix, member);
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    problem(data::fieldName(prefix, member), "expected true or false");
    return false;
  }

  // The axis is added even when no key or mouse direction moves it; key entries refer to it by
  // name. A key used by two axes is not reported.
  void readAxis(const std::string& name, const Json& axis, const std::string& prefix, InputBindings& out) {
    if (!axis.is_object()) return problem(prefix, "expected an object");
    onlyMembers(axis, prefix, {"positive", "negative", "mouse", "sensitivity", "gravity", "snap", "delta"});
    out.axes.push_back({name, {.sensitivity = rate(axis, prefix, "sensitivity"),
                               .gravity = rate(axis, prefix, "gravity"),
                               .snap = flag(axis, prefix, "snap"),
                               .delta = flag(axis, prefix, "delta")}});
    // {"positive": ["D"], "negative": ["A"]} becomes two entries for one axis, D on the positive
    // side and A on the negative.
    for (Key k : keys(axis, prefix, "positive")) out.keyAxes.push_back({k, name, Side::Positive});
    for (Key k : keys(axis, prefix, "negative")) out.keyAxes.push_back({k, name, Side::Negative});
    if (const Json* mouse = check_.member(axis, prefix, "mouse")) {
      const std::string field = data::fieldName(prefix, "mouse");
      // There is one slot for each mouse direction, so a second axis asking for "X" falls through
      // to the problem instead of replacing the first. A value that is not a string matches
      // neither comparison and ends there too.
      if (*mouse == "X" && out.mouseXAxis.empty()) out.mouseXAxis = name;
      else if (*mouse == "Y" && out.mouseYAxis.empty()) out.mouseYAxis = name;
      else problem(field, "expected \"X\" or \"Y\", each given to one axis only");
    }
  }

  // Each key and mouse button becomes an entry of its own: "keys": ["V", "F"] adds two entries
  // with the same button name.
  void readButton(const std::string& name, const Json& button, const std::string& prefix, InputBindings& out) {
    if (!button.is_object()) return problem(prefix, "expected an object");
    onlyMembers(button, prefix, {"keys", "mouse"});
    for (Key k : keys(button, prefix, "keys")) out.keyButtons.push_back({k, name});
    for (const std::string& m : names(button, prefix, "mouse")) {
      // Count is the answer for a name that matches no button, so it must not be stored as a
      // binding.
      const MouseButton b = engine::mouseButtonFromName(m);
      if (b == MouseButton::Count) problem(data::fieldName(prefix, "mouse"), "no mouse button named \"" + m + "\"");
      else out.mouseButtons.push_back({b, name});
    }
  }

  data::Checker check_;
  bool ok_ = true;
};

}  // namespace

// Several keys may share a name: V and F both give "Melee", C and LeftCtrl both "Crouch". A
// binding changed here has to change in the shipped JSON as well, or the fallback would play
// differently.
InputBindings defaultDesktopBindings() {
  // Keys ease in over a third of a second and turn back at once; look axes are per-frame motion.
  constexpr engine::AxisSettings kKeyEasing{.sensitivity = 3.0f, .gravity = 3.0f, .snap = true};
  constexpr engine::AxisSettings kLook{.delta = true};
  return {
      .axes = {{"Horizontal", kKeyEasing}, {"Vertical", kKeyEasing}, {"Mouse X", kLook}, {"Mouse Y", kLook}},
      .keyButtons = {{Key::R, "Reload"}, {Key::G, "ThrowGrenade"}, {Key::V, "Melee"}, {Key::F, "Melee"},
                     {Key::Space, "Jump"}, {Key::C, "Crouch"}, {Key::LeftCtrl, "Crouch"},
                     {Key::E, "NextGun"}, {Key::Q, "PreviousGun"}},
      .keyAxes = {{Key::D, "Horizontal"}, {Key::Right, "Horizontal"},
                  {Key::A, "Horizontal", Side::Negative}, {Key::Left, "Horizontal", Side::Negative},
                  {Key::W, "Vertical"}, {Key::Up, "Vertical"},
                  {Key::S, "Vertical", Side::Negative}, {Key::Down, "Vertical", Side::Negative}},
      .mouseButtons = {{MouseButton::Left, "Fire1"}, {MouseButton::Right, "Aim"}},
      .mouseXAxis = "Mouse X",
      .mouseYAxis = "Mouse Y",
  };
}

// A file that cannot be read or parsed goes straight to the defaults. Otherwise the reader fills a
// local object, so half-read bindings never reach the caller.
InputBindings loadDesktopBindings(const std::string& path) {
  const std::optional<Json> root = data::readJsonFile(path);
  if (!root) return defaultDesktopBindings();
  BindingsReader reader(path);
  InputBindings bindings;
  reader.read(*root, bindings);
  if (reader.ok()) return bindings;
  engine::logWarning("DATA: {}: not used; the built-in desktop bindings apply", path);
  return defaultDesktopBindings();
}

// Reads the data folder at the time of the call. Before setAppPaths has run, that is the
// compiled-in folder, not the one from --data-dir.
std::string desktopBindingsPath() { return appPaths().dataDir + "/input/desktop_bindings.json"; }

}  // namespace game
