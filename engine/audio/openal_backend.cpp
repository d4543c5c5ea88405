// OpenAL Soft behind the AudioBackend interface: one AL source per voice (recycled), one AL buffer
// per clip (made on first play, dropped once the clip is gone and no voice holds it).
//
// OpenAL's frame is right-handed (-Z ahead); ours is left-handed (+Z ahead), so every position and
// direction crosses over with Z negated, which keeps left and right where the player expects them.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Converts one point or direction; applied twice it gives the original back. A sound at (1, 2, 5)
// goes to AL as (1, 2, -5). Voices and listener must both pass through here, or their relative
// directions would disagree.
Vec3 toAl(const Vec3& v) { return {v.x, v.y, -v.z}; }

// Voices live in voices_ and keep their slot until the backend dies; buffers_ caches uploaded
// clips by address. A playing voice shares ownership of its clip, while the cache only watches it.
class OpenAlBackend final : public AudioBackend {
 public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

  // Order matters: AL refuses to delete a buffer still attached to a source, so the sources go
  // first. The context is made non-current before it is destroyed, and the device closes last.
  ~OpenAlBackend() override {
    for (Voice& v : voices_) alDeleteSources(1, &v.source);
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  std::string name() const override { return "OpenAL"; }

  // Takes the first released slot and asks AL for a new source only when every existing one is in
  // use.
  VoiceId createVoice() override {
    for (size_t i = 0; i < voices_.size(); ++i)
      if (!voices_[i].used) return claim(i);
    Voice v;
    // Clears any error left by an earlier call, so the check below reports on alGenSources alone.
    alGetError();
    alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR) {
      logWarning("AUDIO: the device has no free voice ({} in use)", voices_.size());
      // 0 can never be a real id, because claim returns index + 1.
      return 0;
    }
    voices_.push_back(v);
    return claim(voices_.size() - 1);
  }

  void destroyVoice(VoiceId id) override {
    if (Voice* v = find(id)) {
      alSourceStop(v->source);
      // Detaching matters because releasing the clip below may let its buffer be deleted in the
      // next advance.
      alSourcei(v->source, AL_BUFFER, 0);
      v->used = false;
      v->clip.reset();
    }
  }

  void play(VoiceId id, const AudioClipPtr& clip, float offset) override {
    Voice* v = find(id);
    if (!v) return;
    alSourceStop(v->source);
    // The source must be stopped before this, as AL rejects a buffer change on a playing one.
    alSourcei(v->source, AL_BUFFER, 0);
    v->clip = clip;
    // A null or empty clip leaves the voice stopped with nothing attached.
    if (!clip || clip->frames() == 0) return;
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
    alSourcef(v->source, AL_SEC_OFFSET, std::clamp(offset, 0.0f, clip->length()));
    alSourcePlay(v->source);
  }
  void stop(VoiceId id) override {
    if (Voice* v = find(id)) alSourceStop(v->source);
  }
  void pause(VoiceId id) override {
    if (Voice* v = find(id); v && state(id) == VoiceState::Playing) alSourcePause(v->source);
  }
  void resume(VoiceId id) override {
    // The Paused check keeps resume from restarting a stopped voice, since alSourcePlay would
    // begin it again from the start.
    if (Voice* v = find(id); v && state(id) == VoiceState::Paused) alSourcePlay(v->source);
  }

  void configure(VoiceId id, const VoiceSettings& s) override {
    Voice* v = find(id);
    if (!v) return;
    alSourcef(v->source, AL_GAIN, std::max(s.gain, 0.0f));
    alSourcef(v->source, AL_PITCH, std::max(s.pitch, 0.01f));  // AL refuses a pitch of 0
    alSourcei(v->source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // A non-spatial voice is placed relative to the listener at offset zero, so it follows the
    // listener and is not panned by position.
    alSourcei(v->source, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
    Vec3 p = s.spatial ? toAl(s.position) : Vec3(0.0f);
    alSource3f(v->source, AL_POSITION, p.x, p.y, p.z);
  }

  VoiceState state(VoiceId id) const override {
    const Voice* v = find(id);
    if (!v) return VoiceState::Stopped;
    ALint st = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &st);
    if (st == AL_PLAYING) return VoiceState::Playing;
    // A source that has been rewound but not played is AL_INITIAL, which also counts as Stopped.
    return st == AL_PAUSED ? VoiceState::Paused : VoiceState::Stopped;
  }
  float offset(VoiceId id) const override {
    const Voice* v = find(id);
    ALfloat sec = 0.0f;
    if (v) alGetSourcef(v->source, AL_SEC_OFFSET, &sec);
    return sec;
  }
  void seek(VoiceId id, float offset) override {
    if (Voice* v = find(id); v && v->clip)
      alSourcef(v->source, AL_SEC_OFFSET, std::clamp(offset, 0.0f, v->clip->length()));
  }

  void setListener(const ListenerPose& pose) override {
    Vec3 p = toAl(pose.position), f = toAl(pose.forward), u = toAl(pose.up);
    // AL expects the forward vector first, then the up vector.
    const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
  }

  void advance(float) override { dropUnusedBuffers(); }

 private:
  struct Voice {
    ALuint source = 0;
    bool used = false;
    AudioClipPtr clip;
  };
  struct Buffer {
    ALuint id = 0;
    // Weak, so the cache never keeps a clip alive by itself.
    std::weak_ptr<const AudioClip> clip;
  };

  VoiceId claim(size_t index) {
    voices_[index].used = true;
    alSourceRewind(voices_[index].source);
    return static_cast<VoiceId>(index + 1);
  }

  // The address alone cannot identify a clip, since memory is reused; the entry counts as a hit
  // only while its weak pointer is alive.
  ALuint bufferFor(const AudioClipPtr& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end() && !it->second.clip.expired()) return it->second.id;
    if (it != buffers_.end()) {  // an older clip lived at this address
      alDeleteBuffers(1, &it->second.id);
      buffers_.erase(it);
    }
    Buffer b{0, clip};
    alGenBuffers(1, &b.id);
    ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // AL copies the samples during this call and wants the size in bytes: 1000 samples are passed
    // as 2000.
    alBufferData(b.id, format, clip->samples().data(),
                 static_cast<ALsizei>(clip->samples().size() * sizeof(int16_t)), clip->sampleRate());
    buffers_.emplace(clip.get(), b);
    return b.id;
  }

  // A buffer can go once its clip is gone: voices hold their clip, so none still plays it.
  void dropUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
      if (it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.id);
        it = buffers_.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Id 1 is slot 0. Zero, an id past the end or a released slot gives null. Ids are reused with
  // their slot, so an id has meaning only until its destroyVoice. The pointer is short-lived too:
  // createVoice may reallocate voices_.
  Voice* find(VoiceId id) {
    return id >= 1 && id <= voices_.size() && voices_[id - 1].used ? &voices_[id - 1] : nullptr;
  }
  const Voice* find(VoiceId id) const { return const_cast<OpenAlBackend*>(this)->find(id); }

  ALCdevice* device_;
  ALCcontext* context_;
  std::vector<Voice> voices_;
  std::map<const AudioClip*, Buffer> buffers_;
};

}  // namespace

// Returns null when there is no usable device. On success the backend takes over the device and
// context and releases them in its destructor.
std::unique_ptr<AudioBackend> makeOpenAlBackend() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    logInfo("AUDIO: no sound device opened; sound is silent");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    logInfo("AUDIO: the sound device gave no context; sound is silent");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  const ALCchar* deviceName = alcGetString(device, ALC_DEVICE_SPECIFIER);
  logInfo("AUDIO: playing on \"{}\"", deviceName ? deviceName : "?");
  return std::make_unique<OpenAlBackend>(device, context);
}

}  // namespace engine
