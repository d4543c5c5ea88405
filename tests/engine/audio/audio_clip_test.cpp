// Sound clips: WAV and Ogg Vorbis decoding, bad files, loading by asset name, and the game's own
// placeholder sounds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_codec.h"
#include "engine/core/file_read.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// WAV fields are little-endian, so the low byte goes first: 0xFFFE is stored as FE FF. The cast
// keeps only the low eight bits.
void put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first to keep the whole value little-endian: 8000 (0x1F40) becomes 40 1F 00
// 00.
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, static_cast<uint16_t>(v));
  put16(b, static_cast<uint16_t>(v >> 16));
}
// Copies exactly four characters of `tag`, so shorter tags need their trailing space, as in "fmt
// ". The size field counts the body without its pad byte: {1, 2, 3} takes 4 + 4 + 3 + 1 = 12 bytes
// but states a size of 3.
void putChunk(std::vector<uint8_t>& b, const char* tag, const std::vector<uint8_t>& body) {
  b.insert(b.end(), tag, tag + 4);
  put32(b, static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() % 2) b.push_back(0);
}

// The defaults give 16-bit mono PCM at 8000 Hz, so a case names only what differs. Designated
// initializers must follow the order of these fields.
struct WavFormat {
  uint16_t formatTag = 1;
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  bool extensible = false;
  bool oddChunkFirst = false;  // an odd-sized chunk before "fmt " (must be skipped with its pad byte)
};

// Nothing here is checked, so the same builder also makes the files that decoding must refuse,
// such as three channels or a zero rate.
std::vector<uint8_t> makeWav(const WavFormat& s, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> fmt;
  // An extensible header puts 0xFFFE here and moves the real format tag into the sub-format
  // further down.
  put16(fmt, s.extensible ? 0xFFFE : s.formatTag);
  put16(fmt, s.channels);
  put32(fmt, s.rate);
  // Bytes per second, multiplied before dividing by 8: 8000 Hz, 2 channels and 16 bits give 32000.
  put32(fmt, s.rate * s.channels * s.bits / 8);
  put16(fmt, static_cast<uint16_t>(s.channels * s.bits / 8));
  put16(fmt, s.bits);
  if (s.extensible) {
    // Length of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16 of
    // sub-format make 22.
    put16(fmt, 22);
    put16(fmt, s.bits);
    put32(fmt, 0);
    put16(fmt, s.formatTag);  // first two bytes of the sub-format GUID
    for (int i = 0; i < 14; ++i) fmt.push_back(0);
  }
  std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
  if (s.oddChunkFirst) putChunk(body, "LIST", {1, 2, 3});
  putChunk(body, "fmt ", fmt);
  putChunk(body, "data", data);
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  // The RIFF size counts from "WAVE" onward, leaving out the "RIFF" tag and the size field itself.
  put32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Built from the path this source was compiled under, so the source tree must still be there when
// the test runs.
fs::path fixtureDir() { return fs::path(__FILE__).parent_path() / "data"; }

}  // namespace

TEST(AudioClipDecode, PcmWavVariantsBecomeSixteenBitSamples) {
  struct Case {
    const char* label;
    WavFormat format;
    std::vector<uint8_t> data;
    std::vector<int16_t> want;
  };
  // 8-bit WAV samples are unsigned with silence at 128, so each becomes (v - 128) * 256: 255 gives
  // 32512, 0 gives -32768 and 192 gives 16384. 16-bit samples keep their value, low byte first: 00
  // 80 is -32768.
  const std::vector<Case> cases = {
      {"8-bit mono", {.bits = 8}, {128, 255, 0, 192}, {0, 127 * 256, -128 * 256, 64 * 256}},
      {"8-bit stereo", {.channels = 2, .bits = 8}, {128, 0, 255, 128}, {0, -32768, 32512, 0}},
      {"16-bit mono", {}, {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80}, {1, -1, -32768}},
      {"16-bit stereo", {.channels = 2}, {0x10, 0x00, 0xF0, 0xFF}, {16, -16}},
      {"extensible header", {.extensible = true}, {0x02, 0x00}, {2}},
      {"chunk before format", {.oddChunkFirst = true}, {0x03, 0x00}, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AudioClipPtr clip = AudioClip::fromMemory(c.label, makeWav(c.format, c.data));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), c.want);
    EXPECT_EQ(clip->channels(), c.format.channels);
    EXPECT_EQ(clip->sampleRate(), 8000);
    // Samples are divided by channels first, as length counts frames: four stereo samples are two
    // frames, 0.00025 s.
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.want.size() / c.format.channels) / 8000.0f);
  }
}

TEST(AudioClipDecode, BadFilesGiveNoClip) {
  // The RIFF header takes 12 bytes and the chunk header 8, so cutting at 30 leaves 10 of the 16
  // format bytes.
  std::vector<uint8_t> truncatedHeader = makeWav({}, {1, 0, 2, 0});
  truncatedHeader.resize(30);  // cut inside the format chunk
  std::vector<uint8_t> noData = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"not RIFF", {'A', 'B', 'C', 'D', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"truncated format", truncatedHeader},
      {"no chunks", noData},
      {"float samples", makeWav({.formatTag = 3, .bits = 32}, {0, 0, 0, 0})},
      {"24-bit", makeWav({.bits = 24}, {0, 0, 0})},
      {"three channels", makeWav({.channels = 3}, {0, 0, 0, 0, 0, 0})},
      {"zero rate", makeWav({.rate = 0}, {0, 0})},
      {"Ogg magic, no stream", {'O', 'g', 'g', 'S', 0, 2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_FALSE(AudioClip::fromMemory(c.label, c.bytes));
  }
}

TEST(AudioClipDecode, DataSizeBeyondTheFileReadsWhatIsThere) {
  // A recorder killed before it fixed up its header leaves the data size at its maximum.
  std::vector<uint8_t> wav = makeWav({}, {5, 0, 6, 0, 7});
  // The last 10 bytes are the 4-byte size, five data bytes and their pad.
  const size_t dataSize = wav.size() - 6 - 4;  // the data chunk's size field (data + pad follow)
  std::memset(wav.data() + dataSize, 0xFF, 4);
  AudioClipPtr clip = AudioClip::fromMemory("open-ended", wav);
  ASSERT_TRUE(clip);
  // The odd last byte 7 joins the pad byte 0 to make 0x0007, hence a third sample.
  EXPECT_EQ(clip->samples(), (std::vector<int16_t>{5, 6, 7})) << "the pad byte cannot be told apart";
}

TEST(AudioClipDecode, EncodedWavReadsBackTheSame) {
  std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 7};
  AudioClipPtr clip = AudioClip::fromMemory("round trip", encodeWav(samples, 2, 44100));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), samples);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frames(), 3u);
}

// tone_440hz.ogg: half a second of a 440 Hz sine, mono at 22050 Hz, encoded with libvorbis.
TEST(AudioClipDecode, OggVorbisDecodesToTheTone) {
  AudioClipPtr clip = AudioClip::loadFile((fixtureDir() / "tone_440hz.ogg").string());
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  int crossings = 0;
  const auto& s = clip->samples();
  // A sine changes sign twice a cycle, so half the crossings over the length is its frequency.
  // Zero counts as positive, so a sample landing on it adds no extra crossing.
  for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  EXPECT_NEAR(crossings / 2.0 / clip->length(), 440.0, 10.0);

  std::vector<uint8_t> bytes = readBinaryFile((fixtureDir() / "tone_440hz.ogg").string()).bytes;
  // Without this an unreadable fixture would pass the check below, since empty input gives no clip
  // either.
  ASSERT_FALSE(bytes.empty());
  bytes.resize(bytes.size() / 8);  // cut inside the headers
  EXPECT_FALSE(AudioClip::fromMemory("cut", bytes));
}

class AssetFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The asset directory is shared by the whole process, so it is put back in TearDown for tests
    // such as GameSounds that load from the usual place.
    saved_ = AudioClip::assetDirectory();
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("breachline_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "sounds");
  }
  void TearDown() override {
    AudioClip::setAssetDirectory(saved_);
    fs::remove_all(dir_);
  }
  std::string saved_;
  fs::path dir_;
};

TEST_F(AssetFolderTest, LoadsByNameFromTheChosenFolderAndSharesTheClip) {
  std::vector<int16_t> samples(800, 100);
  ASSERT_TRUE(writeFile((dir_ / "sounds" / "beep.wav").string(), encodeWav(samples, 1, 8000)));
  fs::copy_file(fixtureDir() / "tone_440hz.ogg", dir_ / "sounds" / "tone.ogg");
  // Takes the parent of "sounds": `load("beep")` then finds sounds/beep.wav below it.
  AudioClip::setAssetDirectory(dir_.string());

  AudioClipPtr beep = AudioClip::load("beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->name(), "beep");
  EXPECT_FLOAT_EQ(beep->length(), 0.1f);
  // Compares pointers, so an equal but separately decoded clip would fail.
  EXPECT_EQ(AudioClip::load("beep"), beep) << "a second load shares the clip";
  EXPECT_TRUE(AudioClip::load("tone")) << ".ogg is looked for when there is no .wav";
  EXPECT_FALSE(AudioClip::load("missing"));
}

TEST(GameSounds, EveryPlaceholderLoadsAsShortMonoSound) {
  const char* names[] = {"gunshot",  "empty_click", "reload",   "footsteps_walk", "footsteps_run",
                         "hurt_1",   "hurt_2",      "hurt_3",   "blast_1",        "blast_2",
                         "glass_tinkle", "ui_click", "music_menu", "music_level"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    AudioClipPtr clip = AudioClip::load(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_GT(clip->length(), 0.02f);
    EXPECT_LE(clip->length(), 5.0f);
    int peak = 0;
    // Widened to int first because the magnitude of -32768 does not fit in 16 bits.
    for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 10000) << "audible";
  }
}
