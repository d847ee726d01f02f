// What the harnesses share: a run-time set up as the application's would be,
// drawing typed values and strings out of the fuzzer's bytes, and stopping
// loudly when an invariant of the code under test does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/Subsystems.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq::fuzz {

// Bad input is reported through assertions and exceptions by design: they are
// answers here, not findings, and no compiled code is on the stack to catch them.
class QuietAsserts final : public AssertDelegate {
 public:
  int Report(const char*, int, const char*, const char*) override { return 0; }
};

inline bool TakeUnhandled(RuntimeObjectHeader*) { return true; }

// Every harness calls this first; the work is done once per process.
inline void PrepareRuntime() {
  static const bool prepared = [] {
    static QuietAsserts quiet;
    InstallSubsystemsIntoKernel();
    AssertDelegateSet(&quiet);
    SetUnhandledExceptionHandler(&TakeUnhandled);
    return true;
  }();
  (void)prepared;
}

// Gives back the caller's reference to any run-time object (nil included).
template <typename Object>
void Unlock(Object* object) {
  RuntimeUnlockObject(reinterpret_cast<RuntimeObjectHeader*>(object));
}

inline std::string BytesOf(TULOstring s) { return std::string(StringCStringConst(&s), StringLength(s)); }

// Owns one string reference and gives it back at the end of its scope.
struct OwnedString {
  TULOstring s = nullptr;
  explicit OwnedString(TULOstring taken) : s(taken) {}
  OwnedString(const OwnedString&) = delete;
  OwnedString& operator=(const OwnedString&) = delete;
  ~OwnedString() { StringRelease(s); }
  std::string Bytes() const { return BytesOf(s); }
};

// The encodings strings arrive in: every byte-based and wide form the run-time knows.
inline constexpr TextEncodingCode kFuzzEncodings[] = {
    kEncodingUTF8,    kEncodingASCII,    kEncodingLatin1,  kEncodingMacRoman, kEncodingUTF16,
    kEncodingUTF16BE, kEncodingUTF16LE,  kEncodingUTF32,   kEncodingUTF32LE,  kEncodingUTF32BE,
    kEncodingUnspecified};

// Reads the fuzzer's bytes front to back; past the end every value is zero or
// empty, so that a harness never has to count what is left.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Empty() const { return at_ >= size_; }
  size_t Left() const { return Empty() ? 0 : size_ - at_; }

  uint8_t Byte() { return Empty() ? 0 : data_[at_++]; }
  bool Flag() { return Byte() & 1; }
  uint32_t U32() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t(Byte()) << (8 * i);
    return value;
  }
  double Double() {
    const std::string bytes = Bytes(sizeof(double));
    double value = 0;
    std::memcpy(&value, bytes.data(), bytes.size());
    return value;
  }
  // A number below limit (limit > 0).
  uint32_t Below(uint32_t limit) { return (limit <= 256 ? Byte() : U32()) % limit; }
  template <typename T, size_t N>
  const T& Pick(const T (&choices)[N]) {
    return choices[Below(N)];
  }

  // A text whose length comes first (one byte), cut to what is left.
  std::string Text() { return Bytes(Byte()); }
  // The next count bytes, or fewer where the input ends.
  std::string Bytes(size_t count) {
    const size_t taken = count < Left() ? count : Left();
    std::string bytes(reinterpret_cast<const char*>(data_ + at_), taken);
    at_ += taken;
    return bytes;
  }
  std::string Rest() { return Bytes(Left()); }
  // A new string of Text()'s bytes in an encoding the input picks.
  TULOstring String() {
    const TextEncodingCode encoding = Pick(kFuzzEncodings);
    const std::string bytes = Text();
    return StringFromBytes(bytes.data(), uint32_t(bytes.size()), encoding);
  }
  std::vector<uint8_t> RestAsVector() {
    const std::string rest = Rest();
    return std::vector<uint8_t>(rest.begin(), rest.end());
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

[[noreturn]] inline void Fail(const char* file, int line, const char* condition) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
  std::abort();
}

}  // namespace kq::fuzz

// Stops the run (a finding for the fuzzer, a failure for the replay test)
// when the code under test breaks a promise it makes for every input.
#define FUZZ_CHECK(condition) \
  ((condition) ? (void)0 : ::kq::fuzz::Fail(__FILE__, __LINE__, #condition))
