// LevelBot: the bot behind --autoplay. It plays the saved selection as a player would, through the
// input layer and UI taps only: it accepts the splash's privacy panel; on the menu it closes the daily
// reward and walks the selection screens with the saved mode, gun and level; in a level it turns the look axes toward
// the body of the nearest enemy in sight and holds the trigger while the crosshair is on it, walks
// toward an enemy out of sight (stepping sideways around what stops it), reloads between fights,
// throws a grenade now and then at an enemy in reach, and on the result panels claims the offered
// gun and goes on (or retries a lost level). It moves between covers (game/bot/cover_finder.h):
// hurt in a fight at range, or every few seconds with no enemy in sight, it walks by the move
// stick along the navigation mesh to a spot hidden from the nearest enemy (nearer that enemy when
// no fight is on), shooting whatever shows on the way, holds there a moment to reload, and peeks
// out by walking on toward the enemy. The revive offer and rewarded adverts are watched or
// declined by a seeded choice (or as told); interstitials are closed. What it did is counted per
// run and reported as a log line and as JSON.
// Depends on engine core/input/navigation/physics/ui and the game's player, enemies and level controller.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input.h"

namespace game {

class playerrotate;
class camerarotate;

/// What a bot run did, over every level it played.
struct BotReport {
  int levelsWon = 0, levelsLost = 0;
  int kills = 0, headShots = 0;   // over the finished levels and the one in play
  double levelSeconds = 0.0;      // game time of the last level played, to its end or to now
  float health = 0.0f;            // the player's hit points at the end of the last level (or now)
  int coversTaken = 0;            // cover spots reached, over every level
  std::string result = "none";    // the last level: "won", "lost", "playing" or "none"
};

class LevelBot : public engine::EngineSystem {
 public:
  LevelBot(engine::Engine& engine, uint64_t seed);

  /// False: panels, offers and adverts are left to the player (or a script); the bot only plays.
  bool tapsPanels = true;
  /// After this many kills in a level the bot lets go of the controls for the rest of it; negative
  /// for never.
  int stopAfterKills = -1;
  /// Set: every revive offer and rewarded advert is watched (true) or declined (false) instead of
  /// by the seed.
  std::optional<bool> watchOffers;

  void lateFrame(float dt) override;
  void sceneActivated() override;

  /// The report, with the level in play counted so far.
  BotReport report() const;
  /// One line: "AUTOPLAY: won 1, lost 0, kills 3, head shots 0, 41.2 s, health 87, result won, covers 4".
  std::string reportLine() const;
  std::string reportJson() const;

  static constexpr float kGain = 0.3f;              // share of the aim error turned each frame
  static constexpr float kOnTargetDegrees = 1.5f;   // the trigger is held within this of the body
  static constexpr float kGrenadeReach = 20.0f;     // metres: a grenade flies about this far
  static constexpr float kGrenadeChance = 0.35f;    // per enemy fight, at most one throw per kGrenadeGap
  static constexpr float kGrenadeGap = 6.0f;        // seconds between throws
  static constexpr float kWatchChance = 0.5f;       // revive offers and rewarded adverts watched
  static constexpr float kHurtStep = 20.0f;         // hit points lost in a fight that send the bot to cover
  static constexpr float kCloseFight = 8.0f;        // metres: an enemy nearer than this is fought, not hidden from
  static constexpr float kHideSeconds = 1.0f;       // held in cover before peeking out
  static constexpr float kCoverGap = 4.0f;          // seconds between cover searches while no enemy is in sight

 private:
  struct View;  // the player's eye and look components this frame
  enum class Tactic { Open, ToCover, InCover };

  bool answerPanels();
  void play(const View& view);
  void fight(const View& view, const engine::Vec3& body);
  bool aimAndFire(const View& view, const engine::Vec3& body);
  bool wantsCover(const View& view, bool inFight, const std::optional<engine::Vec3>& enemy);
  bool takeCover(const View& view, const engine::Vec3& enemy, bool inFight);
  void goToCover(const View& view, const std::optional<engine::Vec3>& body, const std::optional<engine::Vec3>& enemy);
  void holdCover(const View& view, const std::optional<engine::Vec3>& enemy);
  void walkToward(const View& view, const engine::Vec3& point);
  void seek(const View& view);
  void maybeThrowGrenade(const View& view, const engine::Vec3& body);
  void reloadBetweenFights(const View& view);
  void turnToward(const View& view, const engine::Vec3& direction);
  void walk(float forward, float sideways);
  void release();
  void noteLevelEnd();
  /// Taps on through character, mode, gun shop and level selection; true when it tapped (or waits).
  bool walkSelectionScreens();
  bool tapIfShown(const char* name);
  bool killedEnough() const;
  bool chance(float p) { return random_.value() < p; }
  bool decideWatch() { return watchOffers ? *watchOffers : chance(kWatchChance); }

  engine::Engine& engine_;
  engine::Random random_;
  BotReport done_;           // the finished levels
  bool levelCounted_ = false;
  std::optional<engine::Vec3> lastFeet_;  // where the last free walking frame ended
  int sidestepFrames_ = 0;
  double nextGrenade_ = 0.0;
  bool fightDecided_ = false, throwThisFight_ = false;
  bool answeredOffer_ = false, watchAdvert_ = false;  // the seed's answer to the offer or advert shown
  uint64_t nextTapFrame_ = 0;
  Tactic tactic_ = Tactic::Open;
  engine::Vec3 cover_{0.0f};      // the spot walked to or held
  double tacticUntil_ = 0.0;      // when the walk to cover is given up, or the hold ends
  double nextCoverSearch_ = 0.0;  // no cover search before this
  float healthMark_ = 0.0f;       // the most hit points since cover was last taken
  int stoppedFrames_ = 0;         // frames in a row the walk to cover has not moved the bot
  int coversTaken_ = 0;
};

}  // namespace game
