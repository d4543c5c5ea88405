/*
 * Assembles touch controls from UI images: the image made first supplies the graphic and the rect,
 * and the control component is then added to that image's game object. The round controls share
 * one disc texture and differ in size and colour. Callers get a reference to the component and
 * reach the object through it.
 */
#include "engine/input/touch/touch_builders.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/ui_builders.h"

namespace engine {
namespace {

const Vec4 kBaseColour{1.0f, 1.0f, 1.0f, 0.25f};
const Vec4 kKnobColour{1.0f, 1.0f, 1.0f, 0.55f};
const Vec4 kButtonColour{1.0f, 1.0f, 1.0f, 0.35f};
constexpr float kKnobFraction = 0.45f;  // knob diameter over the base's

std::shared_ptr<Image> makeDisc(int size) {
  auto img = Image::make(size, size);
  const float r = 0.5f * static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distances run from pixel centres, hence the half. At size 128 the radius is 64, so a
      // centre 63.5 away gets alpha 0.5 and one 64 or more away gets 0.
      const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
      const float alpha = std::clamp(r - d, 0.0f, 1.0f);  // one pixel of soft edge
      uint8_t* px = &img->rgba[(static_cast<size_t>(y) * size + x) * 4];
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
    }
  return img;
}

UiImage& disc(std::string name, Transform& parent, float diameter, Vec4 colour) {
  UiImage& img = createImage(std::move(name), parent, Vec2(diameter), colour);
  img.setSprite(Sprite{touchDiscImage()});
  return img;
}

}  // namespace

std::shared_ptr<const Image> touchDiscImage() {
  // Built once, on the first call, and shared by every later one.
  static const std::shared_ptr<const Image> kDisc = makeDisc(128);
  return kDisc;
}

TouchJoystick& createTouchJoystick(std::string name, Transform& parent, float diameter) {
  UiImage& base = disc(std::move(name), parent, diameter, kBaseColour);
  UiImage& knob = disc("Knob", base.transform(), diameter * kKnobFraction, kKnobColour);
  knob.setRaycastTarget(false);  // fingers land on the base, wherever the knob is
  TouchJoystick& stick = base.gameObject().addComponent<TouchJoystick>();
  stick.setKnob(knob.getComponent<RectTransform>());
  return stick;
}

TouchLookPad& createTouchLookPad(std::string name, Transform& parent, Vec2 size) {
  // Alpha 0 keeps the area unseen while the image still gives the pad a graphic for fingers to
  // hit.
  UiImage& area = createImage(std::move(name), parent, size, Vec4(0.0f));
  return area.gameObject().addComponent<TouchLookPad>();
}

TouchButton& createTouchButton(std::string name, Transform& parent, std::string buttonName, std::string label,
                               float diameter) {
  UiImage& face = disc(std::move(name), parent, diameter, kButtonColour);
  if (!label.empty()) {
    // The text size follows the disc: a diameter of 160 gives 40.
    Text& t = createText("Text", face.transform(), std::move(label), diameter * 0.25f, Vec2(diameter));
    t.setAlignment(TextAnchor::MiddleCenter);
  }
  return face.gameObject().addComponent<TouchButton>(std::move(buttonName));
}

}  // namespace engine
