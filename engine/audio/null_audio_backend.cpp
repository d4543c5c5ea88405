// The silent back end: no device, only the playback clock of each voice.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

namespace {

// Keeps voices in a vector where an id is the index plus one, leaving 0 free for "no voice". Freed
// ids are reused, so a stale id may come to name a newer voice. Pointers from find last only until
// createVoice grows the vector.
class NullAudioBackend final : public AudioBackend {
 public:
  std::string name() const override { return "null"; }

  VoiceId createVoice() override {
    if (!free_.empty()) {
      VoiceId id = free_.back();
      free_.pop_back();
      voices_[id - 1] = Voice{};
      voices_[id - 1].used = true;
      return id;
    }
    voices_.push_back(Voice{});
    voices_.back().used = true;
    // The size after the push is the new index plus one: the first voice gets id 1.
    return static_cast<VoiceId>(voices_.size());
  }

  void destroyVoice(VoiceId id) override {
    // An id already freed is not found, so it cannot enter the free list twice and be given to two
    // owners.
    if (Voice* v = find(id)) {
      *v = Voice{};
      free_.push_back(id);
    }
  }

  void play(VoiceId id, const AudioClipPtr& clip, float offset) override {
    Voice* v = find(id);
    if (!v) return;
    v->clip = clip;
    // Offsets past the end wrap: 2.5 s into a 1 s clip starts at 0.5. The tiny floor keeps fmod
    // from dividing by zero for an empty clip.
    v->position = clip ? std::fmod(std::max(offset, 0.0f), std::max(clip->length(), 1e-6f)) : 0.0f;
    // A null or empty clip does not enter Playing, which is why step can use the clip unchecked
    // and wrap by its length.
    v->state = clip && clip->length() > 0.0f ? VoiceState::Playing : VoiceState::Stopped;
  }
  void stop(VoiceId id) override {
    if (Voice* v = find(id)) { v->state = VoiceState::Stopped; v->position = 0.0f; }
  }
  void pause(VoiceId id) override {
    // Only a playing voice can pause, and only a paused one resumes, so neither call can revive a
    // stopped voice.
    if (Voice* v = find(id); v && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
  }
  void resume(VoiceId id) override {
    if (Voice* v = find(id); v && v->state == VoiceState::Paused) v->state = VoiceState::Playing;
  }
  void configure(VoiceId id, const VoiceSettings& s) override {
    if (Voice* v = find(id)) v->settings = s;
  }
  VoiceState state(VoiceId id) const override {
    const Voice* v = find(id);
    return v ? v->state : VoiceState::Stopped;
  }
  float offset(VoiceId id) const override {
    const Voice* v = find(id);
    return v ? v->position : 0.0f;
  }
  void seek(VoiceId id, float offset) override {
    Voice* v = find(id);
    if (v && v->clip) v->position = std::clamp(offset, 0.0f, v->clip->length());
  }
  void setListener(const ListenerPose&) override {}

  void advance(float realSeconds) override {
    for (Voice& v : voices_)
      if (v.used && v.state == VoiceState::Playing) step(v, realSeconds);
  }

 private:
  struct Voice {
    bool used = false;
    // Shares ownership, so the clip outlives its other users until the voice is destroyed or plays
    // another.
    AudioClipPtr clip;
    VoiceSettings settings;
    VoiceState state = VoiceState::Stopped;
    float position = 0.0f;
  };

  // With a 2 s clip at 1.9 s, a 0.1 s frame at pitch 2 reaches 2.1: a loop goes on from about 0.1,
  // carrying the excess over, while a one-shot stops and rewinds to 0. fmod also copes with a
  // frame longer than the whole clip.
  static void step(Voice& v, float seconds) {
    const float length = v.clip->length();
    v.position += seconds * std::max(v.settings.pitch, 0.0f);
    if (v.position < length) return;
    if (v.settings.loop) {
      v.position = std::fmod(v.position, length);
    } else {
      v.state = VoiceState::Stopped;
      v.position = 0.0f;
    }
  }

  Voice* find(VoiceId id) {
    return id >= 1 && id <= voices_.size() && voices_[id - 1].used ? &voices_[id - 1] : nullptr;
  }
  const Voice* find(VoiceId id) const {
    // Borrows the non-const lookup, which changes nothing itself; the result is const again for
    // the caller.
    return const_cast<NullAudioBackend*>(this)->find(id);
  }

  std::vector<Voice> voices_;
  std::vector<VoiceId> free_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace engine
