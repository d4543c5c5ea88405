/*
 * Assembles a playground scene in two steps that share one SandboxParts. The world step creates
 * the camera, light and props and records the sky and the crate; the HUD step then reads both, so
 * it has to run second. Widgets react through listeners that capture Refs by value and test them
 * before use, while SandboxHud polls each frame for what has no event here: the input axes, the
 * back key and the crate's turning.
 */
#include "game/scenes/sandbox_scene.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/touch/touch_builders.h"
#include "engine/physics/collider.h"
#include "engine/platform/platform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/ui_builders.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

const Vec4 kButtonOrange{1.0f, 0.55f, 0.1f, 1.0f};
const Vec4 kPanelDark{0.08f, 0.1f, 0.14f, 0.75f};
const Vec4 kLabelLight{0.95f, 0.95f, 0.95f, 1.0f};

// Formats with two decimals, so 0.5 becomes "0.50". snprintf bounds the write, so a huge value is
// cut to 31 characters instead of overrunning the buffer.
std::string fixed2(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// The HUD's live parts: the input readout, the turning crate, and the back key leaving the sandbox.
// The widgets' own handlers do the rest (they are wired when the scene is built).
class SandboxHud : public engine::Component {
 public:
  Ref<engine::Text> inputText;
  Ref<GameObject> spinner;

  void update() override {
    // Without a platform instance the back key does nothing.
    if (engine::Input::backPressed())
      if (auto* platform = engine::Platform::instance()) platform->quit();
    if (inputText) inputText->setText(inputReadout());
    // Scaling by the frame time keeps the turn at 45 degrees a second whatever the frame rate: a
    // 0.02 s frame adds 0.9 degrees, and a full turn takes 8 seconds.
    if (spinner) spinner->transform().rotate(Vec3(0.0f, 45.0f * engine::Time::deltaTime(), 0.0f));
  }

  // Static, so that buildHud can fill the label with a first reading before the component exists.
  static std::string inputReadout() {
    using engine::Input;
    return "Move " + fixed2(Input::getAxisRaw("Horizontal")) + " " + fixed2(Input::getAxisRaw("Vertical")) +
           "  Look " + fixed2(Input::getAxisRaw("Mouse X")) + " " + fixed2(Input::getAxisRaw("Mouse Y")) +
           "  Fire " + (Input::getButton("Fire1") ? "on" : "off");
  }
};

// What the world step hands to the HUD step.
struct SandboxParts {
  Ref<engine::RenderSettings> sky;
  Ref<GameObject> crate;
};

// A primitive with the collider of its shape (unit sizes, scaled by the transform).
GameObject& prop(const std::string& name, engine::Primitive shape, const Vec3& position, const Vec3& scale,
                 const Vec4& color) {
  GameObject& o = GameObject::create(name);
  o.transform().setLocalPosition(position);
  o.transform().setLocalScale(scale);
  o.addComponent<engine::MeshRenderer>(engine::primitiveMesh(shape), engine::Material::make(color));
  switch (shape) {
    case engine::Primitive::Sphere: o.addComponent<engine::SphereCollider>(); break;
    // Capsule falls through to the cylinder's case, so both shapes collide as capsules with
    // rounded ends.
    case engine::Primitive::Capsule:
    case engine::Primitive::Cylinder: o.addComponent<engine::CapsuleCollider>(); break;
    // The plane gets a thin box instead of a flat collider. The transform scales it too: the
    // floor's scale of 12 by 1 by 12 makes it 120 by 120 and 0.02 thick.
    case engine::Primitive::Plane: o.addComponent<engine::BoxCollider>().size = {10.0f, 0.02f, 10.0f}; break;
    default: o.addComponent<engine::BoxCollider>(); break;
  }
  return o;
}

// Fills in both members of parts, which the HUD step relies on for the fog toggle and the turning
// crate.
void buildWorld(SandboxParts& parts) {
  GameObject& camera = GameObject::create("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setLocalPosition({0.0f, 3.0f, -10.0f});
  camera.transform().setLocalEulerAngles({12.0f, 0.0f, 0.0f});
  camera.addComponent<engine::Camera>();
  camera.addComponent<engine::AudioListener>();

  engine::Environment look;
  // Fog starts off, but its colour and other values are set here because the HUD toggle changes
  // only the mode.
  look.fog = {engine::FogMode::Off, Vec3(0.7f, 0.75f, 0.8f), 8.0f, 60.0f, 0.02f};
  parts.sky = GameObject::create("Sky").addComponent<engine::RenderSettings>(look);

  GameObject& sun = GameObject::create("Sun");
  sun.transform().setLocalEulerAngles({50.0f, -30.0f, 0.0f});
  sun.addComponent<engine::Light>(engine::LightType::Directional).setIntensity(1.1f);

  using engine::Primitive;
  prop("Floor", Primitive::Plane, {0, 0, 0}, {12, 1, 12}, {0.45f, 0.5f, 0.42f, 1});
  // A cube's centre sits at half its height to rest on the floor at y = 0: 0.5 for this crate,
  // 0.75 for the red box of 1.5.
  parts.crate = prop("Crate", Primitive::Cube, {-3, 0.5f, 2}, {1, 1, 1}, {0.6f, 0.42f, 0.22f, 1});
  prop("RedBox", Primitive::Cube, {0, 0.75f, 4}, {1.5f, 1.5f, 1.5f}, {0.85f, 0.15f, 0.12f, 1});
  prop("Pillar", Primitive::Cylinder, {3.5f, 1.5f, 3}, {0.8f, 1.5f, 0.8f}, {0.3f, 0.45f, 0.8f, 1});
  prop("Dummy", Primitive::Capsule, {1.8f, 1, 0.5f}, {1, 1, 1}, {0.85f, 0.8f, 0.7f, 1});
  // Dropped at the start: it falls and comes to rest on the floor.
  prop("Ball", Primitive::Sphere, {-1.5f, 4.0f, -1}, {1, 1, 1}, {0.9f, 0.85f, 0.2f, 1})
      .addComponent<engine::Rigidbody>();
}

// The lookup is dereferenced unchecked, so the component must sit on an object that has a
// RectTransform.
engine::RectTransform& rectOf(engine::Component& c) { return *c.gameObject().getComponent<engine::RectTransform>(); }

// Pins a widget by its top-left corner at an offset from the canvas's top-left corner.
void topLeft(engine::Component& c, Vec2 offset, Vec2 size) { rectOf(c).place({0, 1}, {offset.x, -offset.y}, size); }
// Mirrors topLeft: positive offsets move inwards, here left and down, so {40, 150} is placed at
// {-40, -150} from the top-right corner.
void topRight(engine::Component& c, Vec2 offset, Vec2 size) { rectOf(c).place({1, 1}, {-offset.x, -offset.y}, size); }

// The 900 by 60 box is only a starting size; each caller here places the label again with its own.
engine::Text& label(const std::string& name, engine::Transform& parent, const std::string& text, float size) {
  engine::Text& t = engine::createText(name, parent, text, size, {900, 60});
  t.setColor(kLabelLight);
  return t;
}

engine::Button& orangeButton(const std::string& name, engine::Transform& parent, const std::string& text) {
  engine::Button& b = engine::createButton(name, parent, text);
  b.gameObject().getComponent<engine::UiImage>()->setColor(kButtonOrange);
  return b;
}

void buildButtons(engine::Transform& hud, Ref<engine::Text> status) {
  engine::Button& click = orangeButton("ClickButton", hud, "PRESS");
  topRight(click, {40, 40}, {320, 90});
  // The count lives on the heap because the listener outlives this function, and a lambda's plain
  // captured copy would be const. Copies of the listener share the one count, and the first click
  // shows "Clicked 1".
  auto clicks = std::make_shared<int>(0);
  click.onClick().addListener([status, clicks] {
    if (status) status->setText("Clicked " + std::to_string(++*clicks));
  });

  engine::Button& locked = orangeButton("LockedButton", hud, "LOCKED");
  topRight(locked, {40, 150}, {320, 90});
  locked.setInteractable(false);
  // Wired like the others, so the status label would show it if a press got through the disabled
  // button.
  locked.onClick().addListener([status] {
    if (status) status->setText("Locked pressed");
  });

  engine::Button& hidden = orangeButton("HiddenButton", hud, "HIDDEN");
  topRight(hidden, {40, 260}, {320, 90});
  hidden.onClick().addListener([status] {
    if (status) status->setText("Hidden pressed");
  });
  // Hidden only after it has been placed and wired, so activating the object is enough to bring it
  // into use.
  hidden.gameObject().setActive(false);
}

void buildControls(engine::Transform& hud, Ref<engine::RenderSettings> sky) {
  engine::Slider& slider = engine::createSlider("Slider", hud);
  topLeft(slider, {40, 150}, {400, 40});
  engine::Text& sliderText = label("SliderText", hud, "Slider 0.00", 32);
  topLeft(sliderText, {470, 140}, {400, 60});

  engine::UiImage& barBack = engine::createImage("FillBarBack", hud, {400, 30}, kPanelDark);
  topLeft(barBack, {40, 215}, {400, 30});
  engine::UiImage& bar = engine::createImage("FillBar", barBack.transform(), {400, 30}, {0.2f, 0.85f, 0.3f, 1});
  // Ties the bar to its background's rect, which replaces the size given at creation.
  rectOf(bar).stretchToParent();
  // Starts empty, in step with the "Slider 0.00" text, since the listener updates both only when
  // the value changes.
  bar.setFilled(engine::FillMethod::Horizontal, engine::FillOrigin::Left, 0.0f);

  Ref<engine::Text> sliderRef = sliderText;
  Ref<engine::UiImage> barRef = bar;
  slider.onValueChanged().addListener([sliderRef, barRef](float v) {
    if (sliderRef) sliderRef->setText("Slider " + fixed2(v));
    if (barRef) barRef->setFillAmount(v);
  });

  engine::Toggle& toggle = engine::createToggle("Toggle", hud, "Fog");
  topLeft(toggle, {40, 270}, {320, 60});
  // Sets the state that matches the "Toggle off" text and the fog mode chosen in buildWorld,
  // without raising the change event.
  toggle.setIsOnWithoutNotify(false);
  engine::Text& toggleText = label("ToggleText", hud, "Toggle off", 32);
  topLeft(toggleText, {470, 270}, {400, 60});
  Ref<engine::Text> toggleRef = toggleText;
  toggle.onValueChanged().addListener([toggleRef, sky](bool on) {
    if (toggleRef) toggleRef->setText(on ? "Toggle on" : "Toggle off");
    if (sky) sky->environment().fog.mode = on ? engine::FogMode::Linear : engine::FogMode::Off;
  });
}

// The on-screen controls: stick at the bottom left, look area over the lower right, fire button in
// its corner. The look pad goes first so everything made after it lies on top.
void buildTouchControls(engine::Transform& hud) {
  engine::TouchLookPad& look = engine::createTouchLookPad("LookPad", hud, {900, 650});
  rectOf(look).place({1, 0}, {0, 0}, {900, 650});
  engine::TouchJoystick& stick = engine::createTouchJoystick("Joystick", hud, 300);
  rectOf(stick).place({0, 0}, {60, 60}, {300, 300});
  engine::TouchButton& fire = engine::createTouchButton("FireButton", hud, "Fire1", "FIRE", 200);
  // The button covers 60 to 260 units in from the right and bottom edges, which is wholly inside
  // the 900 by 650 look pad, so it would be covered if it were created first.
  rectOf(fire).place({1, 0}, {-60, 60}, {200, 200});
  fire.gameObject().setTag("FireButton");
}

void buildHud(const SandboxParts& parts) {
  engine::Canvas& canvas = engine::createCanvas("HUD");
  engine::Transform& hud = canvas.transform();
  // Comes before the labels and buttons so that they lie over the look pad wherever they overlap
  // it.
  buildTouchControls(hud);

  topLeft(label("Title", hud, "BREACHLINE SANDBOX", 40), {40, 40}, {900, 60});
  engine::Text& status = label("Label", hud, "Ready", 44);
  status.setAlignment(engine::TextAnchor::MiddleCenter);
  rectOf(status).place({0.5f, 1}, {0, -50}, {800, 70});
  engine::Text& input = label("InputText", hud, SandboxHud::inputReadout(), 28);
  input.setAlignment(engine::TextAnchor::MiddleCenter);
  rectOf(input).place({0.5f, 1}, {0, -120}, {1200, 50});

  buildButtons(hud, status);
  buildControls(hud, parts.sky);

  // The component shares the canvas's object, and update tests both Refs, so an unset one is just
  // skipped.
  SandboxHud& live = canvas.gameObject().addComponent<SandboxHud>();
  live.inputText = input;
  live.spinner = parts.crate;
}

}  // namespace

void buildSandboxScene(engine::SceneBuild& build) {
  // Each step holds its own shared pointer, so the parts stay alive however long after this
  // function returns the steps run.
  auto parts = std::make_shared<SandboxParts>();
  build.step("world", [parts] { buildWorld(*parts); });
  build.step("hud", [parts] { buildHud(*parts); });
}

}  // namespace game
