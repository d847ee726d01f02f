// The format header of a WAV, AIFF, IFF voice (8SVX, 16SV) or Sun/NeXT (.au,
// ".snd") file, checked before a decoder sees it:
// decoders divide by the header's rates and sizes, and a rate beyond any
// device keeps a decoder busy for ever.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace kq {

constexpr uint32_t kMostSoundSampleRate = 768000;
constexpr uint32_t kMostSoundChannels = 256;

// Reads up to size bytes at offset (counted from where the sound starts) and
// answers how many it read.
using SoundFileReader = std::function<size_t(uint64_t offset, uint8_t* bytes, size_t size)>;

// False for a file with no byte at all, a WAV or AIFF file whose format header gives no channels, a
// sample rate of 0, beyond kMostSoundSampleRate or not a number, no bytes per
// second or per frame, no bits per sample or more than 64, or (linear or
// floating-point samples) samples narrower than a byte, or whose format header
// lies beyond a bounded number of chunks; for an IFF voice whose rate is 0;
// for a Sun/NeXT file whose header is cut short, whose data starts inside it,
// or whose rate or channels are out of those ranges. True for every other
// file, which the decoders judge themselves.
bool SoundFileHeaderIsPlayable(const SoundFileReader& read);

}  // namespace kq
