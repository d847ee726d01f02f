// Strings for tests: a holder that gives its reference back, and short ways to
// make strings and read their bytes.
#pragma once

#include <string>

#include "kernel/strings/StringRecord.h"

namespace kq::test {

// Owns one reference and releases it at the end of its scope.
struct OwnedString {
  TULOstring s = nullptr;
  OwnedString() = default;
  explicit OwnedString(TULOstring taken) : s(taken) {}
  OwnedString(const OwnedString&) = delete;
  OwnedString& operator=(const OwnedString&) = delete;
  ~OwnedString() { StringRelease(s); }
};

inline TULOstring MakeString(const std::string& bytes, TextEncodingCode encoding = kEncodingASCII) {
  return StringFromBytes(bytes.data(), static_cast<uint32_t>(bytes.size()), encoding);
}

inline std::string BytesOf(TULOstring s) { return std::string(StringCStringConst(&s), StringLength(s)); }

}  // namespace kq::test
