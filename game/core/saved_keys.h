// Every key the game keeps in the preference store, with its type and the value read when it is
// absent. Game code reads and writes saved progress only through these constants, so no key string
// is typed twice. Depends on the engine's preference store (engine::prefs() by default).
//
// Anything added here must also be listed in docs/saved-data.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace game {

using engine::PreferenceStore;

/// An integer preference. `fallback` is what most reads see when the key is absent; the few reads
/// that name another default use getOr.
struct IntKey {
  std::string_view name;
  int32_t fallback = 0;

  int32_t get(PreferenceStore& store = engine::prefs()) const { return store.getInt(name, fallback); }
  int32_t getOr(int32_t readDefault, PreferenceStore& store = engine::prefs()) const {
    return store.getInt(name, readDefault);
  }
  void set(int32_t value, PreferenceStore& store = engine::prefs()) const { store.setInt(name, value); }
  /// Whether any value is stored (the privacy notice counts as accepted on presence alone).
  bool has(PreferenceStore& store = engine::prefs()) const { return store.hasKey(name); }
};

/// Integer preferences named prefix + decimal index, no leading zeros, no separator ("GunUnlocked3").
struct IndexedIntKey {
  std::string_view prefix;
  int32_t fallback = 0;

  std::string name(int index) const { return std::string(prefix) + std::to_string(index); }
  int32_t get(int index, PreferenceStore& store = engine::prefs()) const {
    return store.getInt(name(index), fallback);
  }
  int32_t getOr(int index, int32_t readDefault, PreferenceStore& store = engine::prefs()) const {
    return store.getInt(name(index), readDefault);
  }
  void set(int index, int32_t value, PreferenceStore& store = engine::prefs()) const {
    store.setInt(name(index), value);
  }
};

/// A float preference; every read uses the plain default 0.0.
struct FloatKey {
  std::string_view name;

  float get(PreferenceStore& store = engine::prefs()) const { return store.getFloat(name); }
  void set(float value, PreferenceStore& store = engine::prefs()) const { store.setFloat(name, value); }
};

/// A string preference whose default depends on the moment of the read (see saved_time.h).
struct StringKey {
  std::string_view name;

  std::string getOr(std::string_view readDefault, PreferenceStore& store = engine::prefs()) const {
    return store.getString(name, readDefault);
  }
  void set(std::string_view value, PreferenceStore& store = engine::prefs()) const {
    store.setString(name, value);
  }
};

// Booleans are stored as 1 and 0; a reader that compares with 1 takes any other value as false.
namespace keys {

// ---- progress and selection: main menu flow ----
inline constexpr IntKey ModeSelected{"ModeSelected", 0};          // mode (map) 0-3
inline constexpr IntKey LevelNo{"LevelNo", 0};                    // level 0-29 inside the mode
inline constexpr IndexedIntKey LevelsUnlocked{"LevelsUnlocked", 0};  // + mode: highest open level; the
                                                                     // mode progress bars read it with getOr(m, 1)
inline constexpr IndexedIntKey GunUnlocked{"GunUnlocked", 0};        // + gun: 1 when owned
inline constexpr IntKey SelectedGun{"SelectedGun", 0};
inline constexpr IndexedIntKey PlayerUnlocked{"PlayerUnlocked", 0};  // + character: 1 when owned
inline constexpr IntKey SelectedPlayer{"SelectedPlayer", 0};
inline constexpr IntKey TotalCash{"TotalCash", 0};                   // coins of the main flow

// ---- progress: the secondary menu screens (independent of the keys above) ----
inline constexpr IntKey Coins{"Coins", 0};
inline constexpr IntKey Level_No{"Level_No", 0};
inline constexpr IntKey Levels{"Levels", 0};
inline constexpr IntKey Mode_no{"Mode_no", 0};  // scene build index of the secondary loading screen

// ---- daily reward, first-run and return flags ----
inline constexpr IntKey ClaimedDays{"ClaimedDays", 0};  // 0-6; the seventh claim stores 0
inline constexpr StringKey sysString{"sysString"};      // last claim time; read through saved_time.h
inline constexpr IntKey PrivacyChecked{"PrivacyChecked", 0};  // tested by presence only
inline constexpr IntKey FromGamePlayHome{"FromGamePlayHome", 0};
inline constexpr IntKey ShowModePanel{"ShowModePanel", 0};

// ---- settings ----
// Fresh installs fire automatically; the fire-button test, raycastfire.firebullet and
// SoundsControl.AutoHeadShot read it with getOr(0).
inline constexpr IntKey AutoShoot{"AutoShoot", 1};
inline constexpr IntKey Sound{"Sound", 1};
inline constexpr IntKey Music{"Music", 1};
inline constexpr FloatKey musicSlider{"musicSlider"};
inline constexpr FloatKey soundSlider{"soundSlider"};

// ---- accessibility settings (game/accessibility; read through its guarded getters) ----
inline constexpr IntKey OptTextSizePct{"OptTextSizePct", 100};        // 90..150, in steps of 10
inline constexpr IntKey OptCrosshairPalette{"OptCrosshairPalette", 0};  // 0-2, see crosshair_palette.h
inline constexpr IntKey OptSubtitles{"OptSubtitles", 0};              // 1: captions on
inline constexpr IntKey OptVibration{"OptVibration", 0};              // 1: rumble on hit and damage

// ---- pacing: frame cap, battery saver, graphics quality (read through game/quality) ----
inline constexpr IntKey OptFrameCap{"OptFrameCap", 60};          // 30, 60, or 0 uncapped (desktop only)
inline constexpr IntKey OptBatterySaver{"OptBatterySaver", 0};   // 1 on
inline constexpr IntKey OptQualityPreset{"OptQualityPreset", 1};  // 0 LOW, 1 MEDIUM, 2 HIGH

// ---- gamepad settings (read through game/core/gamepad_bindings.h, which guards them) ----
inline constexpr FloatKey OptPadDeadZone{"OptPadDeadZone"};    // of the stick's length
inline constexpr FloatKey OptPadLookSpeed{"OptPadLookSpeed"};  // degrees a second at full deflection
inline constexpr IntKey OptPadInvertY{"OptPadInvertY", 0};     // 1: pushing the right stick up looks down

// ---- options: the control settings (read and guarded through game/settings/options_catalogue.h,
// which holds their defaults and ranges) ----
inline constexpr FloatKey OptLookSensX{"OptLookSensX"};    // horizontal look factor
inline constexpr FloatKey OptLookSensY{"OptLookSensY"};    // vertical look factor
inline constexpr FloatKey OptAimSens{"OptAimSens"};        // look factor while aiming
inline constexpr IntKey OptInvertLook{"OptInvertLook", 0};  // 1: vertical look inverted
inline constexpr IntKey OptLeftHanded{"OptLeftHanded", 0};  // 1: touch controls mirrored
inline constexpr FloatKey OptButtonScale{"OptButtonScale"};  // the touch controls' size, 0.8..1.3
// The player's touch layout; read and guarded through game/settings/touch_layout.h.
inline constexpr StringKey OptTouchLayout{"OptTouchLayout"};

// ---- lifecycle: advert pacing ----
// 1 once a run with advert pacing on has started: the next runs are not the first session.
inline constexpr IntKey AdPaceFirstRunSeen{"AdPaceFirstRunSeen", 0};

// ---- written only, or read only for a log line ----
inline constexpr IntKey SelectedMode{"SelectedMode", 0};
inline constexpr IntKey ShowGun{"ShowGun", 0};
inline constexpr IntKey Rated{"Rated", 0};
inline constexpr FloatKey MusicValue{"MusicValue"};
inline constexpr IntKey LevelsUnlockedBare{LevelsUnlocked.prefix, 0};  // no mode suffix

}  // namespace keys
}  // namespace game
