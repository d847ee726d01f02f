/*
 * Checks which sound files are let through to a decoder, first from bytes in memory, then from
 * paths on disk. The helpers build a good file of each kind and change one field or cut it short,
 * so a failing case points at the field that was misjudged. HeaderIsPlayable serves such bytes to
 * the header check through a read callback; the last test goes through CheckMediaFile, which also
 * has to judge what kind of file a path names.
 */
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

// The callback acts like a file read: a request that crosses the end gets a short count, one that
// starts beyond it gets 0. With a file cut to 30 bytes, asking for 16 at offset 20 yields 10,
// which is how the check can notice a truncated header.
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
  // Puts in as many bytes as it takes out, so the offsets of all later fields hold. The size must
  // therefore be the field's own width.
  bytes.replace(at, static_cast<size_t>(size), field);
  return bytes;
}

// Offsets from the start of a file made by WaveBytes: 12 bytes of RIFF header and 8 of chunk
// header put the format code at 20 and the channels at 22. The rate and bytes per second are 4
// bytes wide, the other three 2.
constexpr uint32_t kChannels = 22, kRate = 24, kBytesPerSecond = 28, kBlockAlign = 32, kSampleBits = 34;
// The Sun header's big-endian fields.
constexpr uint32_t kSunDataOffset = 4, kSunRate = 16, kSunChannels = 20;

std::string SunWith(uint32_t at, uint32_t value) {
  std::string bytes = test::SunBytes(3, 8000, 1, std::string(400, '\x11'));
  std::string field;
  test::PutBE(field, value, 4);
  return bytes.replace(at, 4, field);
}

// The same header with every field little-endian and the magic "dns.".
std::string DecSun(uint32_t rate) {
  // Five 4-byte fields follow the magic, 24 bytes in all, which is also the data offset given in
  // the first field.
  std::string bytes = "dns.";
  for (const uint32_t field : {24u, 400u, 3u, rate, 1u}) PutLE(bytes, field, 4);
  return bytes + std::string(400, '\x11');
}

// An IFF voice: "FORM" size "8SVX", then its "VHDR" with the rate at 12.
std::string IffVoice(uint32_t rate) {
  std::string header(20, '\0');
  // The rate is 16 bits, high byte first: 8000 is 0x1F40 and gives 0x1F, 0x40. A rate above 65535
  // would lose its upper bits.
  header[12] = static_cast<char>(rate >> 8);
  header[13] = static_cast<char>(rate);
  std::string vhdr = "VHDR";
  test::PutBE(vhdr, 20, 4);
  std::string body = "8SVX" + vhdr + header + "BODY";
  test::PutBE(body, 4, 4);
  body += "abcd";
  std::string bytes = "FORM";
  // The size counts everything after itself: 4 for the kind, 28 for the voice header chunk and 12
  // for the body chunk make 44.
  test::PutBE(bytes, static_cast<uint32_t>(body.size()), 4);
  return bytes + body;
}

// Keeps zero bytes inside a literal, where a string built from a plain char pointer would end at
// the first one. N - 1 leaves out the literal's own terminator.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
  return std::string(text, N - 1);
}

// An exponent of all ones with fraction bits set is no number; the infinite case below has the
// same exponent and only the top mantissa bit.
std::string NaNRate() { return std::string("\x7F\xFF\xC0\0\0\0\0\0\0\0", 10); }

// The size field gives the length without padding, yet the next chunk starts at an even offset.
// "abc" is stored with size 3 but takes 12 bytes, so a reader that skips just 3 misses the
// following chunk.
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
  // Each empty chunk takes 8 bytes, so the format chunk lies 40000 bytes further on. The case
  // expects a refusal, which holds the search to a limit.
  for (int i = 0; i < 5000; ++i) manyChunks += Chunk("junk", "");
  // Content of an unrecognised kind counts as playable here, while a recognised kind with an
  // impossible field does not. Some cases differ in one property only: 4 bits per sample pass with
  // format code 0x11 but not as PCM. The negative AIFF rate is 44100 with its exponent bytes
  // 0x400E turned into 0xC00E, which sets the sign. The rate that is not normalised also works out
  // to 44100, but its mantissa lacks the leading one bit.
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
      {"WAV with 8-bit samples", WaveBytes(1, 1, 8000, 8, pcm), true},
      {"WAV of six channels", WaveBytes(1, 6, 48000, 16, pcm), true},
      {"WAV of 4-bit ADPCM", WaveWith(kSampleBits, 4, 2).replace(20, 2, "\x11\0", 2), true},
      {"WAV with 0 bits per sample", WaveWith(kSampleBits, 0, 2), false},
      {"WAV with 65535 bits per sample", WaveWith(kSampleBits, 65535, 2), false},
      {"WAV of PCM samples of 4 bits", WaveWith(kSampleBits, 4, 2), false},
      {"Sun", test::SunBytes(3, 8000, 1, pcm), true},
      {"Sun with data of unknown size", SunWith(8, 0xFFFFFFFF), true},
      {"DEC, little-endian", DecSun(8000), true},
      {"Sun with sample rate 0xFFFFFFFF", SunWith(kSunRate, 0xFFFFFFFF), false},
      {"Sun with sample rate 2000000000", SunWith(kSunRate, 2000000000), false},
      {"Sun with sample rate 0", SunWith(kSunRate, 0), false},
      {"Sun without channels", SunWith(kSunChannels, 0), false},
      {"Sun with 0xFFFFFFFF channels", SunWith(kSunChannels, 0xFFFFFFFF), false},
      {"Sun whose data starts inside the header", SunWith(kSunDataOffset, 8), false},
      {"Sun whose header is cut off", test::SunBytes(3, 8000, 1, "").substr(0, 20), false},
      {"DEC with sample rate 0xFFFFFFFF", DecSun(0xFFFFFFFF), false},
      {"IFF voice", IffVoice(8000), true},
      {"IFF voice with sample rate 0", IffVoice(0), false},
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
      {"empty: nothing to decode", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HeaderIsPlayable(c.bytes), c.playable) << c.name;
}

TEST(SoundFileHeaderTest, OnlyRegularFilesReachADecoder) {
  test::TempFolder folder;
  const std::string good = test::WriteBytes(folder.path + "/good.wav", WaveBytes(1, 1, 8000, 16, "abcd"));
  const std::string damaged = test::WriteBytes(folder.path + "/damaged.wav", WaveWith(kBytesPerSecond, 0, 4));
  const std::string fifo = folder.path + "/pipe.wav";
  // Nothing ever opens this pipe for writing, so a check that opened it for reading in blocking
  // mode would hang the test.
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
