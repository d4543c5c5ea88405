// Sound reaching a real OpenAL device: OpenAL Soft's "wave" back end writes the mix to a file, which
// must hold the tone when a source plays it and nothing when the source was stopped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/audio/audio_codec.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// OpenAL Soft reads its configuration once per process, so this must run before any device opens.
fs::path routeOpenAlToWaveFile(const fs::path& dir) {
  fs::path recording = dir / "mix.wav";
  fs::path config = dir / "alsoft.conf";
  std::string text = "[general]\nchannels = mono\nsample-type = int16\nfrequency = 22050\ndither = false\n"
                     "[wave]\nfile = " + recording.string() + "\n";
  writeFile(config.string(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  setenv("ALSOFT_CONF", config.string().c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  return recording;
}

AudioClipPtr tone(float seconds, float hz) {
  const int rate = 22050;
  std::vector<int16_t> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<int16_t>(12000.0 * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / rate));
  return AudioClip::fromSamples("tone", std::move(s), 1, rate);
}

struct Take {
  bool opened = false;
  int peak = 0;
  float seconds = 0.0f;
};

// Plays a 0.3 s tone (or stops it at once) on the device and lets the mixer run for real time.
Take record(const fs::path& file, bool stopAtOnce) {
  Take take;
  {
    Engine engine;
    AudioSystem& audio = engine.addSystem<AudioSystem>(engine, AudioOutput::Device);
    if (audio.backendName() != "OpenAL") return take;
    take.opened = true;
    AudioSource& s = GameObject::create("Speaker").addComponent<AudioSource>();
    s.setClip(tone(0.3f, 440.0f));
    s.play();
    if (stopAtOnce) s.stop();
    // The wave writer mixes in real time: run real frames until the device has played the tone
    // through (a loaded machine may take longer), and at least 0.4 s.
    auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::steady_clock::now() - start; };
    while (elapsed() < std::chrono::milliseconds(400) || (s.isPlaying() && elapsed() < std::chrono::seconds(10))) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      engine.runFrame(0.02f);
    }
    EXPECT_FALSE(s.isPlaying());
  }  // the engine goes, the device closes and the file is complete
  AudioClipPtr mix = AudioClip::loadFile(file.string());
  if (!mix) return take;
  take.seconds = mix->length();
  for (int16_t v : mix->samples()) take.peak = std::max(take.peak, std::abs(static_cast<int>(v)));
  return take;
}

}  // namespace

TEST(WaveDevice, RecordsTheToneAndSilenceWhenStopped) {
  fs::path dir = fs::temp_directory_path() / ("breachline_wave_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path file = routeOpenAlToWaveFile(dir);

  Take played = record(file, false);
  if (!played.opened) {
    fs::remove_all(dir);
    GTEST_SKIP() << "OpenAL's wave back end did not open, so no device test on this machine";
  }
  Take stopped = record(file, true);
  fs::remove_all(dir);

  EXPECT_GT(played.seconds, 0.3f);
  EXPECT_GT(played.peak, 3000) << "the tone reached the device";
  EXPECT_GT(stopped.seconds, 0.3f);
  EXPECT_LE(stopped.peak, 2) << "a stopped source leaves the output silent";
}

TEST(AudioDevice, FallsBackToTheSilentBackEndWhenNoDeviceOpens) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: OpenAL reads its drivers once
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        Engine engine;
        AudioSystem& audio = engine.addSystem<AudioSystem>(engine, AudioOutput::Device);
        AudioSource& s = GameObject::create("Speaker").addComponent<AudioSource>();
        s.setClip(tone(0.45f, 440.0f));
        s.play();
        bool ok = audio.backendName() == "null" && s.isPlaying();
        engine.runFrames(5, 0.1f);
        std::exit(ok && !s.isPlaying() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "AUDIO: no sound device");
}
