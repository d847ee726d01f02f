// Fixed-size string fields of structures that compiled code shares with the system and plug-ins.
#include <cstring>

#include "kernel/strings/ExportedStrings.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

constexpr const char* kSourcePath = "Common/RuntimeStringFoundation";

struct CheckLines {
  int offset;
  int base;
};

constexpr CheckLines kByteFieldChecks{148, 149};
constexpr CheckLines kUTF16FieldChecks{202, 203};

// A field before the structure or in a structure that is not there cannot be written.
bool FieldIsWritable(const uint8_t* base, int32_t offset, CheckLines lines) {
  if (offset < 0) ReportFailure(kSourcePath, lines.offset, "offset >= 0");
  if (!base) ReportFailure(kSourcePath, lines.base, "buf");
  return offset >= 0 && base;
}

// The first n bytes of the text, then zeros to the end of the field.
void FillField(uint8_t* field, uint32_t fieldSize, TULOstring s, uint32_t n) {
  std::memcpy(field, StringBytes(&s), n);
  std::memset(field + n, 0, fieldSize - n);
}

}  // namespace

void RuntimeSetStructureString(uint8_t* base, int32_t offset, uint32_t fieldSize, StringRecord* s) {
  if (fieldSize == 0 || !FieldIsWritable(base, offset, kByteFieldChecks)) return;
  const uint32_t length = StringLength(s);
  FillField(base + offset, fieldSize, s, length < fieldSize ? length : fieldSize);
}

// Whole units only, and always room for a 16-bit zero at the end (a one-byte field just gets a zero byte).
void SetStructureWStringField(uint8_t* base, int32_t offset, uint32_t fieldSize, StringRecord* s) {
  if (fieldSize == 0 || !FieldIsWritable(base, offset, kUTF16FieldChecks)) return;
  TULOstring utf16 = StringAsUTF16(s);
  const uint32_t room = fieldSize < 2 ? 0 : (fieldSize - 2) & ~1u;
  const uint32_t length = StringLength(utf16);
  FillField(base + offset, fieldSize, utf16, length < room ? length : room);
  StringRelease(utf16);
}

// Trailing zeros are padding, unless the field is full to its last byte.
StringRecord* RuntimeGetStructureString(const uint8_t* base, int32_t offset, int32_t fieldSize) {
  if (fieldSize <= 0 || offset < 0 || !base) return nullptr;
  const uint8_t* field = base + offset;
  auto n = static_cast<uint32_t>(fieldSize);
  while (n > 0 && field[n - 1] == 0) --n;
  return StringFromBytes(field, n, kEncodingUnspecified);
}

StringRecord* RuntimeGetStructureContents(const uint8_t* bytes, uint32_t count) {
  return bytes ? StringFromBytes(bytes, count, kEncodingUnspecified) : nullptr;
}

}  // namespace kq
