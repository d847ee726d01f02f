#include "media/SoundFileHeader.h"

#include <cmath>
#include <cstring>

namespace kq {
namespace {

// A header's chunks are few; decoders search on for their format chunk, so a
// file whose format lies beyond this many chunks is refused.
constexpr int kMostChunks = 4096;
constexpr uint64_t kChunkHeaderSize = 8;
constexpr size_t kWaveFormatSize = 16;
constexpr size_t kAiffCommonSize = 18;
constexpr size_t kIffVoiceHeaderSize = 20;
// The Sun/NeXT header: magic, data offset, data size, encoding, rate, channels.
constexpr size_t kSunHeaderSize = 24;
constexpr uint32_t kWidestSampleBits = 64;
// Formats whose samples are whole bytes of linear or floating-point numbers.
constexpr uint32_t kWavePcm = 1;
constexpr uint32_t kWaveFloat = 3;
constexpr uint32_t kWaveExtensible = 0xFFFE;
// Bytes per sample of the widest sample format.
constexpr uint64_t kWidestSampleBytes = 8;

enum class ByteOrder { kLittle, kBig };

uint32_t Read16(const uint8_t* p, ByteOrder order) {
  return order == ByteOrder::kLittle ? uint32_t(p[0]) | uint32_t(p[1]) << 8 : uint32_t(p[0]) << 8 | p[1];
}

uint32_t Read32(const uint8_t* p, ByteOrder order) {
  return order == ByteOrder::kLittle ? Read16(p, order) | Read16(p + 2, order) << 16
                                     : Read16(p, order) << 16 | Read16(p + 2, order);
}

bool RateInRange(double rate) { return std::isfinite(rate) && rate >= 1.0 && rate <= kMostSoundSampleRate; }

bool ChannelsInRange(uint32_t channels) { return channels >= 1 && channels <= kMostSoundChannels; }

// Compressed formats have samples of a few bits; none has none or wider
// samples than the widest.
bool WaveSampleBitsInRange(uint32_t formatTag, uint32_t sampleBits) {
  const bool wholeBytes = formatTag == kWavePcm || formatTag == kWaveFloat || formatTag == kWaveExtensible;
  return sampleBits >= (wholeBytes ? 8u : 1u) && sampleBits <= kWidestSampleBits;
}

bool WaveFormatIsPlayable(const uint8_t* format) {
  const uint32_t formatTag = Read16(format, ByteOrder::kLittle);
  const uint32_t channels = Read16(format + 2, ByteOrder::kLittle);
  const uint32_t rate = Read32(format + 4, ByteOrder::kLittle);
  const uint32_t bytesPerSecond = Read32(format + 8, ByteOrder::kLittle);
  const uint32_t blockAlign = Read16(format + 12, ByteOrder::kLittle);
  const uint32_t sampleBits = Read16(format + 14, ByteOrder::kLittle);
  return ChannelsInRange(channels) && RateInRange(rate) && bytesPerSecond >= 1 &&
         bytesPerSecond <= uint64_t(rate) * channels * kWidestSampleBytes && blockAlign >= 1 &&
         WaveSampleBitsInRange(formatTag, sampleBits);
}

// The rate is an 80-bit extended number: sign and exponent, then a 64-bit
// mantissa whose top bit is set when it is normalised. Decoders read only the
// mantissa's top bits, so only a normalised positive number passes.
bool AiffCommonIsPlayable(const uint8_t* common) {
  const uint32_t channels = Read16(common, ByteOrder::kBig);
  const uint32_t sampleBits = Read16(common + 6, ByteOrder::kBig);
  const uint8_t* rate = common + 8;
  const uint32_t signAndExponent = Read16(rate, ByteOrder::kBig);
  const uint64_t mantissa = uint64_t(Read32(rate + 2, ByteOrder::kBig)) << 32 | Read32(rate + 6, ByteOrder::kBig);
  if (signAndExponent & 0x8000 || !(mantissa >> 63)) return false;
  const double value = std::ldexp(static_cast<double>(mantissa), int(signAndExponent) - 16383 - 63);
  return ChannelsInRange(channels) && sampleBits >= 8 && sampleBits <= kWidestSampleBits && RateInRange(value);
}

// An IFF voice's header: sample counts, then the rate as 16 bits.
bool IffVoiceHeaderIsPlayable(const uint8_t* header) { return RateInRange(Read16(header + 12, ByteOrder::kBig)); }

struct Container {
  const char* form;
  const char* kinds[2];
  ByteOrder order;
  const char* formatChunk;
  size_t formatSize;
  bool (*playable)(const uint8_t* format);
};

const Container kContainers[] = {
    {"RIFF", {"WAVE", "WAVE"}, ByteOrder::kLittle, "fmt ", kWaveFormatSize, &WaveFormatIsPlayable},
    {"FORM", {"AIFF", "AIFC"}, ByteOrder::kBig, "COMM", kAiffCommonSize, &AiffCommonIsPlayable},
    {"FORM", {"8SVX", "16SV"}, ByteOrder::kBig, "VHDR", kIffVoiceHeaderSize, &IffVoiceHeaderIsPlayable},
};

// Sun's ".snd" header is big-endian; DEC's "dns." is the same header little-endian.
bool SunHeaderIsPlayable(const uint8_t* header, ByteOrder order) {
  const uint32_t dataOffset = Read32(header + 4, order);
  const uint32_t rate = Read32(header + 16, order);
  const uint32_t channels = Read32(header + 20, order);
  return dataOffset >= kSunHeaderSize && RateInRange(rate) && ChannelsInRange(channels);
}

// The first format chunk decides; a file without one is the decoder's to refuse.
bool FormatChunkIsPlayable(const SoundFileReader& read, const Container& container) {
  uint64_t offset = 12;
  for (int chunk = 0; chunk < kMostChunks; ++chunk) {
    uint8_t header[kChunkHeaderSize];
    if (read(offset, header, sizeof header) != sizeof header) return true;
    const uint64_t size = Read32(header + 4, container.order);
    if (std::memcmp(header, container.formatChunk, 4) == 0) {
      static_assert(kIffVoiceHeaderSize >= kAiffCommonSize && kIffVoiceHeaderSize >= kWaveFormatSize);
      uint8_t format[kIffVoiceHeaderSize] = {};
      if (size < container.formatSize ||
          read(offset + kChunkHeaderSize, format, container.formatSize) != container.formatSize) {
        return false;
      }
      return container.playable(format);
    }
    offset += kChunkHeaderSize + size + (size & 1);
  }
  return false;
}

}  // namespace

bool SoundFileHeaderIsPlayable(const SoundFileReader& read) {
  uint8_t sun[kSunHeaderSize];
  const size_t sunRead = read(0, sun, sizeof sun);
  // No byte at all: no decoder has anything to open.
  if (sunRead == 0) return false;
  for (const ByteOrder order : {ByteOrder::kBig, ByteOrder::kLittle}) {
    if (sunRead >= 4 && Read32(sun, order) == 0x2E736E64) return sunRead == sizeof sun && SunHeaderIsPlayable(sun, order);
  }
  uint8_t start[12];
  if (read(0, start, sizeof start) != sizeof start) return true;
  for (const Container& container : kContainers) {
    if (std::memcmp(start, container.form, 4) != 0) continue;
    if (std::memcmp(start + 8, container.kinds[0], 4) != 0 && std::memcmp(start + 8, container.kinds[1], 4) != 0) {
      continue;
    }
    return FormatChunkIsPlayable(read, container);
  }
  return true;
}

}  // namespace kq
