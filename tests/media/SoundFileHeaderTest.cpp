#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "media/MediaFileCheckPosix.h"
#include "media/SoundFileHeader.h"
#include "media/SoundFiles.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

using test::AiffBytes;
using test::ExtendedRate;
using test::PutLE;
using test::WaveBytes;

bool HeaderIsPlayable(const std::string& bytes) {
  return SoundFileHeaderIsPlayable([&](uint64_t offset, uint8_t* out, size_t size) -> size_t {
    if (offset >= bytes.size()) return 0;
    const size_t count = std::min<uint64_t>(size, bytes.size() - offset);
    std::memcpy(out, bytes.data() + offset, count);
    return count;
  });
}

// The format chunk's 16 bytes at 20; the rest of the file as WaveBytes makes it.
std::string WaveWith(uint32_t at, uint32_t value, int size) {
  std::string bytes = WaveBytes(1, 2, 44100, 16, std::string(400, '\x11'));
  std::string field;
  PutLE(field, value, size);
  bytes.replace(at, static_cast<size_t>(size), field);
  return bytes;
}

constexpr uint32_t kChannels = 22, kRate = 24, kBytesPerSecond = 28, kBlockAlign = 32;

template <size_t N>
std::string Bytes(const char (&text)[N]) {
  return std::string(text, N - 1);
}

std::string NaNRate() { return std::string("\x7F\xFF\xC0\0\0\0\0\0\0\0", 10); }

std::string Chunk(const char* id, const std::string& body) {
  std::string bytes = id;
  PutLE(bytes, static_cast<uint32_t>(body.size()), 4);
  return bytes + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

// A WAV file whose format chunk comes after the given chunks.
std::string WaveAfter(const std::string& chunks) {
  const std::string plain = WaveBytes(1, 1, 8000, 16, std::string(64, '\x01'));
  std::string bytes = plain.substr(0, 12) + chunks + plain.substr(12);
  return bytes;
}

TEST(SoundFileHeaderTest, DamagedFormatHeadersAreRefused) {
  const std::string pcm(400, '\x11');
  struct Case {
    const char* name;
    std::string bytes;
    bool playable;
  };
  std::string manyChunks;
  for (int i = 0; i < 5000; ++i) manyChunks += Chunk("junk", "");
  const std::vector<Case> cases = {
      {"WAV", WaveBytes(1, 2, 44100, 16, pcm), true},
      {"WAV, float samples", WaveBytes(3, 1, 48000, 32, pcm), true},
      {"WAV at the highest rate", WaveWith(kRate, kMostSoundSampleRate, 4), true},
      {"WAV after other chunks, one of odd size", WaveAfter(Chunk("LIST", "abc") + Chunk("junk", "")), true},
      {"WAV without bytes per second", WaveWith(kBytesPerSecond, 0, 4), false},
      {"WAV with bytes per second beyond any sample", WaveWith(kBytesPerSecond, 0xFFFFFFFF, 4), false},
      {"WAV with sample rate 0", WaveWith(kRate, 0, 4), false},
      {"WAV with sample rate 0xFFFFFFFF", WaveWith(kRate, 0xFFFFFFFF, 4), false},
      {"WAV beyond the highest rate", WaveWith(kRate, kMostSoundSampleRate + 1, 4), false},
      {"WAV without channels", WaveWith(kChannels, 0, 2), false},
      {"WAV without block size", WaveWith(kBlockAlign, 0, 2), false},
      {"WAV with a short format chunk", WaveWith(16, 8, 4), false},
      {"WAV whose format chunk is cut off", WaveBytes(1, 2, 44100, 16, pcm).substr(0, 30), false},
      {"WAV whose format lies beyond the chunks searched", WaveAfter(manyChunks), false},
      {"AIFF", AiffBytes("AIFF", 2, 16, ExtendedRate(44100), pcm), true},
      {"AIFF-C", AiffBytes("AIFC", 1, 16, ExtendedRate(8000), pcm), true},
      {"AIFF with sample rate 0", AiffBytes("AIFF", 2, 16, ExtendedRate(0), pcm), false},
      {"AIFF with sample rate NaN", AiffBytes("AIFF", 2, 16, NaNRate(), pcm), false},
      {"AIFF with an infinite rate",
       AiffBytes("AIFF", 2, 16, std::string("\x7F\xFF\x80\0\0\0\0\0\0\0", 10), pcm), false},
      {"AIFF with a negative rate",
       AiffBytes("AIFF", 2, 16, "\xC0\x0E" + ExtendedRate(44100).substr(2), pcm), false},
      {"AIFF with a rate not normalised",
       AiffBytes("AIFF", 2, 16, std::string("\x40\x1E\0\0\xAC\x44\0\0\0\0", 10), pcm), false},
      {"AIFF with a huge rate", AiffBytes("AIFF", 2, 16, ExtendedRate(0xFFFFFFFF), pcm), false},
      {"AIFF without channels", AiffBytes("AIFF", 0, 16, ExtendedRate(44100), pcm), false},
      {"AIFF with samples of 4 bits", AiffBytes("AIFF", 1, 4, ExtendedRate(44100), pcm), false},
      {"AIFF whose common chunk is cut off", AiffBytes("AIFF", 1, 16, ExtendedRate(44100), pcm).substr(0, 30), false},
      {"WAV without a format chunk", Bytes("RIFF\x0C\0\0\0WAVEdata\0\0\0\0"), true},
      {"another RIFF kind", Bytes("RIFF\x0C\0\0\0AVI fmt \0\0\0\0"), true},
      {"no header at all", std::string(64, '\x01'), true},
      {"shorter than a header", "RIFF", true},
      {"empty", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(HeaderIsPlayable(c.bytes), c.playable) << c.name;
}

TEST(SoundFileHeaderTest, OnlyRegularFilesReachADecoder) {
  test::TempFolder folder;
  const std::string good = test::WriteBytes(folder.path + "/good.wav", WaveBytes(1, 1, 8000, 16, "abcd"));
  const std::string damaged = test::WriteBytes(folder.path + "/damaged.wav", WaveWith(kBytesPerSecond, 0, 4));
  const std::string fifo = folder.path + "/pipe.wav";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A resource inside a larger file starts at its offset.
  const std::string inside =
      test::WriteBytes(folder.path + "/inside", std::string(100, 'x') + WaveBytes(1, 1, 8000, 16, "abcd"));
  EXPECT_EQ(CheckMediaFile(good, 0), MediaFileVerdict::kPlayable);
  EXPECT_EQ(CheckMediaFile(inside, 100), MediaFileVerdict::kPlayable);
  EXPECT_EQ(CheckMediaFile(damaged, 0), MediaFileVerdict::kDamaged);
  EXPECT_EQ(CheckMediaFile(fifo, 0), MediaFileVerdict::kNoFile);
  EXPECT_EQ(CheckMediaFile(folder.path, 0), MediaFileVerdict::kNoFile);
  EXPECT_EQ(CheckMediaFile(folder.path + "/missing.wav", 0), MediaFileVerdict::kNoFile);
  EXPECT_EQ(CheckMediaFile("/dev/zero", 0), MediaFileVerdict::kNoFile);
  EXPECT_EQ(CheckMediaFile(good, -1), MediaFileVerdict::kNoFile);
}

}  // namespace
}  // namespace kq
