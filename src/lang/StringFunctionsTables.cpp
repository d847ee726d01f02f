#include "lang/StringFunctionsTables.h"

#include <cctype>

namespace kq {
namespace {

struct ByteMap {
  uint8_t bytes[256];
  explicit ByteMap(int (*map)(int)) {
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<uint8_t>(map(i));
  }
};

}  // namespace

const uint8_t* LocaleUpperCaseTable() {
  static const ByteMap table(&toupper);
  return table.bytes;
}

const uint8_t* LocaleLowerCaseTable() {
  static const ByteMap table(&tolower);
  return table.bytes;
}

bool BytesHaveNoCase(const uint8_t* bytes, uint32_t length) {
  const uint8_t* upper = LocaleUpperCaseTable();
  const uint8_t* lower = LocaleLowerCaseTable();
  for (uint32_t i = 0; i < length; ++i) {
    if (upper[bytes[i]] != lower[bytes[i]]) return false;
  }
  return true;
}

}  // namespace kq
