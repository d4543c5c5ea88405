/*
 * Separates the timing of a tween from what it changes: step adds up time, eases it and hands the
 * progress to the apply of a scale shake, a rotation or a path. The functions at the end build a
 * tween and give it to the TweenSystem of the target's engine, whose add calls begin to read the
 * starting value before any step. A tween that ends just marks itself done; the system deletes it
 * in its next sweep, and references to it die then.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_system.h"

namespace engine {

// A negative duration counts as 0, and such a tween finishes at its first step after the frame it
// was made in.
Tween::Tween(TweenKind kind, Transform& target, float duration)
    : kind_(kind), target_(target), duration_(std::max(duration, 0.0f)),
      ease_(kind == TweenKind::ShakeScale ? Ease::Linear : Ease::OutQuad),
      startFrame_(target.gameObject().engine().clock().frameCount) {}

Tween& Tween::setEase(Ease ease) {
  ease_ = ease;
  return *this;
}
Tween& Tween::onComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::setRealTime(bool on) {
  realTime_ = on;
  return *this;
}

void Tween::kill(bool complete) {
  if (done_) return;
  // With the target gone there is nothing to write the end value to, so even a completing kill
  // ends without the callback.
  if (complete && target_)
    finish();
  else
    done_ = true;
}

bool Tween::isActive() const { return !done_ && static_cast<bool>(target_); }

bool Tween::step(float dt) {
  Transform* t = target_.get();
  if (done_ || !t) return false;
  // A tween made earlier in this frame may already be in the running list; without this test it
  // would be charged time from before it existed.
  if (t->gameObject().engine().clock().frameCount == startFrame_) return true;  // starts next frame
  elapsed_ += dt;
  if (elapsed_ >= duration_) {
    finish();
    return false;
  }
  apply(*t, applyEase(ease_, elapsed_ / duration_));
  return true;
}

void Tween::finish() {
  elapsed_ = duration_;
  // Set before the callback runs, so a callback that kills this tween or starts another of its
  // kind on the target finds it already over.
  done_ = true;
  apply(*target_, 1.0f);
  if (onComplete_) onComplete_();
}

namespace {

// A number in [0, 1) from a seed and an index (splitmix64), so shake offsets need no storage.
float hashUnit(uint64_t seed, uint64_t index) {
  uint64_t z = seed + 0x9E3779B97F4A7C15ull * (index + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Keeps the top 24 bits, as many as a float holds exactly, and divides by 2^24, so the result
  // stays below 1.
  return static_cast<float>(z >> 40) / 16777216.0f;
}

class ShakeScaleTween final : public Tween {
 public:
  ShakeScaleTween(Transform& t, float duration, Vec3 strength, int vibrato, bool fadeOut)
      : Tween(TweenKind::ShakeScale, t, duration), strength_(strength), vibrato_(vibrato),
        fadeOut_(fadeOut) {}

 private:
  void begin(Transform& t, Random& random) override {
    base_ = t.localScale();
    seed_ = static_cast<uint64_t>(random.range(0, 1 << 30));
    // A vibrato of 10 over 0.5 s gives 5 shakes; over 0.1 s it gives 1, raised to 2, the fewest
    // that leave a nonzero offset between the zero ends.
    float count = std::round(static_cast<float>(std::max(vibrato_, 0)) * duration());
    shakes_ = static_cast<uint64_t>(std::clamp(count, 2.0f, 1e9f));
  }
  // The offsets passed through: zero, then alternating sides with random sizes, then zero again.
  Vec3 offset(uint64_t i) const {
    if (i == 0 || i >= shakes_) return Vec3(0.0f);
    float fade = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(shakes_) : 1.0f;
    float side = i % 2 ? 1.0f : -1.0f;
    Vec3 size{0.5f + 0.5f * hashUnit(seed_, 3 * i), 0.5f + 0.5f * hashUnit(seed_, 3 * i + 1),
              0.5f + 0.5f * hashUnit(seed_, 3 * i + 2)};
    // Each axis gets between half and all of its strength. With 5 fading shakes, offset 1 is
    // scaled by 0.8 and offset 4 by 0.2 on the opposite side.
    return strength_ * size * side * fade;
  }
  void apply(Transform& t, float p) override {
    if (p >= 1.0f) {
      t.setLocalScale(base_);
      return;
    }
    // Progress counted in shakes: with 5 of them, p = 0.5 gives 2.5, halfway between offsets 2 and
    // 3. A float would lose the fraction at large counts.
    double x = static_cast<double>(std::max(p, 0.0f)) * static_cast<double>(shakes_);
    uint64_t i = static_cast<uint64_t>(x);
    t.setLocalScale(base_ + glm::mix(offset(i), offset(i + 1), static_cast<float>(x - static_cast<double>(i))));
  }
  // The system calls this before the new shake's begin, which would otherwise take a shaken scale
  // as its base.
  void replaced(Transform& t) override { t.setLocalScale(base_); }

  Vec3 strength_;
  int vibrato_;
  bool fadeOut_;
  Vec3 base_{1.0f};
  uint64_t seed_ = 0;
  uint64_t shakes_ = 2;
};

class RotateTween final : public Tween {
 public:
  RotateTween(Transform& t, Vec3 euler, float duration, TweenSpace space)
      : Tween(TweenKind::Rotate, t, duration), end_(eulerToQuat(euler)), space_(space) {}

 private:
  void begin(Transform& t, Random&) override { start_ = rotationOf(t); }
  void apply(Transform& t, float p) override {
    // A quaternion and its negative are the same rotation, so flipping the end when the dot
    // product is negative picks the shorter arc.
    Quat q = p >= 1.0f ? end_ : glm::slerp(start_, glm::dot(start_, end_) < 0 ? -end_ : end_, p);
    if (space_ == TweenSpace::World)
      t.setRotation(q);
    else
      t.setLocalRotation(q);
  }
  Quat rotationOf(const Transform& t) const {
    return space_ == TweenSpace::World ? t.rotation() : t.localRotation();
  }

  Quat start_{1, 0, 0, 0};
  Quat end_;
  TweenSpace space_;
};

class PathTween final : public Tween {
 public:
  PathTween(Transform& t, std::vector<Vec3> points, float duration, PathType type, TweenSpace space)
      : Tween(TweenKind::Path, t, duration), points_(std::move(points)), type_(type), space_(space) {}

 private:
  void begin(Transform& t, Random&) override {
    // The current position becomes the first point, so an empty list makes a path that stays put.
    std::vector<Vec3> all{space_ == TweenSpace::World ? t.position() : t.localPosition()};
    all.insert(all.end(), points_.begin(), points_.end());
    path_ = std::make_unique<Path>(std::move(all), type_);
  }
  void apply(Transform& t, float p) override {
    // Reads the last point directly, so the end is exact whatever rounding the length table
    // carries.
    Vec3 at = p >= 1.0f ? path_->points().back() : path_->at(p);
    if (space_ == TweenSpace::World)
      t.setPosition(at);
    else
      t.setLocalPosition(at);
  }

  std::vector<Vec3> points_;
  PathType type_;
  TweenSpace space_;
  std::unique_ptr<Path> path_;
};

TweenSystem& systemOf(Transform& target) {
  TweenSystem* sys = target.gameObject().engine().system<TweenSystem>();
  ENGINE_ASSERT(sys, "TWEEN: no TweenSystem was added to the engine");
  return *sys;
}

}  // namespace

// Options chained onto the returned tween apply in full, since it does not move before the next
// frame.
Tween& shakeScale(Transform& target, float duration, Vec3 strength, int vibrato, bool fadeOut) {
  return systemOf(target).add(std::make_unique<ShakeScaleTween>(target, duration, strength, vibrato, fadeOut));
}

Tween& rotateTo(Transform& target, Vec3 eulerDegrees, float duration, TweenSpace space) {
  return systemOf(target).add(std::make_unique<RotateTween>(target, eulerDegrees, duration, space));
}

Tween& moveAlongPath(Transform& target, std::vector<Vec3> points, float duration, PathType type,
                     TweenSpace space) {
  return systemOf(target).add(std::make_unique<PathTween>(target, std::move(points), duration, type, space));
}

}  // namespace engine
