// Advert pacing: the rules under a scripted sequence of placements on a clock the test sets (30 s
// apart, none straight after another advert closed, none in the first three minutes of a first
// session, none in play or in the background, rewarded adverts never held), and the ads manager
// with a pacer against the same manager without one (the old behaviour).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "game/services/ad_pacing.h"
#include "game/services/ads_manager.h"

namespace {

using namespace game;

struct World {
  bool playing = false;
  bool background = false;
};

AdPacer makePacer(World& w, bool firstSession) {
  AdPacingContext c;
  c.inActivePlay = [&w] { return w.playing; };
  c.inBackground = [&w] { return w.background; };
  return AdPacer(AdPacingRules{}, std::move(c), 0.0, firstSession);
}

// One step of a session: at `t`, either an advert of `format` asks to show (and shows when let
// through) or the advert on screen closes.
struct Step {
  double t;
  AdFormat format;
  bool allowed;
  const char* why = "";
  bool closes = false;
  bool playing = false;
  bool background = false;
};

constexpr Step close(double t) { return {t, AdFormat::Interstitial, true, "", true}; }

TEST(AdPacer, AFirstSessionPlayedThroughItsPlacements) {
  using enum AdFormat;
  const std::vector<Step> session = {
      {5, AppOpen, false, "the splash of a fresh install"},
      {120, Interstitial, false, "still in the first three minutes"},
      {179.9, Interstitial, false, "the grace ends at 180 s"},
      {180, Rewarded, true, "asked for by the player: never held"},
      close(195),
      {200, Interstitial, false, "a rewarded advert closed 5 s ago"},
      {205, Interstitial, true, "10 s after it closed"},
      close(211),
      {221.5, AppOpen, false, "16.5 s since the interstitial showed: an app-open counts alike"},
      {234.9, Interstitial, false, "just short of 30 s"},
      {235, Interstitial, true, "30 s after the last one showed"},
      close(240),
      {300, Interstitial, false, "a level is being played", false, true},
      {301, Interstitial, false, "the app is in the background", false, false, true},
      {302, Rewarded, true, "rewarded even in play", false, true},
      close(320),
      {330, Interstitial, true, "a natural break"},
  };
  World w;
  AdPacer pacer = makePacer(w, true);
  for (const Step& s : session) {
    w.playing = s.playing;
    w.background = s.background;
    if (s.closes) {
      pacer.closed(s.t);
      continue;
    }
    const bool allowed = !pacer.refusal(s.format, s.t);
    EXPECT_EQ(allowed, s.allowed) << "at " << s.t << " s: " << s.why;
    if (allowed) pacer.shown(s.format, s.t);
  }
}

TEST(AdPacer, ALaterSessionHasNoGraceButKeepsTheInterval) {
  World w;
  AdPacer pacer = makePacer(w, false);
  EXPECT_FALSE(pacer.refusal(AdFormat::AppOpen, 1.0)) << "not a fresh install: the splash may show one";
  pacer.shown(AdFormat::AppOpen, 1.0);
  const auto why = pacer.refusal(AdFormat::Interstitial, 20.0);
  ASSERT_TRUE(why);
  EXPECT_NE(why->find("showed 19 s ago"), std::string::npos) << *why;
}

// A network that fills every request at once and keeps an advert up until the test closes it.
class InstantProvider : public AdProvider {
 public:
  struct Shown {
    AdFormat format;
    AdShowCallbacks callbacks;
  };
  std::vector<Shown> shown;
  bool up = false;

  void load(AdFormat format, const std::string&, LoadCallback done) override { done(std::make_shared<Ad>(*this, format), ""); }
  std::string adUnitId(AdFormat) const override { return "unit"; }
  void showBanner() override {}
  void hideBanner() override {}
  bool showing() const override { return up; }
  void closeTheAdvert() {
    up = false;
    if (shown.back().callbacks.dismissed) shown.back().callbacks.dismissed();
  }

 private:
  class Ad : public LoadedAd {
   public:
    Ad(InstantProvider& p, AdFormat f) : provider_(p), format_(f) {}
    AdFormat format() const override { return format_; }
    bool show(AdShowCallbacks callbacks) override {
      provider_.up = true;
      provider_.shown.push_back({format_, std::move(callbacks)});
      return true;
    }

   private:
    InstantProvider& provider_;
    AdFormat format_;
  };
};

class PacedAdsManager : public ::testing::Test {
 protected:
  void SetUp() override {
    ads.setProvider(provider);
    ads.interstitialMinIntervalSeconds = 0.0f;  // the pacer's own interval is what is tested
    ads.preload();
  }
  void pace(bool firstSession) {
    ads.setPacer(std::make_unique<AdPacer>(AdPacingRules{}, AdPacingContext{}, ads.now(), firstSession));
  }
  void seconds(double s) { engine.runFrames(static_cast<int>(s / 0.25 + 0.5), 0.25f); }  // within the longest frame
  // The splash's app-open, then straight away the menu's loading overlay interstitial, then a
  // reward the player asks for, each closed at once.
  std::vector<AdFormat> placements() {
    std::vector<AdFormat> formats;
    auto closeIfUp = [&] {
      if (provider->up) provider->closeTheAdvert();
    };
    ads.ShowAppOpen();
    closeIfUp();
    seconds(1);
    ads.ShowInterstialAds();
    closeIfUp();
    seconds(1);
    ads.ShowRewardedAds();
    closeIfUp();
    for (const auto& s : provider->shown) formats.push_back(s.format);
    return formats;
  }

  engine::Engine engine;
  std::shared_ptr<InstantProvider> provider = std::make_shared<InstantProvider>();
  AdsManager& ads = engine::GameObject::create("AdsManager").addComponent<AdsManager>();
};

TEST_F(PacedAdsManager, SwitchedOffEveryPlacementShowsAsBefore) {
  using enum AdFormat;
  EXPECT_EQ(placements(), (std::vector<AdFormat>{AppOpen, Interstitial, Rewarded}));
}

TEST_F(PacedAdsManager, AFirstSessionShowsOnlyTheRewardAndLaterTheHeldInterstitial) {
  using enum AdFormat;
  pace(true);
  EXPECT_EQ(placements(), (std::vector<AdFormat>{Rewarded}));
  seconds(180);
  ads.ShowInterstialAds();
  ASSERT_EQ(provider->shown.size(), 2u);
  EXPECT_EQ(provider->shown.back().format, Interstitial) << "the held advert was kept loaded for the next break";
}

TEST_F(PacedAdsManager, ALaterSessionNeverShowsTwoFullScreenAdvertsBackToBack) {
  using enum AdFormat;
  pace(false);
  EXPECT_EQ(placements(), (std::vector<AdFormat>{AppOpen, Rewarded}));
  seconds(31);
  ads.ShowInterstialAds();
  EXPECT_EQ(provider->shown.back().format, Interstitial);
}

}  // namespace
