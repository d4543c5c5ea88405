// Ready-made UI objects for scene builders and tests, as an editor's "create UI element" menu would
// make them: each is an object (with children where the widget needs them) under `parent`, with a
// RectTransform pinned at the parent's centre; place it afterwards with RectTransform::place or the
// anchor setters. Depends on the engine/ui widgets.
#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"

namespace engine {

/// A root object with a Canvas (scaled from 1920x1080, matching height) and a RectTransform.
Canvas& createCanvas(std::string name, int sortOrder = 0);
/// An empty object with a RectTransform (a panel or a group), 100 x 100.
RectTransform& createRect(std::string name, Transform& parent, Vec2 size = {100.0f, 100.0f});
UiImage& createImage(std::string name, Transform& parent, Vec2 size = {100.0f, 100.0f},
                     Vec4 color = Vec4(1.0f));
/// A label, not a raycast target (so it never takes taps from what it sits on).
Text& createText(std::string name, Transform& parent, std::string text, float fontSize = 32.0f,
                 Vec2 size = {300.0f, 60.0f});
/// An image button with a centred child label "Text" filling it (no label when `label` is empty).
Button& createButton(std::string name, Transform& parent, std::string label, Vec2 size = {320.0f, 90.0f});
/// A horizontal slider: "Background", "Fill Area/Fill" and "Handle Slide Area/Handle" children.
Slider& createSlider(std::string name, Transform& parent, Vec2 size = {400.0f, 40.0f});
/// A toggle: a "Background" box at the left with its "Checkmark", and a "Label" to its right.
Toggle& createToggle(std::string name, Transform& parent, std::string label, Vec2 size = {320.0f, 60.0f});

}  // namespace engine
