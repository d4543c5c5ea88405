// Makes the placeholder sounds of the game (short 16-bit mono WAV files) until recorded ones exist:
//   make_sounds [folder]     (default: <asset dir>/sounds)
// Everything is synthesised from a fixed seed, so a rerun writes the same bytes.
// Depends on engine/audio (WAV writing).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_codec.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kEffectRate = 16000;
constexpr int kMusicRate = 11025;  // music is tonal and low: half the rate keeps the files small

// A buffer of float samples in [-1, 1] being built up.
struct Sound {
  int rate;
  std::vector<float> s;
  Sound(int sampleRate, float seconds)
      : rate(sampleRate), s(static_cast<size_t>(seconds * static_cast<float>(sampleRate)), 0.0f) {}
  float t(size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }
};

// Deterministic white noise.
struct Noise {
  uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

/// Adds `voice(time since start)` × `gain` from `start` for `seconds`.
void add(Sound& out, float start, float seconds, float gain, const std::function<float(float)>& voice) {
  size_t from = static_cast<size_t>(std::max(start, 0.0f) * static_cast<float>(out.rate));
  size_t to = std::min(out.s.size(), from + static_cast<size_t>(seconds * static_cast<float>(out.rate)));
  for (size_t i = from; i < to; ++i) out.s[i] += gain * voice(out.t(i - from));
}

float decay(float t, float tau) { return std::exp(-t / tau); }
float attack(float t, float rise) { return std::min(1.0f, t / rise); }
float sine(float t, float hz) { return std::sin(2.0f * kPi * hz * t); }
float midiHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

/// Noise through a one-pole low-pass whose cut-off falls from `hz0` to `hz1` over `sweep` seconds.
std::function<float(float)> sweptNoise(uint32_t seed, float rate, float hz0, float hz1, float sweep) {
  auto n = std::make_shared<Noise>(Noise{seed});
  auto y = std::make_shared<float>(0.0f);
  return [=](float t) {
    float hz = hz0 + (hz1 - hz0) * std::min(1.0f, t / sweep);
    float a = 1.0f - std::exp(-2.0f * kPi * hz / rate);
    *y += a * (n->next() - *y);
    return *y;
  };
}

/// A damped ring: the metallic part of clicks, latches and glass.
std::function<float(float)> ping(float hz, float tau) {
  return [=](float t) { return sine(t, hz) * decay(t, tau); };
}

/// A footstep: a soft low thump with some grit.
void footstep(Sound& out, float at, float gain, uint32_t seed) {
  auto grit = sweptNoise(seed, static_cast<float>(out.rate), 900.0f, 200.0f, 0.08f);
  add(out, at, 0.12f, gain, [=](float t) {
    return (0.7f * sine(t, 70.0f + 30.0f * decay(t, 0.02f)) + 0.6f * grit(t)) * attack(t, 0.004f) *
           decay(t, 0.035f);
  });
}

/// A voice-like grunt: a buzzy tone gliding down through a vowel-ish resonance.
void grunt(Sound& out, float hz0, float hz1, float seconds, uint32_t seed) {
  auto breath = sweptNoise(seed, static_cast<float>(out.rate), 1200.0f, 600.0f, seconds);
  auto phase = std::make_shared<float>(0.0f);
  float dt = 1.0f / static_cast<float>(out.rate);
  add(out, 0.0f, seconds, 0.8f, [=](float t) {
    float hz = hz0 + (hz1 - hz0) * (t / seconds);
    *phase += hz * dt;
    float p = *phase - std::floor(*phase);
    float buzz = 0.0f;
    for (int h = 1; h <= 8; ++h)  // band-limited saw, strongest near 700 Hz like an "uh"
      buzz += std::sin(2.0f * kPi * p * static_cast<float>(h)) / static_cast<float>(h) *
              (1.0f + 1.5f * decay(std::fabs(hz * static_cast<float>(h) - 700.0f), 250.0f));
    float env = attack(t, 0.02f) * (1.0f - std::pow(t / seconds, 3.0f));
    return env * (0.35f * buzz + 0.15f * breath(t));
  });
}

/// A shoe on sheet metal: the footstep with the plate ringing under it.
void metalStep(Sound& out, float at, float gain, uint32_t seed) {
  footstep(out, at, 0.6f * gain, seed);
  Noise pick{seed};
  const float partials[] = {520.0f, 1370.0f, 2210.0f};  // inharmonic, so it clangs rather than rings
  for (int k = 0; k < 3; ++k)
    add(out, at, 0.3f, gain * 0.4f / static_cast<float>(k + 1),
        ping(partials[k] * (1.0f + 0.04f * pick.next()), 0.09f - 0.02f * static_cast<float>(k)));
}

/// A shoe on boards: a knock and the hollow body resonating under it.
void woodStep(Sound& out, float at, float gain, uint32_t seed) {
  add(out, at, 0.2f, gain, [](float t) {
    return (0.6f * sine(t, 190.0f) + 0.3f * sine(t, 415.0f)) * attack(t, 0.002f) * decay(t, 0.05f);
  });
  auto knock = sweptNoise(seed, static_cast<float>(out.rate), 2500.0f, 400.0f, 0.04f);
  add(out, at, 0.06f, 0.5f * gain, [=](float t) { return knock(t) * decay(t, 0.015f); });
}

/// A foot in shallow water: a hiss that opens and dies, and a few bubbles gliding up.
void waterStep(Sound& out, float at, float gain, uint32_t seed) {
  auto hiss = sweptNoise(seed, static_cast<float>(out.rate), 4000.0f, 900.0f, 0.2f);
  add(out, at, 0.3f, gain, [=](float t) { return hiss(t) * attack(t, 0.015f) * decay(t, 0.08f); });
  Noise pick{seed + 7};
  for (int i = 0; i < 3; ++i) {
    const float hz = 500.0f + 300.0f * (pick.next() + 1.0f);
    add(out, at + 0.03f + 0.04f * static_cast<float>(i), 0.08f, 0.3f * gain,
        [=](float t) { return std::sin(2.0f * kPi * (hz * t + 2000.0f * t * t)) * decay(t, 0.02f); });
  }
}

/// A shoe on broken glass: the footstep and a crunch of tiny high cracks.
void glassStep(Sound& out, float at, float gain, uint32_t seed) {
  footstep(out, at, 0.5f * gain, seed);
  Noise pick{seed + 11};
  for (int i = 0; i < 14; ++i)
    add(out, at + 0.045f * (pick.next() + 1.0f), 0.03f, 0.3f * gain, ping(4700.0f + 2300.0f * pick.next(), 0.006f));
}

/// A hand and a boot on a metal rung, then the other pair: two dull clanks with a scuff.
void rung(Sound& out, float at, float gain, uint32_t seed) {
  add(out, at, 0.2f, gain, ping(700.0f, 0.04f));
  add(out, at, 0.2f, 0.6f * gain, ping(1150.0f, 0.03f));
  footstep(out, at + 0.02f, 0.5f * gain, seed);
}

/// Pushing off: a short scuff of the soles and a cloth rustle.
void jumpStart(Sound& out) {
  auto scuff = sweptNoise(131, kEffectRate, 2000.0f, 600.0f, 0.12f);
  add(out, 0.0f, 0.2f, 1.0f, [=](float t) { return scuff(t) * attack(t, 0.01f) * decay(t, 0.05f); });
  footstep(out, 0.0f, 0.5f, 132);
}

/// Coming down: a heavy thump of both feet with grit.
void landing(Sound& out) {
  footstep(out, 0.0f, 1.0f, 133);
  footstep(out, 0.025f, 0.8f, 134);
  add(out, 0.0f, 0.3f, 0.7f, [](float t) { return sine(t, 55.0f) * attack(t, 0.003f) * decay(t, 0.07f); });
}

void gunshot(Sound& out) {
  add(out, 0.0f, 0.4f, 1.0f, sweptNoise(11, kEffectRate, 9000.0f, 500.0f, 0.25f));
  for (size_t i = 0; i < out.s.size(); ++i) out.s[i] *= decay(out.t(i), 0.06f);
  add(out, 0.0f, 0.35f, 0.8f, [](float t) { return sine(t, 55.0f + 90.0f * decay(t, 0.03f)) * decay(t, 0.08f); });
}

void emptyClick(Sound& out) {
  add(out, 0.0f, 0.06f, 0.5f, ping(2600.0f, 0.006f));
  add(out, 0.004f, 0.05f, 0.35f, ping(4100.0f, 0.004f));
}

void reload(Sound& out) {
  add(out, 0.05f, 0.08f, 0.6f, ping(1800.0f, 0.01f));               // magazine released
  add(out, 0.06f, 0.1f, 0.4f, sweptNoise(21, kEffectRate, 3000.0f, 800.0f, 0.1f));
  add(out, 0.35f, 0.15f, 0.2f, sweptNoise(22, kEffectRate, 2500.0f, 2500.0f, 1.0f));  // rattle
  add(out, 0.7f, 0.1f, 0.8f, ping(1300.0f, 0.012f));                // magazine seated
  add(out, 0.7f, 0.12f, 0.5f, [](float t) { return sine(t, 180.0f) * decay(t, 0.03f); });
  add(out, 0.82f, 0.06f, 0.5f, ping(2400.0f, 0.008f));              // bolt
}

void blast(Sound& out, uint32_t seed, float rumbleHz) {
  add(out, 0.0f, out.t(out.s.size()), 1.0f, sweptNoise(seed, kEffectRate, 4000.0f, 150.0f, 0.6f));
  for (size_t i = 0; i < out.s.size(); ++i) out.s[i] *= attack(out.t(i), 0.005f) * decay(out.t(i), 0.28f);
  add(out, 0.0f, out.t(out.s.size()), 0.9f, [=](float t) {
    return sine(t, rumbleHz * (1.0f + decay(t, 0.1f))) * decay(t, 0.35f);
  });
}

void glass(Sound& out) {
  Noise pick{31};
  for (int i = 0; i < 9; ++i) {
    float at = 0.02f + 0.05f * static_cast<float>(i) + 0.02f * pick.next();
    float hz = 3200.0f + 1800.0f * (pick.next() + 1.0f);
    add(out, at, 0.25f, 0.25f, ping(hz, 0.04f + 0.02f * pick.next()));
  }
  add(out, 0.0f, 0.1f, 0.4f, sweptNoise(32, kEffectRate, 8000.0f, 4000.0f, 0.1f));
}

void uiClick(Sound& out) {
  add(out, 0.0f, 0.04f, 0.6f, [](float t) { return sine(t, 1200.0f) * attack(t, 0.001f) * decay(t, 0.008f); });
}

/// A shot: a noise crack through a falling low-pass, the body's boom under it and a tail.
struct ShotVoice {
  uint32_t seed;
  float crackHz, crackTau;  // brightness and length of the crack
  float boomHz, boomTau;    // the low thump
  float tailGain;           // the room's answer after the shot
};

void shot(Sound& out, const ShotVoice& v) {
  const float seconds = out.t(out.s.size());
  auto crack = sweptNoise(v.seed, kEffectRate, v.crackHz, 400.0f, v.crackTau * 4.0f);
  add(out, 0.0f, seconds, 1.0f, [=](float t) { return crack(t) * attack(t, 0.001f) * decay(t, v.crackTau); });
  add(out, 0.0f, seconds, 0.8f, [=](float t) { return sine(t, v.boomHz * (1.0f + decay(t, 0.02f))) * decay(t, v.boomTau); });
  auto tail = sweptNoise(v.seed + 1, kEffectRate, 1500.0f, 300.0f, seconds);
  add(out, 0.02f, seconds, v.tailGain, [=](float t) { return tail(t) * attack(t, 0.03f) * decay(t, seconds * 0.3f); });
}

/// The rocket leaving: a hard pop and the motor's roar hissing away.
void rocketLaunch(Sound& out) {
  shot(out, {81, 5000.0f, 0.03f, 70.0f, 0.1f, 0.0f});
  auto roar = sweptNoise(82, kEffectRate, 2500.0f, 700.0f, 0.7f);
  add(out, 0.02f, 0.75f, 0.7f, [=](float t) { return roar(t) * attack(t, 0.05f) * decay(t, 0.3f); });
}

/// A pump or bolt worked back and forward: two slides, each ending in a clack.
void pump(Sound& out) {
  for (float at : {0.0f, 0.22f}) {
    add(out, at, 0.1f, 0.4f, sweptNoise(91u + static_cast<uint32_t>(at * 100), kEffectRate, 2000.0f, 1200.0f, 0.1f));
    add(out, at + 0.09f, 0.06f, 0.8f, ping(1500.0f + 700.0f * at, 0.01f));
  }
}

/// A gun brought up: a cloth rustle and a light latch.
void gunReady(Sound& out) {
  add(out, 0.0f, 0.25f, 0.3f, [f = sweptNoise(95, kEffectRate, 1500.0f, 3000.0f, 0.25f)](float t) {
    return f(t) * attack(t, 0.05f) * decay(t, 0.1f);
  });
  add(out, 0.22f, 0.06f, 0.7f, ping(2200.0f, 0.008f));
  add(out, 0.25f, 0.05f, 0.4f, ping(3300.0f, 0.005f));
}

/// One shell pushed into the tube; the last one also closes with the action.
void shellIn(Sound& out, bool last) {
  add(out, 0.0f, 0.08f, 0.4f, sweptNoise(97, kEffectRate, 3000.0f, 1500.0f, 0.08f));
  add(out, 0.07f, 0.06f, 0.7f, ping(1100.0f, 0.012f));
  if (last) {
    add(out, 0.25f, 0.1f, 0.4f, sweptNoise(98, kEffectRate, 2000.0f, 1200.0f, 0.1f));
    add(out, 0.34f, 0.06f, 0.9f, ping(1700.0f, 0.012f));
  }
}

/// The machine gun topped up: the lid, a short belt rattle and the lid shut.
void reloadShort(Sound& out) {
  add(out, 0.0f, 0.06f, 0.7f, ping(1400.0f, 0.01f));
  add(out, 0.1f, 0.25f, 0.25f, sweptNoise(99, kEffectRate, 3500.0f, 3500.0f, 1.0f));
  add(out, 0.45f, 0.08f, 0.9f, ping(1000.0f, 0.015f));
  add(out, 0.45f, 0.1f, 0.5f, [](float t) { return sine(t, 160.0f) * decay(t, 0.03f); });
}

/// The minigun's motor: a whine with its harmonics and a flutter, seamless when looped.
void servo(Sound& out) {
  // Whole cycles in the half second, so the loop joins without a click.
  add(out, 0.0f, 0.5f, 1.0f, [](float t) {
    const float flutter = 1.0f + 0.15f * sine(t, 24.0f);
    return flutter * (0.6f * sine(t, 220.0f) + 0.3f * sine(t, 440.0f) + 0.15f * sine(t, 660.0f));
  });
}

/// A blade through the air: band noise rising and falling in pitch.
void swing(Sound& out) {
  auto whoosh = sweptNoise(101, kEffectRate, 600.0f, 3000.0f, 0.15f);
  add(out, 0.0f, 0.3f, 1.0f, [=](float t) { return whoosh(t) * std::sin(kPi * std::min(1.0f, t / 0.3f)); });
}

/// A throw: a softer, lower whoosh and the lever springing off.
void throwWhoosh(Sound& out) {
  auto whoosh = sweptNoise(103, kEffectRate, 400.0f, 1500.0f, 0.25f);
  add(out, 0.0f, 0.35f, 1.0f, [=](float t) { return whoosh(t) * std::sin(kPi * std::min(1.0f, t / 0.35f)); });
  add(out, 0.3f, 0.08f, 0.3f, ping(3600.0f, 0.01f));
}

/// Changing guns: a cloth rustle and two latches.
void gunSwitch(Sound& out) {
  add(out, 0.0f, 0.15f, 0.3f, sweptNoise(105, kEffectRate, 2500.0f, 1200.0f, 0.15f));
  add(out, 0.1f, 0.05f, 0.6f, ping(1900.0f, 0.008f));
  add(out, 0.16f, 0.05f, 0.6f, ping(2500.0f, 0.008f));
}

/// A bright bell for a head shot.
void ding(Sound& out) {
  for (float hz : {1568.0f, 3136.0f, 4704.0f})
    add(out, 0.0f, 0.5f, 1000.0f / hz, [=](float t) { return sine(t, hz) * attack(t, 0.002f) * decay(t, 0.15f); });
}

/// The tick of a hit marker: short, dry and high.
void tick(Sound& out) { add(out, 0.0f, 0.03f, 0.8f, ping(3800.0f, 0.004f)); }

/// A brass casing bouncing on a hard floor: a few high rings, each softer than the last.
void casing(Sound& out, uint32_t seed) {
  Noise pick{seed};
  float at = 0.0f, gain = 0.6f;
  for (int i = 0; i < 4; ++i) {
    add(out, at, 0.1f, gain, ping(4200.0f + 900.0f * pick.next(), 0.02f));
    add(out, at, 0.1f, 0.5f * gain, ping(6900.0f + 700.0f * pick.next(), 0.012f));
    at += 0.07f - 0.012f * static_cast<float>(i);
    gain *= 0.6f;
  }
}

/// A soft plucked note for the music loops.
void note(Sound& out, float at, float seconds, int midi, float gain) {
  float hz = midiHz(midi);
  add(out, at, seconds, gain, [=](float t) {
    float env = attack(t, 0.01f) * decay(t, seconds * 0.45f) * (1.0f - t / seconds);
    return env * (sine(t, hz) + 0.3f * sine(t, 2.0f * hz));
  });
}

/// A calm arpeggio over four chords, one per second, ending where it starts so it loops.
void menuMusic(Sound& out) {
  const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}};  // Am F G Em
  for (int bar = 0; bar < 4; ++bar) {
    float t0 = static_cast<float>(bar);
    note(out, t0, 0.95f, chords[bar][0] - 12, 0.35f);
    for (int step = 0; step < 4; ++step)
      note(out, t0 + 0.25f * static_cast<float>(step), 0.24f, chords[bar][step % 3] + 12, 0.18f);
  }
}

/// A tense pulse: a minor bass on eighths with ticks, two bars at 120 beats a minute.
void levelMusic(Sound& out) {
  const int bass[8] = {45, 45, 48, 45, 43, 43, 44, 44};
  for (int i = 0; i < 16; ++i) {
    float at = 0.25f * static_cast<float>(i);
    note(out, at, 0.22f, bass[i / 2], 0.4f);
    if (i % 2 == 1) add(out, at, 0.05f, 0.15f, sweptNoise(40u + static_cast<uint32_t>(i), kMusicRate, 5000.0f, 5000.0f, 1.0f));
    if (i % 4 == 0) note(out, at, 0.2f, bass[i / 2] + 24, 0.12f);
  }
}

/// The engine's low drone with the wheels' clack over each rail joint, one second that loops.
void trainRumble(Sound& out) {
  add(out, 0.0f, 1.0f, 0.5f, sweptNoise(201u, kEffectRate, 180.0f, 180.0f, 1.0f));
  add(out, 0.0f, 1.0f, 0.25f, [](float t) { return sine(t, 55.0f) + 0.5f * sine(t, 110.0f); });
  for (float at : {0.1f, 0.22f, 0.6f, 0.72f}) add(out, at, 0.08f, 0.5f, ping(900.0f, 0.015f));
}

/// Two notes a minor third apart, the way a diesel's horn sounds.
void trainHorn(Sound& out) {
  for (float hz : {311.0f, 370.0f})
    add(out, 0.0f, 1.2f, 0.3f, [hz](float t) {
      const float env = attack(t, 0.05f) * std::min(1.0f, (1.2f - t) / 0.15f);
      return env * (sine(t, hz) + 0.5f * sine(t, 2.0f * hz) + 0.25f * sine(t, 3.0f * hz));
    });
}

/// Air hissing out, then the leaf thudding home (or the reverse for a door that opens).
void door(Sound& out, bool opening) {
  const float thud = opening ? 0.0f : 0.45f, hiss = opening ? 0.1f : 0.0f;
  add(out, hiss, 0.45f, 0.35f, sweptNoise(211u, kEffectRate, 5000.0f, 1500.0f, 0.45f));
  add(out, thud, 0.15f, 0.8f, [](float t) { return sine(t, 90.0f) * decay(t, 0.04f); });
}

/// Three falling notes: the level is lost.
void levelFailed(Sound& out) {
  const int notes[3] = {64, 61, 57};
  for (int i = 0; i < 3; ++i) note(out, 0.3f * static_cast<float>(i), i == 2 ? 0.9f : 0.3f, notes[i], 0.4f);
}

/// Two rising notes: an objective taken in.
void objectiveConfirm(Sound& out) {
  note(out, 0.0f, 0.15f, 72, 0.4f);
  note(out, 0.12f, 0.3f, 79, 0.4f);
}

constexpr float kPeak = 0.9f;  // -1 dB: where every placeholder peaks unless it is meant to be softer

std::vector<int16_t> toPcm(const Sound& sound, float level) {
  float peak = 1e-6f;
  for (float v : sound.s) peak = std::max(peak, std::fabs(v));
  float gain = level / peak;
  std::vector<int16_t> pcm;
  pcm.reserve(sound.s.size());
  for (float v : sound.s) pcm.push_back(static_cast<int16_t>(std::lround(v * gain * 32767.0f)));
  return pcm;
}

struct Recipe {
  std::string name;
  int rate;
  float seconds;
  std::function<void(Sound&)> make;
  float peak = kPeak;
};

using Footfall = void (*)(Sound&, float at, float gain, uint32_t seed);

/// A way of walking: its loop holds two steps, the second a little softer.
struct Gait {
  const char* name;
  float seconds;       // one loop
  float first, second;  // gains of the two steps
  uint32_t seed;
  float peak;
};
constexpr Gait kGaits[] = {{"walk", 1.0f, 0.7f, 0.6f, 51, kPeak},
                           {"run", 0.6f, 1.0f, 0.9f, 53, kPeak},
                           {"crouch", 1.2f, 0.6f, 0.5f, 55, 0.45f}};  // softly: half as loud

struct Ground {
  const char* tag;  // empty: the plain loops, for concrete and anything untagged
  Footfall step;
};
const Ground kGrounds[] = {{"", footstep}, {"metal", metalStep}, {"wood", woodStep}, {"water", waterStep}, {"glass", glassStep}};

/// "footsteps_<gait>" and "footsteps_<gait>_<surface>" for every gait on every ground.
std::vector<Recipe> footstepRecipes() {
  std::vector<Recipe> out;
  uint32_t groundSeed = 0;
  for (const Ground& g : kGrounds) {
    for (const Gait& gait : kGaits) {
      const std::string suffix = *g.tag ? std::string("_") + g.tag : "";
      const uint32_t seed = gait.seed + groundSeed;
      out.push_back({std::string("footsteps_") + gait.name + suffix, kEffectRate, gait.seconds,
                     [=](Sound& s) {
                       g.step(s, 0.0f, gait.first, seed);
                       g.step(s, gait.seconds / 2, gait.second, seed + 1);
                     },
                     gait.peak});
    }
    groundSeed += 100;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::path(BREACHLINE_ASSET_DIR) / "sounds";
  fs::create_directories(dir);
  std::vector<Recipe> recipes = {
      {"gunshot", kEffectRate, 0.4f, gunshot},
      {"empty_click", kEffectRate, 0.08f, emptyClick},
      {"reload", kEffectRate, 0.95f, reload},
      {"footsteps_climb", kEffectRate, 0.8f, [](Sound& s) { rung(s, 0.0f, 0.8f, 57); rung(s, 0.4f, 0.7f, 58); }},
      {"jump_start", kEffectRate, 0.2f, jumpStart},
      {"landing", kEffectRate, 0.3f, landing},
      {"hurt_1", kEffectRate, 0.35f, [](Sound& s) { grunt(s, 210.0f, 150.0f, 0.35f, 61); }},
      {"hurt_2", kEffectRate, 0.3f, [](Sound& s) { grunt(s, 260.0f, 170.0f, 0.3f, 62); }},
      {"hurt_3", kEffectRate, 0.4f, [](Sound& s) { grunt(s, 180.0f, 120.0f, 0.4f, 63); }},
      {"blast_1", kEffectRate, 1.1f, [](Sound& s) { blast(s, 71, 45.0f); }},
      {"blast_2", kEffectRate, 1.0f, [](Sound& s) { blast(s, 72, 60.0f); }},
      {"glass_tinkle", kEffectRate, 0.6f, glass},
      {"ui_click", kEffectRate, 0.05f, uiClick},
      {"shot_pistol", kEffectRate, 0.3f, [](Sound& s) { shot(s, {111, 7000.0f, 0.025f, 160.0f, 0.04f, 0.15f}); }},
      {"shot_rifle", kEffectRate, 0.35f, [](Sound& s) { shot(s, {112, 9000.0f, 0.035f, 110.0f, 0.06f, 0.25f}); }},
      {"shot_shotgun", kEffectRate, 0.6f, [](Sound& s) { shot(s, {113, 5000.0f, 0.07f, 60.0f, 0.14f, 0.4f}); }},
      {"shot_sniper", kEffectRate, 0.8f, [](Sound& s) { shot(s, {114, 10000.0f, 0.05f, 50.0f, 0.16f, 0.5f}); }},
      {"shot_machinegun", kEffectRate, 0.3f, [](Sound& s) { shot(s, {115, 6000.0f, 0.04f, 80.0f, 0.06f, 0.2f}); }},
      {"shot_minigun", kEffectRate, 0.12f, [](Sound& s) { shot(s, {116, 8000.0f, 0.015f, 140.0f, 0.02f, 0.05f}); }},
      {"rocket_launch", kEffectRate, 0.8f, rocketLaunch},
      {"pump", kEffectRate, 0.4f, pump},
      {"gun_ready", kEffectRate, 0.32f, gunReady},
      {"shell_insert", kEffectRate, 0.16f, [](Sound& s) { shellIn(s, false); }},
      {"shell_last", kEffectRate, 0.42f, [](Sound& s) { shellIn(s, true); }},
      {"reload_short", kEffectRate, 0.6f, reloadShort},
      {"minigun_servo", kEffectRate, 0.5f, servo},
      {"melee_swing", kEffectRate, 0.3f, swing},
      {"grenade_throw", kEffectRate, 0.4f, throwWhoosh},
      {"gun_switch", kEffectRate, 0.22f, gunSwitch},
      {"headshot_ding", kEffectRate, 0.5f, ding},
      {"hit_tick", kEffectRate, 0.04f, tick},
      {"casing_tinkle_1", kEffectRate, 0.35f, [](Sound& s) { casing(s, 121); }},
      {"casing_tinkle_2", kEffectRate, 0.35f, [](Sound& s) { casing(s, 122); }},
      {"train_rumble", kEffectRate, 1.0f, trainRumble, 0.5f},
      {"train_horn", kEffectRate, 1.2f, trainHorn},
      {"door_open", kEffectRate, 0.6f, [](Sound& s) { door(s, true); }},
      {"door_close", kEffectRate, 0.6f, [](Sound& s) { door(s, false); }},
      {"level_failed", kEffectRate, 1.5f, levelFailed},
      {"objective_confirm", kEffectRate, 0.45f, objectiveConfirm},
      {"music_menu", kMusicRate, 4.0f, menuMusic},
      {"music_level", kMusicRate, 4.0f, levelMusic},
  };
  for (Recipe& r : footstepRecipes()) recipes.push_back(std::move(r));
  for (const Recipe& r : recipes) {
    Sound sound(r.rate, r.seconds);
    r.make(sound);
    std::vector<int16_t> pcm = toPcm(sound, r.peak);
    fs::path file = dir / (r.name + ".wav");
    if (!engine::writeFile(file.string(), engine::encodeWav(pcm, 1, r.rate))) {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", file.string().c_str());
      return 1;
    }
    std::printf("%s  %.2f s\n", file.string().c_str(), static_cast<double>(r.seconds));
  }
  return 0;
}
