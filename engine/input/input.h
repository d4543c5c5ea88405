// Input: named virtual axes and buttons, keys, and pointers (mouse and touches), fed once a frame by
// the platform layer, the on-screen touch kit, or injected by tests and bots.
//
// Names the game uses: axes "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Fire1"; buttons
// "Fire1", "Aim", "Reload", "ThrowGrenade", "Melee", "Jump", "Crouch". The back key is Escape.
//
// Screen coordinates are pixels with the origin at the bottom-left corner, y up.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/mathx.h"

namespace engine {

/// Keys the desktop build maps (a small, stable set; the platform layer translates SDL keys).
enum class Key {
  Unknown, W, A, S, D, Q, E, R, F, G, C, V, Space, LeftShift, LeftCtrl, Escape, Return, Tab,
  Up, Down, Left, Right, Num1, Num2, Num3, Num4, P, M, Count
};

enum class PointerPhase { Began, Moved, Stationary, Ended };

/// One finger or the mouse (id 0 for the left mouse button) this frame.
struct Pointer {
  int id = 0;
  Vec2 position{0.0f};
  Vec2 delta{0.0f};
  PointerPhase phase = PointerPhase::Began;
};

class Input : public EngineSystem {
 public:
  Input();

  // ---- reads (game code) --------------------------------------------------------------------
  /// Smoothed axis value in [-1, 1] (touch and key axes ease in and out; mouse axes are raw).
  static float getAxis(std::string_view name);
  /// Unsmoothed axis value.
  static float getAxisRaw(std::string_view name);
  static bool getButton(std::string_view name);
  static bool getButtonDown(std::string_view name);
  static bool getButtonUp(std::string_view name);
  static bool getKey(Key k);
  static bool getKeyDown(Key k);
  static bool backPressed() { return getKeyDown(Key::Escape); }
  static const std::vector<Pointer>& pointers();
  static bool cursorLocked();
  static void setCursorLocked(bool locked);

  // ---- feeds (platform layer, touch kit) ------------------------------------------------------
  /// Sets an axis source value for this frame; several sources of one axis add up (clamped).
  void feedAxis(std::string_view name, float value);
  /// Holds a button for this frame (call every frame it stays held).
  void feedButton(std::string_view name, bool held);
  void feedKey(Key k, bool down);
  void feedMouseMotion(Vec2 delta);
  void feedPointerDown(int id, Vec2 position);
  void feedPointerMove(int id, Vec2 position);
  void feedPointerUp(int id, Vec2 position);

  // ---- injection (tests, bots, the scripted driver) -----------------------------------------
  /// Holds an axis at a value until cleared (value 0 clears it).
  void injectAxis(std::string_view name, float value);
  /// Holds or releases a named button until changed again.
  void injectButton(std::string_view name, bool held);
  void injectKey(Key k, bool down);
  /// A pointer goes down at `position` this frame and up on the next one.
  void injectTap(Vec2 position, int id = 100);

  static Input* instance();

  void beginFrame() override;
};

}  // namespace engine
