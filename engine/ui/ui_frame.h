// Rectangles and the placement of one UI element on screen: its rect in its own units and the map
// from those units to screen pixels (canvas scale, plus the scale and rotation of every ancestor).
// Depends on engine/core (math, objects).
#pragma once

#include <optional>

#include <glm/mat2x2.hpp>

#include "engine/core/mathx.h"

namespace engine {

class GameObject;
class Canvas;

struct Rect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  Vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 centre() const { return (min + max) * 0.5f; }
  /// Inclusive of the edges, so a tap on a border counts.
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  /// The point at normalised coordinates (0,0 = min corner, 1,1 = max corner).
  Vec2 at(Vec2 normalised) const { return min + size() * normalised; }
};

/// Where an element sits: local coordinates have their origin at the element's pivot, in canvas units.
struct UiFrame {
  Vec2 origin{0.0f};      // screen position of the pivot
  glm::mat2 linear{1.0f};  // local units to screen pixels
  Rect rect;              // the element's rect in local coordinates

  Vec2 toScreen(Vec2 local) const { return origin + linear * local; }
  /// Local coordinates of a screen point; empty when the element is squashed flat (scale 0).
  std::optional<Vec2> toLocal(Vec2 screen) const;
  bool contains(Vec2 screen) const;
  /// Axis-aligned bounds of the rect's four corners on screen.
  Rect screenBounds() const;
  Vec2 screenCentre() const { return toScreen(rect.centre()); }
};

class RectTransform;
class Transform;

/// The frame of a child placed in its parent's frame by `rect` (filling the parent when null),
/// including the child's Transform scale and rotation.
UiFrame childFrame(const UiFrame& parent, const RectTransform* rect, const Transform& transform);
/// The same with the child's own RectTransform, if it has an enabled one.
UiFrame childFrame(const UiFrame& parent, const GameObject& child);
/// The frame with its rect cut to what lies inside `screenArea` (pixels): where the
/// children of a SafeArea object are laid out. An element squashed flat keeps its frame.
UiFrame insetFrame(const UiFrame& frame, const Rect& screenArea);
/// The root frame of a canvas on a screen of this size: the whole screen, in canvas units.
UiFrame canvasFrame(const Canvas& canvas, Vec2 screenSize);
/// The frame of any object, found by walking up to its canvas (inside the safe area below a
/// SafeArea object). Objects under no canvas are placed in a screen-sized root of scale 1.
UiFrame frameOf(const GameObject& object);

}  // namespace engine
