/*
 * Builds the advert screens from engine UI parts and runs the full-screen countdown. Opening one
 * stores the plan and callbacks, builds the widgets, reports it as presented and runs a first
 * update. From then on each update compares real time with the start, ends the countdown when it
 * is due and may close the advert by itself. The close button and the timed close share one path,
 * which reports the dismissal once. The banner has no countdown; a component on its canvas
 * reserves and releases its strip.
 */
#include "game/services/house_ads_screen.h"

#include <cmath>

#include "engine/ui/safe_area.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec4;

const Vec4 kBackdrop{0.05f, 0.06f, 0.08f, 1.0f};
const Vec4 kAccent{0.95f, 0.62f, 0.12f, 1.0f};
const Vec4 kLight{0.94f, 0.94f, 0.94f, 1.0f};
const Vec4 kBannerColour{0.12f, 0.14f, 0.18f, 1.0f};
constexpr float kBannerHeight = 110.0f;

// The result of the lookup is dereferenced unchecked, so the component's object must have a
// RectTransform.
engine::RectTransform& rectOf(engine::Component& c) { return *c.gameObject().getComponent<engine::RectTransform>(); }

engine::Text& label(const char* name, engine::Transform& parent, std::string text, float size, Vec2 box,
                    engine::TextAnchor align) {
  engine::Text& t = engine::createText(name, parent, std::move(text), size, box);
  t.setColor(kLight);
  t.setAlignment(align);
  return t;
}

/// A root canvas kept across loads, filling the screen.
engine::Canvas& keptCanvas(const char* name, int sortOrder) {
  engine::Canvas& canvas = engine::createCanvas(name, sortOrder);
  engine::GameObject::dontDestroyOnLoad(canvas.gameObject());
  return canvas;
}

/// Holds the banner's strip in the UI for as long as the banner is up, so the screens' safe area
/// keeps clear of it. The banner canvas follows the screen height, so its strip is a fixed share of it.
class BannerStrip : public engine::Component {
 public:
  void onEnable() override {
    engine::SafeAreaInsets strips;
    // The strip is given as a share of the height: with a reference height of 1100, the 110 units
    // of the banner become 0.1.
    strips.top = {kBannerHeight / gameObject().getComponent<engine::Canvas>()->referenceResolution().y, true};
    if (engine::UiSystem* ui = gameObject().engine().system<engine::UiSystem>()) ui->reserveStrips(*this, strips);
  }
  // Pairs with the reservation in `onEnable`; without it the screens would go on leaving room for
  // a banner that is gone.
  void onDisable() override {
    if (engine::UiSystem* ui = gameObject().engine().system<engine::UiSystem>()) ui->releaseStrips(*this);
  }
};

}  // namespace

HouseAdScreen& HouseAdScreen::open(HouseAdPlan plan, AdShowCallbacks callbacks) {
  engine::Canvas& canvas = keptCanvas(kHouseAdName, kHouseAdSortOrder);
  HouseAdScreen& screen = canvas.gameObject().addComponent<HouseAdScreen>();
  // The plan and callbacks must be in place before `build`, which takes the texts and the button's
  // starting state from the plan. The start time must be set before the first `update`.
  screen.plan_ = std::move(plan);
  screen.callbacks_ = std::move(callbacks);
  screen.startedAt_ = screen.now();
  screen.build();
  if (screen.callbacks_.presented) screen.callbacks_.presented();
  screen.update();  // the first countdown figure, before the first frame draws it
  return screen;
}

void HouseAdScreen::build() {
  engine::Transform& root = transform();
  // The backdrop takes every tap, so nothing of the game below reacts while the advert is up.
  rectOf(engine::createImage("Backdrop", root, Vec2(0.0f), kBackdrop)).stretchToParent();
  rectOf(label("Badge", root, "AD", 36.0f, {120.0f, 60.0f}, engine::TextAnchor::MiddleLeft))
      .place({0.0f, 1.0f}, {40.0f, -30.0f}, {120.0f, 60.0f});
  engine::Text& title = label("Headline", root, plan_.creative.title, 110.0f, {1700.0f, 160.0f},
                              engine::TextAnchor::MiddleCenter);
  title.setColor(kAccent);
  rectOf(title).setAnchoredPosition({0.0f, 120.0f});
  engine::Text& body = label("Body", root, plan_.creative.body, 52.0f, {1400.0f, 220.0f}, engine::TextAnchor::UpperCenter);
  rectOf(body).setAnchoredPosition({0.0f, -90.0f});

  countdown_ = label(kHouseAdCountdownName, root, "", 48.0f, {520.0f, 100.0f}, engine::TextAnchor::MiddleRight);
  rectOf(*countdown_).place({1.0f, 1.0f}, {-300.0f, -40.0f}, {520.0f, 100.0f});

  progress_ = engine::createImage("Progress", root, Vec2(0.0f), kAccent);
  progress_->setFilled(engine::FillMethod::Horizontal, engine::FillOrigin::Left, 0.0f);
  engine::RectTransform& bar = rectOf(*progress_);
  // Both anchors lie on the bottom edge and span its full width, so a width delta of 0 makes the
  // bar follow the canvas while its height stays at 16.
  bar.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  bar.setPivot({0.5f, 0.0f});
  bar.setSizeDelta({0.0f, 16.0f});

  close_ = engine::createButton(kHouseAdCloseName, root, plan_.rewarded() ? "SKIP" : "CLOSE", {220.0f, 100.0f});
  rectOf(*close_).place({1.0f, 1.0f}, {-40.0f, -40.0f}, {220.0f, 100.0f});
  closeLabel_ = close_->gameObject().transform().find("Text")->gameObject().getComponent<engine::Text>();
  // The listener holds a checked reference, so a click that comes after the screen is gone does
  // nothing.
  engine::Ref<HouseAdScreen> self(this);
  close_->onClick().addListener([self] {
    if (self) self->close();
  });
  // Formats without a reward start with the button hidden, and `finish` brings it up.
  close_->gameObject().setActive(plan_.rewarded());
}

double HouseAdScreen::now() const { return gameObject().engine().clock().unscaledTime; }

void HouseAdScreen::update() {
  if (closed_) return;
  const double elapsed = now() - startedAt_;
  // Runs before the label is set, so the countdown goes blank in the same update that ends it.
  if (!finished_ && elapsed >= plan_.seconds) finish();
  // Rounding up keeps the figure at 1 or more until the end: 4.2 seconds into a 5 second advert,
  // 0.8 is left and 1 is shown.
  const int left = static_cast<int>(std::ceil(plan_.seconds - elapsed));
  if (countdown_) countdown_->setText(finished_ ? "" : (plan_.rewarded() ? "REWARD IN " : "") + std::to_string(left));
  if (progress_) progress_->setFillAmount(static_cast<float>(elapsed / plan_.seconds));
  // Comes after `finish`, so when one long frame passes both times the reward is still reported
  // before the dismissal.
  if (plan_.closeItselfAfter && elapsed >= *plan_.closeItselfAfter) close();
}

void HouseAdScreen::finish() {
  // Set before the reward callback runs, so an update reached from inside that callback cannot pay
  // a second time.
  finished_ = true;
  if (close_) close_->gameObject().setActive(true);
  if (closeLabel_) closeLabel_->setText("CLOSE");
  if (plan_.rewarded() && callbacks_.userEarnedReward) callbacks_.userEarnedReward();
}

void HouseAdScreen::close() {
  if (closed_) return;
  // Set first, so a second `close` from a callback returns at once. The provider's `showing` is
  // then already false when `dismissed` runs, and that callback can open the next advert.
  closed_ = true;
  engine::GameObject::destroy(gameObject());
  if (callbacks_.dismissed) callbacks_.dismissed();
}

engine::GameObject& openHouseBanner(const HouseAdCreative& creative) {
  engine::Canvas& canvas = keptCanvas("HouseAdBannerCanvas", kHouseBannerSortOrder);
  // Scales the canvas by screen height alone, which the fixed share computed in `BannerStrip`
  // relies on.
  canvas.setMatchWidthOrHeight(1.0f);
  // The strip keeps clear of the cut-outs and fills the band it reserves for itself.
  canvas.gameObject().addComponent<engine::SafeArea>().setKeepsClearOfReserved(false);
  canvas.gameObject().addComponent<BannerStrip>();
  engine::UiImage& strip = engine::createImage(kHouseAdBannerName, canvas.transform(), Vec2(0.0f), kBannerColour);
  engine::RectTransform& rect = rectOf(strip);
  // Anchors and pivot sit on the top edge, so the strip spans the width and hangs down by its
  // height.
  rect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect.setPivot({0.5f, 1.0f});
  rect.setSizeDelta({0.0f, kBannerHeight});
  engine::Text& text = label("Text", strip.transform(), "AD  " + creative.title + "  " + creative.body, 40.0f,
                             Vec2(0.0f), engine::TextAnchor::MiddleCenter);
  rectOf(text).stretchToParent();
  return canvas.gameObject();
}

}  // namespace game
