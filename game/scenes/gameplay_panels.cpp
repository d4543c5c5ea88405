#include "game/scenes/gameplay_panels.h"

#include <functional>
#include <string>

#include "engine/input/touch/touch_builders.h"
#include "game/core/load_main_menu.h"
#include "game/core/loading_level_controller.h"
#include "game/gameplay/countdown_script.h"
#include "game/gameplay/reward_intersitial_ad_controller.h"
#include "game/gameplay/reward_manager.h"
#include "game/gameplay/rewared_ads_events.h"
#include "game/player/gun_roster.h"
#include "game/player/unlockgun.h"
#include "game/scenes/loading_screen_ui.h"
#include "game/scenes/scene_ui.h"
#include "game/settings/options_page.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace game::ui;

constexpr int kCanvasPanels = 10;    // over the HUD
constexpr int kCanvasOverlays = 20;  // over the panels
const Vec4 kGunMetal{0.5f, 0.53f, 0.58f, 1.0f};  // light enough to read on the dark window
const Vec4 kGunWood{0.45f, 0.3f, 0.18f, 1.0f};
const Vec2 kButton{300, 110};

/// Everything a panel needs to wire its buttons: the level controller (empty once it is gone).
struct Wiring {
  Ref<GameManager> manager;

  /// A tap on `b` runs `action` on the level controller.
  void bind(engine::Button& b, std::function<void(GameManager&)> action) const {
    b.onClick().addListener([m = manager, action] {
      if (m) action(*m);
    });
  }
  /// A tap on `b` sends `command` through BtnAction (which plays the click).
  void command(engine::Button& b, std::string command) const {
    bind(b, [command](GameManager& m) { m.BtnAction(command); });
  }
};

/// Places `c` at `offset` from the centre of its parent.
void at(const engine::Component& c, Vec2 offset, Vec2 size) { pin(c, kCentre, offset, size); }

Text& title(Transform& panel, const std::string& text, float y, Vec4 colour = kGold) {
  Text& t = label("Title", panel, text, 76, {1200, 100}, TextAnchor::MiddleCenter, true);
  t.setColor(colour);
  at(t, {0, y}, {1200, 100});
  return t;
}

/// "LEVEL" and the number, centred as one line at height y; returns the number label.
Text& levelLine(Transform& panel, const std::string& numberName, float y) {
  Text& caption = label("LevelCaption", panel, "LEVEL", 40, {200, 60}, TextAnchor::MiddleRight);
  caption.setColor(kMuted);
  at(caption, {-95, y}, {200, 60});
  Text& number = label(numberName, panel, "", 44, {200, 60}, TextAnchor::MiddleLeft, true);
  at(number, {120, y}, {200, 60});
  return number;
}

/// A muted caption over a bold value, centred at (x, y); returns the value label.
Text& stat(Transform& panel, const std::string& caption, const std::string& valueName, Vec2 centre) {
  Text& c = label(valueName + "Caption", panel, caption, 32, {340, 44});
  c.setColor(kMuted);
  at(c, centre + Vec2(0, 34), {340, 44});
  Text& v = label(valueName, panel, "0", 56, {340, 70}, TextAnchor::MiddleCenter, true);
  at(v, centre - Vec2(0, 24), {340, 70});
  return v;
}

engine::Button& panelButton(Transform& panel, const std::string& name, const std::string& caption, Vec2 centre,
                            Vec4 colour, Vec2 size = kButton) {
  engine::Button& b = button(name, panel, caption, size, colour);
  at(b, centre, size);
  return b;
}

/// A button that plays a rewarded advert and pays reward `rewardId` when it was watched. Both ways
/// the ad service pays (its reward action, or the latest reward manager) end in this button's
/// RewardManager, so the reward and its analytics event are the same whichever network served.
engine::Button& rewardButton(Transform& panel, const Wiring& w, const std::string& name, const std::string& caption,
                             Vec2 centre, int rewardId, Vec2 size = kButton) {
  engine::Button& b = panelButton(panel, name, caption, centre, kBlueButton, size);
  auto& reward = b.gameObject().addComponent<RewardManager>();
  reward._ID = rewardId;
  auto& ads = b.gameObject().addComponent<RewaredAdsEvents>();
  ads.onRewardedAdsDisplayed.push_back([pay = Ref<RewardManager>(reward)] {
    if (pay) pay->OnEndRewardedAds();
  });
  w.bind(b, [events = Ref<RewaredAdsEvents>(ads)](GameManager& m) {
    m.ClickEffect();
    if (events) events->ShowRewaredAd();
  });
  return b;
}

void buildPause(GameManager& gm, const Wiring& w, Transform& canvas) {
  GameObject& p = panel("PausePanel", canvas);
  Transform& t = p.transform();
  window("Window", t, {760, 900});
  title(t, "PAUSED", 250);
  gm.LevelNumber.push_back(levelLine(t, "PauseLevelNo", 160));
  w.command(panelButton(t, "ResumeBtn", "RESUME", {0, 40}, kGreenButton, {460, 110}), "resume");
  w.command(panelButton(t, "PauseRestartBtn", "RESTART", {0, -100}, kOrangeButton, {460, 110}), "restart");
  w.bind(panelButton(t, "PauseHomeBtn", "HOME", {0, -240}, kGreyButton, {460, 110}), [](GameManager& m) {
    m.PauseHomeInterstitial();
    m.BtnAction("home");
  });
  buildOptionsSheet(canvas, "Pause", panelButton(t, "PauseOptionsBtn", "OPTIONS", {0, -380}, kBlueButton, {460, 120}));
  gm.PausePanel = p;
}

void buildStars(GameManager& gm, Transform& t) {
  const char* captions[3] = {"MISSION", "HEADSHOTS", "TIME"};
  for (int i = 0; i < 3; ++i) {
    const float x = -320.0f + 320.0f * static_cast<float>(i);
    engine::UiImage& star = engine::createImage("Star" + std::to_string(i), t, {140, 140}, kGold);
    star.setSprite(engine::Sprite{starPicture()});
    at(star, {x, 50}, {140, 140});
    Text& caption = label("StarCaption" + std::to_string(i), t, captions[i], 28, {300, 40});
    caption.setColor(kMuted);
    at(caption, {x, -45}, {300, 40});
    Text& reward = label("RewardTexts" + std::to_string(i), t, "0", 46, {300, 60}, TextAnchor::MiddleCenter, true);
    at(reward, {x, -95}, {300, 60});
    gm.RewardTexts[static_cast<size_t>(i)] = reward;
  }
}

/// "CAPTION value" as one line centred at height y; returns the value.
Text& totalLine(Transform& t, const std::string& caption, const std::string& valueName, float y) {
  Text& c = label(valueName + "Caption", t, caption, 38, {420, 60}, TextAnchor::MiddleRight);
  c.setColor(kMuted);
  at(c, {-215, y}, {420, 60});
  Text& v = label(valueName, t, "0", 50, {400, 60}, TextAnchor::MiddleLeft, true);
  v.setColor(kGold);
  at(v, {225, y}, {400, 60});
  return v;
}

void buildComplete(GameManager& gm, const Wiring& w, Transform& canvas) {
  GameObject& p = panel("MissionCompPanel", canvas);
  Transform& t = p.transform();
  window("Window", t, {1340, 960});
  title(t, "MISSION COMPLETE", 400);
  gm.LevelNoShow = levelLine(t, "LevelNoShow", 318);
  gm.Kills = stat(t, "KILLS", "Kills", {-380, 215});
  gm.HeadShotShow = stat(t, "HEADSHOTS", "HeadShotShow", {0, 215});
  gm.Total = stat(t, "TOTAL", "Total", {380, 215});
  buildStars(gm, t);
  gm.TotalReward = totalLine(t, "STAR BONUS", "TotalReward", -175);
  gm.EarnedCoins = totalLine(t, "COINS EARNED", "EarnedCoins", -245);
  w.command(panelButton(t, "CompHomeBtn", "HOME", {-470, -380}, kGreyButton, {250, 110}), "homeClearPanel");
  w.command(panelButton(t, "CompRetryBtn", "RETRY", {-195, -380}, kOrangeButton, {250, 110}), "clearlevelrestart");
  gm._2xBtn = rewardButton(t, w, "_2xBtn", "2X COINS", {120, -380}, 3, {330, 110});
  const auto next = [](GameManager& m) {
    m.WinNextRC();
    m.BtnAction("next");
  };
  w.bind(panelButton(t, "NextBtn", "NEXT", {455, -380}, kGreenButton, {290, 110}), next);
  // After a mode's last level NewNext shows over NEXT: the same way on, which then leads to the menu
  // where the next mode opens; LoadMainMenu shows it and records the mode as finished.
  engine::Button& newNext = panelButton(t, "NewNext", "MAIN MENU", {455, -380}, kGreenButton, {290, 110});
  w.bind(newNext, next);
  newNext.gameObject().setActive(false);
  p.addComponent<LoadMainMenu>().NewNext = newNext.gameObject();
  gm.MissionCompPanel = p;
}

void buildFail(GameManager& gm, const Wiring& w, Transform& canvas) {
  GameObject& p = panel("MissionFailPanel", canvas);
  Transform& t = p.transform();
  window("Window", t, {960, 540});
  title(t, "MISSION FAILED", 160, {1.0f, 0.35f, 0.3f, 1.0f});
  Text& level = levelLine(t, "FailLevelNoShow", 60);
  gm.FailLevelNoShow = level;
  gm.LevelNumber.push_back(level);
  w.bind(panelButton(t, "FailHomeBtn", "HOME", {-190, -130}, kGreyButton), [](GameManager& m) {
    m.FailHomeInterstitial();
    m.BtnAction("home");
  });
  w.bind(panelButton(t, "FailRetryBtn", "RETRY", {190, -130}, kOrangeButton), [](GameManager& m) {
    m.FailretryInterstitial();
    m.BtnAction("restart");
  });
  gm.MissionFailPanel = p;
}

void buildRevive(GameManager& gm, const Wiring& w, Transform& canvas) {
  GameObject& p = panel("RevivePanel", canvas);
  p.addComponent<RewardIntersitialAdController>();
  Transform& t = p.transform();
  window("Window", t, {980, 680});
  title(t, "SECOND CHANCE", 240);
  Text& offer = label("OfferText", t, "An advert gives you +60 s on the clock and full health", 36, {820, 100});
  offer.setWrap(true);
  at(offer, {0, 130}, {820, 100});
  engine::UiImage& ring = engine::createImage("CountdownRing", t, {200, 200}, kOrangeButton);
  ring.setSprite(engine::Sprite{engine::touchDiscImage()});
  at(ring, {0, -40}, {200, 200});
  Text& count = label("Countdown", t, "6", 120, {200, 200}, TextAnchor::MiddleCenter, true);
  at(count, {0, -40}, {200, 200});
  count.gameObject().addComponent<CountdownScript>().countdownText = count;
  w.bind(panelButton(t, "ReviveCloseBtn", "NO THANKS", {0, -240}, kGreyButton, {360, 100}), [](GameManager& m) {
    m.ClickEffect();
    m.CloseRevivePanel();
  });
  gm.RevivePanel = p;
}

/// How a gun's side view is drawn from boxes, by its model: barrel length, stock, magazine, scope,
/// the shotgun's pump, and a second gun behind for the akimbo pair.
struct GunShape {
  float body = 260, barrel = 200, stock = 130, magazine = 100, scope = 0, pump = 0;
  bool woodStock = false, pair = false;
};

GunShape gunShape(const std::string& model) {
  if (model == "pistol") return {.body = 170, .barrel = 50, .stock = 0, .magazine = 0};
  if (model == "akimbo") return {.body = 170, .barrel = 50, .stock = 0, .magazine = 0, .pair = true};
  if (model == "shotgun") return {.barrel = 300, .magazine = 0, .pump = 120, .woodStock = true};
  if (model == "sniper") return {.barrel = 320, .magazine = 60, .scope = 180, .woodStock = true};
  if (model == "machinegun") return {.body = 300, .barrel = 240, .magazine = 130};
  if (model == "minigun") return {.body = 220, .barrel = 280, .stock = 0, .magazine = 0, .pump = 200};
  if (model == "rpg") return {.body = 480, .barrel = 0, .stock = 0, .magazine = 0, .scope = 90};
  return {};  // a rifle
}

struct Piece {
  const char* name;
  Vec2 centre, size;
  Vec4 colour;
};

/// Draws the gun's pieces moved by `shift`, their colours times `shade` (a gun further back is darker).
void drawPieces(Transform& parent, const GunShape& g, Vec2 shift, float shade = 1.0f) {
  const float front = g.body / 2;
  const Piece pieces[] = {
      {"Body", {0, 0}, {g.body, 70}, kGunMetal},
      {"Barrel", {front + g.barrel / 2, 12}, {g.barrel, 22}, kGunMetal},
      {"Pump", {front + g.pump / 2, -22}, {g.pump, 26}, g.woodStock ? kGunWood : kGunMetal},
      {"Stock", {-front - g.stock / 2 + 10, -10}, {g.stock, 60}, g.woodStock ? kGunWood : kGunMetal},
      {"Grip", {-front + 70, -70}, {40, 80}, g.stock > 0 ? kGunMetal : kGunWood},
      {"Magazine", {front - 80, -30 - g.magazine / 2}, {50, g.magazine}, kGunMetal},
      {"Scope", {0, 58}, {g.scope, 34}, kGunMetal}};
  for (const Piece& piece : pieces) {
    if (piece.size.x <= 0 || piece.size.y <= 0) continue;
    const Vec4 colour{Vec3(piece.colour) * shade, piece.colour.a};
    at(engine::createImage(piece.name, parent, piece.size, colour), piece.centre + shift, piece.size);
  }
}

/// A side view of the gun of `model`; the akimbo pair is two pistols, one behind the other.
void gunPicture(Transform& parent, const std::string& model) {
  const GunShape shape = gunShape(model);
  if (shape.pair) drawPieces(engine::createRect("Second", parent, {0, 0}).transform(), shape, {150, 70}, 0.6f);
  drawPieces(parent, shape, {0, 0});
}

/// One display per gun of the offer, named and drawn after the roster's gun: guns 1 to 3 are the
/// ones offered after levels 1 to 3.
void buildOfferedGuns(unlockgun& offer, Transform& window, const GunRoster& roster) {
  constexpr size_t kOfferedGuns = 3;
  for (size_t gun = 1; gun <= kOfferedGuns && gun < roster.guns.size(); ++gun) {
    const GunStats& stats = roster.guns[gun];
    engine::RectTransform& display = engine::createRect("Gun" + std::to_string(gun), window, {900, 320});
    at(display, {-60, 40}, {900, 320});
    gunPicture(display.transform(), stats.model);
    at(label("GunName", display.transform(), stats.name, 44, {700, 60}, TextAnchor::MiddleCenter, true),
       {60, -150}, {700, 60});
    offer.guns.emplace_back(display.gameObject());
  }
}

void buildGunOffer(GameManager& gm, const Wiring& w, Transform& canvas, const GunRoster& roster) {
  GameObject& p = panel("unlockguns", canvas);
  Transform& t = p.transform();
  window("Window", t, {1100, 760});
  title(t, "NEW GUN", 280);
  auto& offer = p.addComponent<unlockgun>();
  buildOfferedGuns(offer, t, roster);
  engine::Button& claim = panelButton(t, "ClaimGunBtn", "CLAIM", {190, -270}, kGreenButton, {340, 110});
  w.bind(claim, [](GameManager& m) {
    m.ClickEffect();
    m.ClaimGun();
  });
  engine::Button& video = rewardButton(t, w, "GunVideoBtn", "WATCH AD", {190, -270}, 4, {340, 110});
  video.gameObject().setActive(false);  // shown instead of claim after the second level
  // Without this a player who will not watch the advert could not leave the offer.
  w.bind(panelButton(t, "GunSkipBtn", "NO THANKS", {-190, -270}, kGreyButton, {340, 110}), [](GameManager& m) {
    m.ClickEffect();
    if (m.unlockguns) m.unlockguns->setActive(false);
    if (m.MissionCompPanel) m.MissionCompPanel->setActive(true);
  });
  offer.claimbtn = claim.gameObject();
  offer.videobtn = video.gameObject();
  gm.unlockguns = p;
}

/// A full-screen loading overlay with a title and a line under it.
GameObject& loadingOverlay(const std::string& name, Transform& canvas, const std::string& line) {
  GameObject& p = panel(name, canvas, {0.03f, 0.04f, 0.06f, 0.96f});
  Transform& t = p.transform();
  at(label("Title", t, "LOADING...", 80, {1000, 110}, TextAnchor::MiddleCenter, true), {0, 60}, {1000, 110});
  Text& hint = label("Hint", t, line, 36, {1400, 60});
  hint.setColor(kMuted);
  at(hint, {0, -40}, {1400, 60});
  return p;
}

void buildOverlays(GameManager& gm) {
  engine::Canvas& overlays = engine::createCanvas("Overlays", kCanvasOverlays);
  Transform& t = overlays.transform();
  gm.loadingForNext = loadingOverlay("loadingForNext", t, "Get ready, soldier");
  // The Next sequence shows the loading screen's image, and its controller then loads the level.
  // Held by the level controller too, it takes that field's name, as every such object here does.
  GameObject& image = *buildLevelLoadingScreen(t).getComponent<LoadingLevelController>()->LoadingImage;
  image.setName("LoadingPanel");
  gm.LoadingPanel = image;
}

}  // namespace

void buildGameplayPanels(GameManager& manager, const GunRoster& roster) {
  const Wiring wiring{Ref<GameManager>(manager)};
  engine::Canvas& panels = engine::createCanvas("Panels", kCanvasPanels);
  Transform& t = panels.transform();
  buildPause(manager, wiring, t);
  buildComplete(manager, wiring, t);
  buildFail(manager, wiring, t);
  buildRevive(manager, wiring, t);
  buildGunOffer(manager, wiring, t, roster);
  buildOverlays(manager);
}

}  // namespace game
