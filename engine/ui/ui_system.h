// UiSystem: the engine system behind every canvas. Each frame (begin phase) it reads the Input
// system's pointers, hit-tests them against the raycast-target graphics front to back (higher
// canvas sort order first, then later in the hierarchy first) and dispatches pointer events as
// described in event_system.h, each pointer on its own. It keeps the selected object, builds the
// UiDrawList when the renderer asks, runs the pad navigation of menus (ui_navigation.h: the
// selected object is its focus, outlined while the player navigates), and offers drivers and tests ways to find, locate and tap UI.
// Hidden panels are inactive objects: neither drawn nor hit.
//
// Register it after Input: engine.addSystem<UiSystem>(engine). Depends on engine/core,
// engine/input and the rest of engine/ui.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_navigation.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

class UiSystem : public EngineSystem {
 public:
  explicit UiSystem(Engine& engine, Vec2 screenSize = {1920.0f, 1080.0f});

  /// The UI system of the current engine, or null.
  static UiSystem* current();

  /// Screen size in pixels. The app sets it from the platform's screen before every frame
  /// (GameApp does), so a resized window lays out at once.
  Vec2 screenSize() const { return screenSize_; }
  void setScreenSize(Vec2 size) { screenSize_ = size; }
  /// The screen size of an engine's UI system (the reference 1920x1080 when it has none).
  static Vec2 screenSizeOf(const Engine& engine);

  /// How far the safe area keeps from each screen edge (none by default). Children of SafeArea
  /// objects lay out inside it at once; the app sets it from its settings (a phone from its cut-outs).
  const SafeAreaInsets& safeAreaInsets() const { return safeArea_; }
  void setSafeAreaInsets(const SafeAreaInsets& insets) { safeArea_ = insets; }
  /// Strips along the edges held by an overlay of the app's own (an advert banner), measured in
  /// from the cut-outs: the safe area keeps clear of both, so a 40 px notch and a 110 px strip at
  /// the top make a 150 px top inset. One holder at a time: reserving replaces any other holder's
  /// strips, and a release by anyone but the holder is ignored (an overlay replaced by a newer one
  /// goes after the newer one came). None by default.
  void reserveStrips(const Component& holder, const SafeAreaInsets& strips);
  void releaseStrips(const Component& holder);
  /// The safe area of the current screen in pixels (origin bottom-left): clear of the cut-outs
  /// and the reserved strips.
  Rect safeRect() const { return reserved_.shrink(cutOutSafeRect(), screenSize_); }
  /// The screen area clear of the cut-outs only, where the reserved strips lie.
  Rect cutOutSafeRect() const { return safeArea_.resolve(screenSize_); }
  /// The safe area of an engine's UI system (the whole reference screen when it has none).
  static Rect safeRectOf(const Engine& engine);

  /// The top-most raycast-target object at a screen point (origin bottom-left), or null.
  GameObject* hitTest(Vec2 screenPoint) const;
  /// Builds and returns this frame's draw list (back to front). Valid until the next call.
  const UiDrawList& drawList();
  /// Text drawn in the top-left corner over every canvas on a dark backing (a readout such as the
  /// frame statistics), whatever scene is loaded; empty draws nothing.
  void setOverlayText(std::string text) { overlayText_ = std::move(text); }

  /// The selected object (see Selectable), or null.
  GameObject* selected() const { return selected_.get(); }
  void setSelected(GameObject* object);
  /// Pad navigation of the menus (on unless the game turns it off).
  UiNavigation& navigation() { return navigation_; }
  /// The selectables navigation can reach: active, interactable, and top-most at their centre.
  std::vector<GameObject*> navigableSelectables() const;

  // ---- for drivers and tests --------------------------------------------------------------
  /// An active object under an active canvas by name (first in hierarchy order), or by path
  /// "Canvas/Panel/Button" starting at a canvas object's name.
  GameObject* find(std::string_view nameOrPath) const;
  /// Screen-space centre of an object's rect; empty when it is not under a canvas.
  std::optional<Vec2> screenCentre(const GameObject& object) const;
  /// Taps an object through Input: pointer down at its centre this frame, up on the next. False
  /// when it is hidden, has no rect, or there is no Input system.
  bool tap(const GameObject& object);
  bool tap(std::string_view nameOrPath);

  void beginFrame() override;
  void sceneActivated() override;

  // Canvases, rects and graphics register while enabled (engine-internal, kept exact by their
  // onEnable/onDisable), so walking the tree needs no component searches.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  void addRect(RectTransform& rect);
  void removeRect(RectTransform& rect);
  void addGraphic(Graphic& graphic);
  void removeGraphic(Graphic& graphic);
  void addSafeArea(SafeArea& area);
  void removeSafeArea(SafeArea& area);

 private:
  /// What one object brings to the UI: its enabled rect and graphics, and the safe area its
  /// children keep to, if any.
  struct Node {
    RectTransform* rect = nullptr;
    std::vector<Graphic*> graphics;
    const SafeArea* safeArea = nullptr;
  };

  struct PointerState {
    Ref<GameObject> pressed;  // handler object that got the down
    Ref<GameObject> hovered;  // handler object under the pointer
    Vec2 pressPosition{0.0f};
  };

  std::vector<Canvas*> sortedCanvases() const;
  const Node* node(const GameObject& object) const;
  void forgetIfEmpty(const GameObject& object);
  UiFrame childFrameOf(const UiFrame& parent, const GameObject& child) const;
  /// The frame the children of `object` lay out in: its own, or its safe part.
  UiFrame contentFrame(const Node* n, const UiFrame& frame) const;
  GameObject* hitInTree(GameObject& object, const UiFrame& frame, Vec2 point) const;
  void drawTree(const GameObject& object, const UiFrame& frame, UiMeshBuilder& mesh) const;
  void drawOverlay(UiMeshBuilder& mesh) const;
  void drawFocus(UiMeshBuilder& mesh) const;
  void collectSelectables(const GameObject& object, std::vector<GameObject*>& out) const;
  void navigate();
  void processPointer(const Pointer& p);
  void releasePointer(PointerState& state, const PointerEventData& e, bool clickable);
  void moveHover(PointerState& state, GameObject* handlerObject, const PointerEventData& e);
  void pressSelect(GameObject* handlerObject);

  Engine& engine_;
  Vec2 screenSize_;
  SafeAreaInsets safeArea_;
  SafeAreaInsets reserved_;
  const Component* stripHolder_ = nullptr;
  std::vector<Canvas*> canvases_;  // in registration order
  std::unordered_map<const GameObject*, Node> nodes_;
  std::unordered_map<int, PointerState> pointers_;
  Ref<GameObject> selected_;
  UiNavigation navigation_;
  UiDrawList drawList_;
  std::string overlayText_;
  int nextTapId_ = 0;
};

}  // namespace engine
