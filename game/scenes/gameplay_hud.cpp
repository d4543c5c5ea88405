#include "game/scenes/gameplay_hud.h"

#include "engine/input/touch/touch_builders.h"
#include "game/accessibility/captions.h"
#include "game/gameplay/coins_manager.h"
#include "game/gameplay/touch_controls_hider.h"
#include "game/scenes/scene_ui.h"
#include "game/settings/touch_layout_keeper.h"

namespace game {

namespace {

using engine::TextAnchor;
using engine::Transform;
using engine::Vec2;
using engine::Vec4;
using namespace game::ui;

const Vec4 kBarGreen{0.3f, 0.85f, 0.35f, 1.0f};
const Vec4 kBarBack{0.0f, 0.0f, 0.0f, 0.55f};
const Vec4 kBanner{0.6f, 0.05f, 0.05f, 0.8f};
// Dark discs with white captions read on the bright sand of the base and in the night alike.
const Vec4 kTouchDisc{0.05f, 0.06f, 0.08f, 0.45f};
const Vec4 kFireDisc{0.62f, 0.08f, 0.06f, 0.55f};  // the one button the eye finds first
const Vec4 kGrenadeGreen{0.42f, 0.5f, 0.26f, 1.0f};
constexpr float kCaptionLift = 230.0f;  // the subtitles stand over the gun row, clear of every control
constexpr float kCaptionPerDiameter = 0.19f;  // a caption's size over its disc's diameter

/// Centres `c` at `offset` from a corner (or any point) of its parent.
void centreAt(const engine::Component& c, Vec2 point, Vec2 offset, Vec2 size) {
  engine::RectTransform& r = rectOf(c);
  r.setAnchors(point, point);
  r.setPivot(kCentre);
  r.setAnchoredPosition(offset);
  r.setSizeDelta(size);
}

/// A caption over a bold value, in a dark box pinned at a point of the HUD.
engine::Text& counter(Transform& hud, const std::string& boxName, const std::string& caption,
                      const std::string& valueName, Vec2 at, Vec2 offset) {
  engine::UiImage& box = engine::createImage(boxName, hud, {200, 120}, kHudBack);
  pin(box, at, offset, {200, 120});
  pin(label(boxName + "Caption", box.transform(), caption, 28, {200, 40}), kTop, {0, -10}, {200, 40});
  engine::Text& value = label(valueName, box.transform(), "00/00", 50, {200, 60}, TextAnchor::MiddleCenter, true);
  pin(value, kBottom, {0, 10}, {200, 64});
  return value;
}

void buildLabels(GameManager& gm, Transform& hud) {
  engine::UiImage& box = engine::createImage("ModeBox", hud, {470, 120}, kHudBack);
  pin(box, kTopLeft, {24, -24}, {470, 120});
  engine::Text& mode = label("modeTxt", box.transform(), "", 42, {430, 56}, TextAnchor::MiddleLeft, true);
  mode.setColor(kGold);
  pin(mode, kTopLeft, {22, -8}, {430, 56});
  engine::Text& caption = label("LevelCaption", box.transform(), "LEVEL", 34, {130, 50}, TextAnchor::MiddleLeft);
  caption.setColor(kMuted);
  pin(caption, kBottomLeft, {22, 8}, {130, 50});
  engine::Text& level = label("lvlTxt", box.transform(), "", 36, {200, 50}, TextAnchor::MiddleLeft, true);
  pin(level, kBottomLeft, {150, 8}, {200, 50});
  gm.modeTxt = mode;
  gm.lvlTxt = level;

  gm.BodyCountsText = counter(hud, "KillsBox", "KILLS", "BodyCountsText", kTopRight, {-370, -24});
  gm.HeadShotsCountText = counter(hud, "HeadShotsBox", "HEADSHOTS", "HeadShotsCountText", kTopRight, {-150, -24});
}

void buildClock(TimerController& timer, Transform& hud) {
  engine::UiImage& clock = engine::createImage("TimerObject", hud, {340, 130}, kHudBack);
  pin(clock, kTop, {0, -24}, {340, 130});
  clock.gameObject().setActive(false);  // shown when the clock starts
  engine::Text& text = label("TimerText", clock.transform(), "00:00", 64, {340, 80}, TextAnchor::MiddleCenter, true);
  pin(text, kTop, {0, -6}, {340, 80});
  engine::UiImage& back = engine::createImage("TimeBarBack", clock.transform(), {290, 18}, kBarBack);
  pin(back, kBottom, {0, 18}, {290, 18});
  engine::UiImage& bar = engine::createImage("TimeImage", back.transform(), {290, 18}, kBarGreen);
  rectOf(bar).stretchToParent();
  bar.setFilled(engine::FillMethod::Horizontal, engine::FillOrigin::Left, 1.0f);
  timer.TimerObject = clock.gameObject();
  timer.TimerText = text;
  timer.TimeImage = bar.gameObject();
}

void buildBanner(GameManager& gm, Transform& hud) {
  engine::UiImage& banner = engine::createImage("HeadShotObj", hud, {620, 110}, kBanner);
  pin(banner, kTop, {0, -180}, {620, 110});
  banner.setRaycastTarget(false);  // never takes a tap meant for the look area
  engine::Text& text = label("HeadShotText", banner.transform(), "HEADSHOT!", 76, {620, 110},
                             TextAnchor::MiddleCenter, true);
  rectOf(text).stretchToParent();
  banner.gameObject().setActive(false);
  gm.HeadShotObj = banner.gameObject();
}

/// The coin balance under the mode box; it follows "TotalCash", so cash pickups show at once.
void buildCoins(Transform& hud) {
  engine::UiImage& box = engine::createImage("CoinsBox", hud, {260, 64}, kHudBack);
  pin(box, kTopLeft, {24, -156}, {260, 64});
  box.setRaycastTarget(false);
  engine::Text& coins = label("CoinsText", box.transform(), "0", 40, {230, 60}, TextAnchor::MiddleLeft, true);
  coins.setColor(kGold);
  pin(coins, Vec2{0.0f, 0.5f}, {18, 0}, {230, 60});
  box.gameObject().addComponent<CoinsManager>().CoinsText = coins;
}

/// Colours the image at `path` under a widget, when it has one.
void tint(const engine::Component& widget, const char* path, Vec4 colour) {
  Transform* child = widget.transform().find(path);
  auto* image = child ? child->gameObject().getComponent<engine::UiImage>() : nullptr;
  if (image) image->setColor(colour);
}

// The switches at the top right, pinned by that corner.
const Vec2 kPauseOffset{-24, -24}, kPauseSize{120, 120};
// Under the counters, left of the action cluster's column so a bottom inset cannot push them together.
const Vec2 kAutoFireOffset{-240, -168}, kAutoFireSize{330, 120};

void buildSwitches(GameManager& gm, Transform& hud) {
  engine::Ref<GameManager> manager(gm);
  engine::Button& pause = button("PauseBtn", hud, "II", kPauseSize, kGreyButton);
  pin(pause, kTopRight, kPauseOffset, kPauseSize);
  pause.onClick().addListener([manager] {
    if (manager) manager->BtnAction("pause");
  });

  engine::Toggle& autoFire = engine::createToggle("AutoShootToggle", hud, "AUTO FIRE", kAutoFireSize);
  pin(autoFire, kTopRight, kAutoFireOffset, kAutoFireSize);
  if (engine::Text* text = boldCaption(autoFire, "Label")) text->setFontSize(32);
  tint(autoFire, "Background", kTouchDisc);
  tint(autoFire, "Background/Checkmark", kGold);
  autoFire.onValueChanged().addListener([manager](bool on) {
    if (manager) manager->ShootToggle(on);
  });
  gm.AutoShootToggle = autoFire;
}

/// Gives a touch control the HUD's look: a disc of `tone`, a white caption of `captionSize`.
template <class Control>
Control& toned(Control& control, Vec4 tone = kTouchDisc, float captionSize = 0.0f) {
  control.template getComponent<engine::UiImage>()->setColor(tone);
  engine::Text* caption = boldCaption(control, "Text");
  if (caption && captionSize > 0.0f) caption->setFontSize(captionSize);
  return control;
}

/// A round touch button holding the virtual button `button`, centred at `centre` from the
/// bottom-right corner of the HUD, or from the bottom-left one when `centre.x` is positive.
struct RoundButton {
  const char* object;
  const char* button;
  const char* caption;
  Vec2 centre;
  float diameter;
  Vec4 tone = kTouchDisc;
  float captionScale = kCaptionPerDiameter;
  const char* title = nullptr;  // what the layout editor calls it, when not its caption
};

engine::TouchButton& roundButton(Transform& hud, const RoundButton& b) {
  engine::TouchButton& touch = engine::createTouchButton(b.object, hud, b.button, b.caption, b.diameter);
  toned(touch, b.tone, b.diameter * b.captionScale);
  centreAt(touch, b.centre.x > 0 ? kBottomLeft : kBottomRight, b.centre, Vec2(b.diameter));
  return touch;
}

// The right thumb's cluster, in two columns along the edge: fire under the thumb's rest with jump
// above it, crouch, aim and reload beside it, grenade and melee on top. Every control is at least
// 120 across with 16 or more between bounding boxes, and the cluster keeps within 530 of the edge
// so that on a 16:9 screen with a notch inset it still clears the centre third.
const RoundButton kFire{"FireBtn", "Fire1", "FIRE", {-175, 245}, 260, kFireDisc};
const RoundButton kActions[] = {{"JumpBtn", "Jump", "JUMP", {-160, 480}, 150},
                                {"CrouchBtn", "Crouch", "CROUCH", {-425, 105}, 140},
                                {"AimBtn", "Aim", "AIM", {-425, 285}, 150},
                                {"ReloadBtn", "Reload", "RELOAD", {-425, 460}, 140},
                                {"GrenadeBtn", "ThrowGrenade", "GRENADE", {-310, 640}, 130, kTouchDisc, 0.17f},
                                {"MeleeBtn", "Melee", "MELEE", {-110, 680}, 130}};
// The gun panel along the bottom, right of the stick: clear of the gun in view, which stands on
// the right, and of the health bar under the middle.
constexpr float kGunRowY = 145;
constexpr float kArrowScale = 0.42f;
const RoundButton kPreviousGun{"PrevGunBtn", "PreviousGun", "<", {545, kGunRowY}, 130, kTouchDisc, kArrowScale,
                               "PREVIOUS GUN"};
const RoundButton kNextGun{"NextGunBtn", "NextGun", ">", {1015, kGunRowY}, 130, kTouchDisc, kArrowScale, "NEXT GUN"};
const Vec2 kWeaponBoxCentre{780, kGunRowY};
const Vec2 kWeaponBoxSize{280, 130};
const Vec2 kStickCentre{260, 250};
constexpr float kStickDiameter = 340;

ThumbControl thumbControl(const RoundButton& b) {
  return {b.object, b.title ? b.title : b.caption, b.centre.x > 0 ? kBottomLeft : kBottomRight, b.centre,
          Vec2(b.diameter)};
}

/// A switch pinned by the top-right corner, as a fixed control centred from that corner.
ThumbControl topRightSwitch(const char* name, const char* caption, Vec2 offset, Vec2 size) {
  return {name, caption, kTopRight, offset - size * 0.5f, size, true};
}

std::vector<ThumbControl> thumbControlTable() {
  std::vector<ThumbControl> table = {{"MoveJoystick", "MOVE STICK", kBottomLeft, kStickCentre, Vec2(kStickDiameter)},
                                     thumbControl(kFire)};
  for (const RoundButton& b : kActions) table.push_back(thumbControl(b));
  table.push_back(thumbControl(kPreviousGun));
  table.push_back({"WeaponBox", "GUN PANEL", kBottomLeft, kWeaponBoxCentre, kWeaponBoxSize});
  table.push_back(thumbControl(kNextGun));
  table.push_back(topRightSwitch("PauseBtn", "PAUSE", kPauseOffset, kPauseSize));
  table.push_back(topRightSwitch("AutoShootToggle", "AUTO FIRE", kAutoFireOffset, kAutoFireSize));
  return table;
}

/// The ammunition count over a grenade icon and count, between the previous and next gun buttons.
void buildGunPanel(GameplayHudParts& parts, Transform& hud) {
  engine::UiImage& box = engine::createImage("WeaponBox", hud, kWeaponBoxSize, kHudBack);
  centreAt(box, kBottomLeft, kWeaponBoxCentre, kWeaponBoxSize);
  box.setRaycastTarget(false);
  engine::Text& ammo = label("ammotext", box.transform(), "-- / --", 50, {260, 70}, TextAnchor::MiddleCenter, true);
  pin(ammo, kTop, {0, -6}, {260, 70});
  engine::UiImage& icon = engine::createImage("GrenadeIcon", box.transform(), {30, 30}, kGrenadeGreen);
  icon.setSprite(engine::Sprite{engine::touchDiscImage()});
  icon.setRaycastTarget(false);
  pin(icon, kBottomLeft, {26, 14}, {30, 30});
  engine::Text& caption = label("GrenadeCaption", box.transform(), "GRENADES", 26, {140, 40}, TextAnchor::MiddleLeft);
  caption.setColor(kMuted);
  pin(caption, kBottomLeft, {66, 9}, {140, 40});
  engine::Text& count = label("grenadetext", box.transform(), "0", 34, {60, 40}, TextAnchor::MiddleRight, true);
  count.setColor(kGold);
  pin(count, kBottomRight, {-20, 9}, {60, 40});
  for (engine::Text* text : {&ammo, &caption, &count}) text->setRaycastTarget(false);  // swipes pass to the look area
  parts.ammotext = ammo;
  parts.grenadetext = count;
  roundButton(hud, kPreviousGun);
  roundButton(hud, kNextGun);
}

void buildTouchControls(GameplayHudParts& parts, Transform& hud) {
  // The look area goes first, so every control drawn after it takes the taps that land on it.
  engine::TouchLookPad& look = engine::createTouchLookPad("LookPad", hud, {0, 0});
  engine::RectTransform& area = rectOf(look);
  area.setAnchors({0.4f, 0.0f}, {1.0f, 1.0f});
  area.setSizeDelta({0, 0});
  area.setAnchoredPosition({0, 0});

  centreAt(toned(engine::createTouchJoystick("MoveJoystick", hud, kStickDiameter)), kBottomLeft, kStickCentre,
           Vec2(kStickDiameter));
  engine::TouchButton& fire = roundButton(hud, kFire);
  fire.gameObject().setTag("FireButton");
  parts.fireButton = fire.gameObject();
  for (const RoundButton& b : kActions) roundButton(hud, b);
  buildGunPanel(parts, hud);
}

}  // namespace

std::span<const ThumbControl> gameplayThumbControls() {
  static const std::vector<ThumbControl> table = thumbControlTable();
  return table;
}

GameplayHudParts buildGameplayHud(GameManager& manager, TimerController& timer) {
  engine::Canvas& canvas = safeCanvas("HUD");
  canvas.gameObject().setTag("CanvasToChild");  // kill popups are shown on it
  Transform& hud = canvas.transform();
  GameplayHudParts parts;
  buildTouchControls(parts, hud);
  // Every thumb control built so far follows the player's layout (the switches at the top stay).
  hud.gameObject().addComponent<TouchLayoutKeeper>().adopt(hud, gameplayThumbControls());
  buildLabels(manager, hud);
  buildClock(timer, hud);
  buildBanner(manager, hud);
  buildCoins(hud);
  buildSwitches(manager, hud);
  buildCaptionBar(hud, kCaptionLift);
  TouchControlsHider& hider = canvas.gameObject().addComponent<TouchControlsHider>();
  hider.pauseButton = hud.find("PauseBtn")->gameObject().getComponent<engine::Button>();
  hider.menuShowing = [m = engine::Ref<GameManager>(manager)] {
    return m && (m->levelSettled() || TouchControlsHider::levelHeldOrShowing({&m->PausePanel, &m->RevivePanel,
                                                                              &m->unlockguns, &m->LoadingPanel}));
  };
  return parts;
}

}  // namespace game
