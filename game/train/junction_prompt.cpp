/*
 * Builds a junction's choice prompt and wires it to an indicator. The caption and arrows sit
 * inside the prompt panel, while the two track markers hang from the canvas itself, so hiding the
 * prompt leaves them alone. Binding sizes the indicator's arrow list from its value, so that value
 * must be set before binding.
 */
#include "game/train/junction_prompt.h"

#include <algorithm>

#include "game/scenes/scene_ui.h"

namespace game {
namespace {

using engine::Vec2;
constexpr float kEdgeMargin = 60.0f;  // keeps the arrows off the screen's curved edges
const Vec2 kMarkerSize{300.0f, 80.0f};

engine::UiImage& trackMarker(const char* name, engine::Transform& canvas, const char* caption, Vec2 corner,
                             float side) {
  engine::UiImage& marker = engine::createImage(name, canvas, kMarkerSize, ui::kGreenButton);
  // The factor side mirrors the inset: 1 shifts a left-corner marker 60 to the right, -1 shifts a
  // right-corner one 60 to the left.
  ui::pin(marker, corner, {side * kEdgeMargin, -30.0f}, kMarkerSize);
  ui::rectOf(ui::label("Text", marker.transform(), caption, 32, kMarkerSize, engine::TextAnchor::MiddleCenter, true))
      .stretchToParent();
  marker.gameObject().setActive(false);
  return marker;
}

}  // namespace

JunctionPrompt buildJunctionPrompt(engine::Transform& canvas) {
  engine::GameObject& prompt = ui::panel("JunctionPrompt", canvas, {0.0f, 0.0f, 0.0f, 0.35f});
  engine::Transform& at = prompt.transform();
  ui::pin(ui::label("JunctionCaption", at, "CHOOSE YOUR TRACK", 64, {1000, 100}, engine::TextAnchor::MiddleCenter, true),
          ui::kTop, {0, -150}, {1000, 100});
  engine::Button& left = ui::button("LeftArrow", at, "< LEFT", kJunctionArrowSize, ui::kBlueButton);
  ui::pin(left, {0.0f, 0.5f}, {kEdgeMargin, -60.0f}, kJunctionArrowSize);
  engine::Button& right = ui::button("RightArrow", at, "RIGHT >", kJunctionArrowSize, ui::kBlueButton);
  ui::pin(right, {1.0f, 0.5f}, {-kEdgeMargin, -60.0f}, kJunctionArrowSize);
  return {prompt, left, right, trackMarker("LeftTrackSelected", canvas, "LEFT TRACK", ui::kTopLeft, 1.0f),
          trackMarker("RightTrackSelected", canvas, "RIGHT TRACK", ui::kTopRight, -1.0f)};
}

void bindJunctionPrompt(const JunctionPrompt& prompt, TrainIndicator& indicator) {
  // The prompt is hidden by the chosen direction's index, so it must stand at 0 and 1 as well as
  // at the indicator's own index.
  const size_t count = static_cast<size_t>(std::max(indicator.value, 1)) + 1;
  // Replaces any earlier list. A value of 0 or 1 gives 2 entries and a value of 3 gives 4, all
  // naming the same panel.
  indicator.arrowImage.assign(count, prompt.prompt);
  engine::Ref<TrainIndicator> target = indicator;
  // The indicator is held as a Ref and tested at the tap, so an empty one makes the tap do
  // nothing.
  const auto choose = [target](int side) {
    return [target, side] {
      if (target) target->ArrowButton(side);
    };
  };
  if (prompt.left) prompt.left->onClick().addListener(choose(0));
  if (prompt.right) prompt.right->onClick().addListener(choose(1));
}

}  // namespace game
