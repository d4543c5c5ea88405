/*
 * Judges a paced advert by testing the rules in a fixed order and returning the first broken one
 * as text. The only history kept is two times, written by shown() and closed() and read by
 * refusal(), so callers must report both events on the clock that sessionStart came from.
 */
#include "game/services/ad_pacing.h"

#include <cmath>
#include <utility>

namespace game {
namespace {

bool ask(const std::function<bool()>& query) { return query && query(); }

// Rounds up to whole seconds, so 9.2 reads "10 s".
std::string secondsText(double seconds) { return std::to_string(static_cast<int>(std::ceil(seconds))) + " s"; }

}  // namespace

AdPacer::AdPacer(AdPacingRules rules, AdPacingContext context, double sessionStart, bool firstSession)
    : rules_(rules), context_(std::move(context)), sessionStart_(sessionStart), firstSession_(firstSession) {}

std::optional<std::string> AdPacer::refusal(AdFormat format, double now) const {
  if (!paced(format)) return std::nullopt;
  if (ask(context_.inBackground)) return "the app is in the background";
  if (ask(context_.inActivePlay)) return "a level is being played";
  if (firstSession_ && now - sessionStart_ < rules_.firstSessionGraceSeconds)
    return "the first session is in its first " + secondsText(rules_.firstSessionGraceSeconds);
  // Strict comparison: with the default 10 s, 9.9 s after a close is refused and exactly 10 s
  // passes.
  if (lastClosed_ && now - *lastClosed_ < rules_.afterCloseSeconds)
    return "an advert closed " + secondsText(now - *lastClosed_) + " ago";
  if (lastPacedShown_ && now - *lastPacedShown_ < rules_.minIntervalSeconds)
    return "the last one showed " + secondsText(now - *lastPacedShown_) + " ago";
  return std::nullopt;
}

void AdPacer::shown(AdFormat format, double now) {
  if (paced(format)) lastPacedShown_ = now;
}

void AdPacer::closed(double now) { lastClosed_ = now; }

}  // namespace game
