// Sound files written by the tests: RIFF WAVE with 16-bit integer or 32-bit
// float samples, interleaved.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace kq::test {

inline void PutLE(std::string& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The whole file's bytes; format 1 is PCM, 3 IEEE float.
inline std::string WaveBytes(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
  std::string bytes = "RIFF";
  PutLE(bytes, static_cast<uint32_t>(36 + data.size()), 4);
  bytes += "WAVEfmt ";
  PutLE(bytes, 16, 4);
  PutLE(bytes, format, 2);
  PutLE(bytes, channels, 2);
  PutLE(bytes, rate, 4);
  PutLE(bytes, rate * channels * bits / 8, 4);
  PutLE(bytes, channels * bits / 8, 2);
  PutLE(bytes, bits, 2);
  bytes += "data";
  PutLE(bytes, static_cast<uint32_t>(data.size()), 4);
  return bytes + data;
}

inline std::string Wave16(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples) {
  return WaveBytes(1, channels, rate, 16,
                   std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(int16_t)));
}

inline std::string WaveFloat(uint16_t channels, uint32_t rate, const std::vector<float>& samples) {
  return WaveBytes(3, channels, rate, 32,
                   std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)));
}

inline std::string WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

inline void PutBE(std::string& bytes, uint64_t value, int size) {
  for (int i = size - 1; i >= 0; --i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A whole number as the 80-bit extended rate of an AIFF header.
inline std::string ExtendedRate(uint32_t rate) {
  std::string bytes;
  if (rate == 0) return std::string(10, '\0');
  int top = 31;
  while (!(rate >> top)) --top;
  PutBE(bytes, 16383 + top, 2);
  PutBE(bytes, uint64_t{rate} << (63 - top), 8);
  return bytes;
}

// An AIFF file ("AIFF" or "AIFC") of 16-bit big-endian samples whose common
// chunk carries the given channels, sample size and 10 rate bytes.
inline std::string AiffBytes(const char* kind, uint16_t channels, uint16_t bits, const std::string& rate,
                             const std::string& data) {
  std::string common;
  PutBE(common, channels, 2);
  PutBE(common, channels ? data.size() / 2 / channels : 0, 4);
  PutBE(common, bits, 2);
  common += rate;
  std::string body = kind;
  body += "COMM";
  PutBE(body, common.size(), 4);
  body += common;
  body += "SSND";
  PutBE(body, data.size() + 8, 4);
  PutBE(body, 0, 8);
  body += data;
  std::string bytes = "FORM";
  PutBE(bytes, body.size(), 4);
  return bytes + body;
}

// A Sun/NeXT ".snd" file: big-endian header of six fields, then the data.
inline std::string SunBytes(uint32_t encoding, uint32_t rate, uint32_t channels, const std::string& data) {
  std::string bytes = ".snd";
  for (const uint32_t field : {24u, static_cast<uint32_t>(data.size()), encoding, rate, channels}) PutBE(bytes, field, 4);
  return bytes + data;
}

// A ramp that never repeats within 65536 samples, so a lost or repeated
// stretch shows.
inline std::vector<int16_t> RampSamples(size_t count) {
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(i * 7 + 3);
  return samples;
}

inline std::vector<int16_t> AsSamples(const std::string& bytes) {
  std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
  return samples;
}

}  // namespace kq::test
