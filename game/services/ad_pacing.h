// AdPacer: the rules every full-screen advert the player did not ask for passes before it shows —
// at least 30 s of real time from one to the next, none straight after another full-screen advert
// closed, none while a level is being played, none in the first three minutes of the first session,
// none while the app is in the background. App-open and interstitial adverts count alike; rewarded
// adverts (the player asked for them) are never held back, but one closing still counts as the
// advert before. The ads manager asks it when it has a pacer (see docs/services.md for where it
// has one). Time is real seconds on whatever clock the caller keeps.
// Depends on game/services/ad_provider.h (the formats).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/services/ad_provider.h"

namespace game {

struct AdPacingRules {
  double minIntervalSeconds = 30.0;        // from one paced advert showing to the next
  double afterCloseSeconds = 10.0;         // from any full-screen advert closing to a paced one
  double firstSessionGraceSeconds = 180.0; // from the start of a fresh install's first run
};

/// What the pacer asks the game at the moment an advert would show. Unset queries answer false.
struct AdPacingContext {
  std::function<bool()> inActivePlay;   // a level is being played (not paused, not ended)
  std::function<bool()> inBackground;   // the app does not have the player's attention
};

class AdPacer {
 public:
  /// `sessionStart`: when this run began; `firstSession`: whether it is a fresh install's first run.
  AdPacer(AdPacingRules rules, AdPacingContext context, double sessionStart, bool firstSession);

  /// Whether adverts of `format` are paced at all: app-open and interstitial; rewarded ones never.
  static bool paced(AdFormat format) { return format == AdFormat::Interstitial || format == AdFormat::AppOpen; }
  /// Why an advert of `format` may not show at `now`; empty when it may.
  std::optional<std::string> refusal(AdFormat format, double now) const;
  /// An advert of `format` came on screen at `now`.
  void shown(AdFormat format, double now);
  /// The full-screen advert on screen closed (or failed to present) at `now`.
  void closed(double now);

 private:
  AdPacingRules rules_;
  AdPacingContext context_;
  double sessionStart_;
  bool firstSession_;
  std::optional<double> lastPacedShown_;
  std::optional<double> lastClosed_;
};

}  // namespace game
