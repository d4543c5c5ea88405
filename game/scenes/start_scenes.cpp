// The start-up scenes. Depends on engine/ui, game/core (boot steps, splash, app paths), the
// services (start-up object, advert placements, link settings) and the shared screen look.
#include "game/scenes/start_scenes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/core/app_paths.h"
#include "game/core/boot_steps.h"
#include "game/core/splash.h"
#include "game/scenes/scene_ui.h"
#include "game/services/analytics_setup.h"
#include "game/services/link_settings.h"
#include "game/services/showappopen.h"

namespace game {

namespace {

using engine::TextAnchor;
using engine::Transform;
using namespace game::ui;

// Builds the boot, title and splash screens in code: each scene function registers named steps,
// and its screen step makes a canvas, lays out art and labels, then attaches the component that
// drives the scene. The boot screen shows the emblem alone, while the title screen, the splash and
// its loading panel repeat the whole title art through buildTitleArt. The splash is wired in a set
// order: its component is created first, since the ACCEPT button needs it, and then receives the
// two panels.
const Vec4 kSightRed{0.86f, 0.18f, 0.14f, 1.0f};
const Vec2 kPrivacyWindow{1400, 820};
const Vec2 kPrivacyButton{520, 140};

/// A white ring with soft edges on a transparent square, tinted by the image colour.
std::shared_ptr<const engine::Image> ringPicture() {
  // Drawn on the first call and kept for the rest of the run, so emblems built later share the
  // same pixels.
  static const std::shared_ptr<const engine::Image> kRing = [] {
    constexpr int kSize = 128;
    // In pixels the ring runs from 47.36 to 60.16 out of a half-width of 64. The 3.84 left over
    // leaves room for the soft outer edge, which would otherwise be cut off at the square's sides.
    constexpr float kOuter = 0.47f * kSize, kInner = 0.37f * kSize;
    auto img = engine::Image::make(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // The added 0.5 measures from the pixel's middle, which keeps the ring symmetrical: pixels
        // 63 and 64 both lie half a pixel from the centre line.
        const float r = std::hypot(x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f);
        // The smaller of the two distances tells how far the pixel lies inside the nearer edge,
        // and adding 0.5 turns that into a ramp one pixel wide. At r = 60.16 coverage is 0.5, at
        // 60.66 it reaches 0, and at 54 the sum of 6.66 is clamped to 1.
        const float coverage = std::clamp(std::min(kOuter - r, r - kInner) + 0.5f, 0.0f, 1.0f);
        uint8_t* px = &img->rgba[(static_cast<size_t>(y) * kSize + x) * 4];
        // The colour stays white even where alpha is 0, so the tint alone decides the ring's
        // colour and a blended edge picks up no dark fringe.
        px[0] = px[1] = px[2] = 255;
        px[3] = static_cast<uint8_t>(255 * coverage);
      }
    return std::shared_ptr<const engine::Image>(std::move(img));
  }();
  return kRing;
}

void buildEmblem(Transform& parent, Vec2 centre) {
  constexpr float kRingSize = 250, kTick = 70, kTickWidth = 14;
  engine::UiImage& ring = engine::createImage("EmblemRing", parent, Vec2(kRingSize), kGold);
  ring.setSprite({ringPicture()});
  pin(ring, kCentre, centre, Vec2(kRingSize));
  // The sight's four ticks reach in from the ring towards the centre.
  const float reach = kRingSize / 2 - kTick / 2;
  // With reach = 125 - 35 = 90, each tick covers 55 to 125 from the centre. The ring's band,
  // scaled to 250, covers 92.5 to 117.5, so the ticks cross it and end 7.5 beyond it.
  const Vec2 ticks[] = {{0, reach}, {0, -reach}, {reach, 0}, {-reach, 0}};
  for (const Vec2 at : ticks) {
    // The exact comparison with 0 holds because the offsets above are literal zeros: ticks above
    // and below the centre stand upright, the other two lie flat.
    const Vec2 size = at.x == 0 ? Vec2{kTickWidth, kTick} : Vec2{kTick, kTickWidth};
    pin(engine::createImage("EmblemTick", parent, size, kGold), kCentre, centre + at, size);
  }
  pin(engine::createImage("EmblemDot", parent, Vec2(26), kSightRed), kCentre, centre, Vec2(26));
}

/// A full-screen canvas with the dark backdrop; what it holds keeps to the safe area.
Transform& startCanvas(const std::string& name) {
  engine::Canvas& canvas = safeCanvas(name);
  // Created before the caller adds its content, so it is drawn behind it.
  backdrop("Backdrop", canvas.transform(), kStartBackdrop);
  return canvas.transform();
}

void buildBootScreen() {
  Transform& t = startCanvas("BootCanvas");
  buildEmblem(t, {0, 80});
  engine::Text& maker = label("MakerText", t, "BREACHLINE GAMES", 56, {1200, 80}, TextAnchor::MiddleCenter, true);
  pin(maker, kCentre, {0, -120}, {1200, 80});
  engine::GameObject::create("Boot").addComponent<LoadLevel>();
}

void buildStartGameScreen() {
  Transform& t = startCanvas("StartGameCanvas");
  buildTitleArt(t, {0, 60});
  engine::Text& hint = label("StartGameText", t, "PREPARING YOUR SQUAD...", 44, {1200, 70});
  hint.setColor(kMuted);
  pin(hint, kBottom, {0, 110}, {1200, 70});
  engine::GameObject::create("StartGame").addComponent<StartGameTo>();
}

// Needs a live Splash for the ACCEPT button, and returns the panel so that the caller can hand it
// to that same Splash.
engine::GameObject& buildPrivacyPanel(Transform& canvas, Splash& splash) {
  engine::GameObject& p = panel("PrivacypolicyPanel", canvas, {0, 0, 0, 0.75f});
  Transform& w = window("PrivacyWindow", p.transform(), kPrivacyWindow).transform();
  engine::Text& title = label("PrivacyTitle", w, "PRIVACY POLICY", 72, {1200, 100}, TextAnchor::MiddleCenter, true);
  pin(title, kTop, {0, -50}, {1200, 100});
  engine::Text& body = label("PrivacyText", w,
                             "Breachline shows adverts and counts how the game is played, to keep it free and make "
                             "it better. Nothing you type is sent anywhere. Please read and accept our privacy "
                             "policy to play.",
                             42, {1200, 260});
  // The text is one string without line breaks, so it relies on wrapping to stay within its 1200
  // width.
  body.setWrap(true);
  pin(body, kTop, {0, -180}, {1200, 260});
  // Read once while the panel is built, so the label and the READ POLICY button use the same
  // address.
  const std::string address = loadLinkSettings(appPaths().dataDir).links.privacyPolicy;
  engine::Text& link = label("PrivacyAddress", w, address, 32, {1200, 50});
  link.setColor(kMuted);
  pin(link, kTop, {0, -460}, {1200, 50});
  engine::Button& read = button("PrivacyPolicyBtn", w, "READ POLICY", kPrivacyButton, kBlueButton);
  pin(read, kBottom, {-300, 60}, kPrivacyButton);
  // The address is captured by copy because the local string is gone by the time the button is
  // tapped.
  read.onClick().addListener([address] { openWebAddress(address); });
  engine::Button& accept = button("PrivacyAcceptBtn", w, "ACCEPT", kPrivacyButton, kGreenButton);
  pin(accept, kBottom, {300, 60}, kPrivacyButton);
  // The listener holds a Ref and tests it at the tap, so a tap after the Splash has gone does
  // nothing.
  accept.onClick().addListener([s = engine::Ref<Splash>(splash)] {
    if (s) s->OK();
  });
  return p;
}

engine::GameObject& buildSplashLoading(Transform& canvas) {
  // The backdrop is fully opaque and hides the splash's own art, which is why the title art is
  // built again on this panel.
  engine::GameObject& screen = panel("LoadingScreen", canvas, kStartBackdrop);
  buildTitleArt(screen.transform(), {0, 60});
  engine::Text& line = label("LoadingText", screen.transform(), "LOADING...", 48, {900, 70},
                             TextAnchor::MiddleCenter, true);
  pin(line, kBottom, {0, 110}, {900, 70});
  screen.addComponent<showappopen>();  // asks each time the screen shows, once it is active
  return screen;
}

void buildSplashScreen() {
  Transform& t = startCanvas("SplashCanvas");
  buildTitleArt(t, {0, 60});
  Splash& splash = engine::GameObject::create("Splash").addComponent<Splash>();
  splash.PrivacypolicyPanel = buildPrivacyPanel(t, splash);
  splash.LoadingScreen = buildSplashLoading(t);
}

}  // namespace

// The parts keep fixed distances from `offset`. With {0, 60} the emblem's centre is at 230 and the
// title's at 10, so the ring's lower edge (230 - 125) and the top of the title's box (10 + 95)
// meet at 105; enlarging either one makes them overlap.
void buildTitleArt(Transform& parent, Vec2 offset) {
  buildEmblem(parent, offset + Vec2{0, 170});
  engine::Text& title = label("TitleText", parent, "BREACHLINE", 160, {1600, 190}, TextAnchor::MiddleCenter, true);
  pin(title, kCentre, offset + Vec2{0, -50}, {1600, 190});
  pin(engine::createImage("TitleBar", parent, {720, 10}, kSightRed), kCentre, offset + Vec2{0, -150}, {720, 10});
  engine::Text& line = label("TaglineText", parent, "BREACH.  CLEAR.  HOLD THE LINE.", 40, {1400, 60});
  line.setColor(kMuted);
  pin(line, kCentre, offset + Vec2{0, -200}, {1400, 60});
}

void buildBootScene(engine::SceneBuild& build) {
  build.step("services", [] { createServicesStartup(false); });
  build.step("screen", buildBootScreen);
}

void buildStartGameScene(engine::SceneBuild& build) { build.step("screen", buildStartGameScreen); }

void buildSplashScene(engine::SceneBuild& build) { build.step("screen", buildSplashScreen); }

}  // namespace game
