/*
 * Assembles ready-to-use widgets from game objects, rects, images and text. The helpers create an
 * object with its RectTransform first, and the graphic or widget component is added on top.
 * Composite widgets build their children before wiring them up, because the Slider and Toggle
 * setters apply the current value to the rects or graphic at once.
 */
#include "engine/ui/ui_builders.h"

#include "engine/core/game_object.h"

namespace engine {

namespace {

const Vec4 kWidgetGrey{0.85f, 0.85f, 0.85f, 1.0f};
const Vec4 kAccent{0.25f, 0.6f, 1.0f, 1.0f};
const Vec4 kDark{0.2f, 0.2f, 0.2f, 1.0f};

GameObject& uiObject(std::string name, Transform& parent, Vec2 size) {
  GameObject& o = GameObject::create(std::move(name), &parent);
  o.addComponent<RectTransform>().setSizeDelta(size);
  return o;
}

// The object must already have a RectTransform, as those from uiObject do; the pointer is used
// without a test.
RectTransform& stretched(GameObject& o) {
  auto* rt = o.getComponent<RectTransform>();
  rt->stretchToParent();
  return *rt;
}

}  // namespace

Canvas& createCanvas(std::string name, int sortOrder) {
  GameObject& o = GameObject::create(std::move(name));
  o.addComponent<RectTransform>();
  Canvas& c = o.addComponent<Canvas>();
  c.setSortOrder(sortOrder);
  return c;
}

RectTransform& createRect(std::string name, Transform& parent, Vec2 size) {
  return *uiObject(std::move(name), parent, size).getComponent<RectTransform>();
}

UiImage& createImage(std::string name, Transform& parent, Vec2 size, Vec4 color) {
  UiImage& img = uiObject(std::move(name), parent, size).addComponent<UiImage>();
  img.setColor(color);
  return img;
}

Text& createText(std::string name, Transform& parent, std::string text, float fontSize, Vec2 size) {
  Text& t = uiObject(std::move(name), parent, size).addComponent<Text>();
  t.setText(std::move(text));
  t.setFontSize(fontSize);
  t.setColor(kDark);
  t.setRaycastTarget(false);
  return t;
}

Button& createButton(std::string name, Transform& parent, std::string label, Vec2 size) {
  UiImage& background = createImage(std::move(name), parent, size);
  Button& b = background.gameObject().addComponent<Button>();
  b.setTargetGraphic(&background);
  if (!label.empty()) {
    Text& t = createText("Text", background.transform(), std::move(label));
    t.setAlignment(TextAnchor::MiddleCenter);
    // Replaces the default text size, so the label follows the button's rect.
    stretched(t.gameObject());
  }
  return b;
}

Slider& createSlider(std::string name, Transform& parent, Vec2 size) {
  GameObject& root = uiObject(std::move(name), parent, size);
  stretched(createImage("Background", root.transform(), size, kWidgetGrey).gameObject());
  RectTransform& fillArea = createRect("Fill Area", root.transform());
  fillArea.stretchToParent();
  // Zero size is enough: anchors decide the extent, first from the stretch here and then from the
  // slider.
  UiImage& fill = createImage("Fill", fillArea.transform(), Vec2(0.0f), kAccent);
  stretched(fill.gameObject());
  RectTransform& handleArea = createRect("Handle Slide Area", root.transform());
  handleArea.stretchToParent();
  // The slider pins both x anchors at the value and spans y from 0 to 1, so this size means size.y
  // wide and no extra height. The default 400 x 40 slider gets a 40 x 40 handle.
  UiImage& handle = createImage("Handle", handleArea.transform(), Vec2(size.y, 0.0f), Vec4(1.0f));
  Slider& s = root.addComponent<Slider>();
  s.setTargetGraphic(&handle);
  // This and the next call move the anchors straight away; at the initial value 0 the fill's x
  // anchors meet at the left, replacing the full stretch.
  s.setFillRect(fill.gameObject().getComponent<RectTransform>());
  s.setHandleRect(handle.gameObject().getComponent<RectTransform>());
  return s;
}

Toggle& createToggle(std::string name, Transform& parent, std::string label, Vec2 size) {
  GameObject& root = uiObject(std::move(name), parent, size);
  // The box is a square as high as the row, with a checkmark 0.6 of its side: 60 and 36 for the
  // default size.
  UiImage& box = createImage("Background", root.transform(), Vec2(size.y), kWidgetGrey);
  box.gameObject().getComponent<RectTransform>()->place({0.0f, 0.5f}, Vec2(0.0f), Vec2(size.y));
  UiImage& check = createImage("Checkmark", box.transform(), Vec2(size.y * 0.6f), kAccent);
  Text& text = createText("Label", root.transform(), std::move(label), size.y * 0.5f);
  auto* textRect = text.gameObject().getComponent<RectTransform>();
  textRect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  textRect->setPivot({1.0f, 0.5f});
  textRect->setAnchoredPosition(Vec2(0.0f));
  // The pivot holds the label's right edge on the row's right edge, so the negative width is taken
  // off the left. For 320 x 60 that is 72, leaving a label 248 wide that starts 12 past the
  // 60-wide box.
  textRect->setSizeDelta({-size.y * 1.2f, 0.0f});
  text.setAlignment(TextAnchor::MiddleLeft);
  text.setRaycastTarget(true);  // the whole row flips the toggle
  Toggle& t = root.addComponent<Toggle>();
  t.setTargetGraphic(&box);
  // Hides the checkmark at once, since a new toggle starts off.
  t.setGraphic(&check);
  return t;
}

}  // namespace engine
