/*
 * Manages reference-counted string records, where a nil handle is the empty string. A record is
 * one block holding a header, a length byte, the text and four zero bytes, so the same text can be
 * read as a C string or a Pascal string. Functions that set a handle build the new record first
 * and then swap it in, releasing the old one. Sharing raises the count and the last release frees
 * the block, unless it lies in a range registered as protected. Writing through
 * StringMutableCharAt first gives the handle a copy of its own when the record is shared or
 * protected.
 */
#include "kernel/strings/StringRecord.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/strings/StringRecordText.h"
#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

constexpr const char* kSourcePath = "Universal/TULOstring";

// The texts of a nil handle; never written through.
char gEmptyText[4];
uint8_t gEmptyPascalString[1];
const uint16_t gEmptyUTF16Text[1] = {0};

// Half open: end is the first address past the range.
struct AddressRange {
  uintptr_t begin;
  uintptr_t end;
};

// Kept for the life of the process: strings may still be released while static objects are destroyed.
std::vector<AddressRange>& ProtectedRanges() {
  static auto* ranges = new std::vector<AddressRange>;
  return *ranges;
}

bool IsProtected(const StringRecord* record) {
  const auto address = reinterpret_cast<uintptr_t>(record);
  for (const AddressRange& range : ProtectedRanges()) {
    if (address >= range.begin && address < range.end) return true;
  }
  return false;
}

// Where a bad position must not stop the caller, it writes here instead of outside a record.
uint8_t* ScratchByte() {
  static uint8_t scratch;
  // Cleared on each call, so a byte written here by an earlier caller is not read back by the
  // next.
  scratch = 0;
  return &scratch;
}

// kQuiet serves callers that pass the failure on as a return value instead of a report.
enum class Shortage { kReported, kQuiet };

// Returns a record with count 1 and its text not yet filled in, or null. The length is 64 bits
// wide so that a doubled UTF-16 unit count reaches the limit test without wrapping.
StringRecord* NewRecord(uint64_t n, StringAllocator allocator, Shortage shortage = Shortage::kReported) {
  void* block = nullptr;
  if (n <= kLongestStringLength) {
    // The overhead has to cover the header, a possible padding byte, the length byte and the four
    // closing zeros.
    const size_t blockSize = static_cast<size_t>(n) + kStringBlockOverhead;
    block = allocator ? allocator(blockSize) : std::malloc(blockSize);
  }
  if (!block) {
    if (shortage == Shortage::kReported) ReportFailure(kSourcePath, 112, "block", "Out of memory");
    return nullptr;
  }
  auto* bytes = static_cast<uint8_t*>(block);
  // The length byte moves to offset 21 when offset 20 would leave the text at an odd address.
  const uintptr_t textAtOffset21 = reinterpret_cast<uintptr_t>(bytes) + sizeof(StringRecord) + 1;
  // For a block at 0x1000, offset 21 is the odd address 0x1015, so the length byte goes there and
  // the text starts at 0x1016.
  uint8_t* buffer = bytes + sizeof(StringRecord) + (textAtOffset21 & 1);
  const auto length = static_cast<uint32_t>(n);
  // The 5 counts the length byte and the four zeros: three bytes of text give a buffer size of 8.
  const StringRecord header{1, buffer, length + 5, length, kEncodingUnspecified};
  // An allocator may hand out a block at any address, so the header is copied in bytewise.
  std::memcpy(bytes, &header, sizeof header);
  // One byte cannot hold more, so a text of 300 bytes shows its first 255 to Pascal string
  // readers.
  buffer[0] = static_cast<uint8_t>(length > 255 ? 255 : length);
  std::memset(buffer + 1 + length, 0, 4);
  return static_cast<StringRecord*>(block);
}

// Takes over the caller's reference to record. The old record is released first, so record must
// not depend on the handle's reference to stay alive.
void ReplaceRecord(TULOstring* handle, StringRecord* record) {
  StringRelease(*handle);
  *handle = record;
}

StringRecord* NewUTF16Record(uint64_t unitCount) {
  StringRecord* record = NewRecord(unitCount * 2, nullptr);
  if (record) record->encoding = kEncodingUTF16;
  return record;
}

bool AllBytesBelow0x80(const uint8_t* bytes, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    if (bytes[i] >= 0x80) return false;
  }
  return true;
}

}  // namespace

// A length of 0 leaves the handle nil. The last release passes the block to std::free whichever
// allocator made it, unless its range is protected.
void StringAllocate(TULOstring* handle, uint32_t n, StringAllocator allocator) {
  ReplaceRecord(handle, n ? NewRecord(n, allocator) : nullptr);
}

void StringAssignBytes(TULOstring* handle, const void* bytes, uint32_t n) {
  // Built aside first, so the bytes may come from the handle's own record.
  TULOstring copy = nullptr;
  StringAllocate(&copy, n);
  // With null bytes the record keeps its length and its text is left for the caller to fill.
  if (copy && bytes) std::memcpy(StringRecordText(copy), bytes, n);
  ReplaceRecord(handle, copy);
}

// Copies the text only; the new record's encoding is unspecified.
void StringAssignRecordText(TULOstring* handle, const StringRecord* record) {
  StringAssignBytes(handle, record ? StringRecordText(record) : nullptr, StringRecordLength(record));
}

StringRecord* StringAddRef(TULOstring* handle) { return StringShare(*handle); }

TULOstring* StringAssign(TULOstring* destination, const TULOstring* source) {
  // Two handles may hold the same record: sharing first takes its count from 1 to 2, and the
  // release brings it back to 1 instead of freeing it.
  if (destination != source) ReplaceRecord(destination, StringShare(*source));
  return destination;
}

// Only a release that would free the record asks whether it is a constant
// of an application: the others leave a count above zero either way.
void StringRelease(StringRecord* record) {
  if (!record) return;
  if (record->count > 1) {
    --record->count;
    return;
  }
  if (IsProtected(record)) {
    // A constant's count may reach 0 while its memory stays, so it can be shared again later.
    if (record->count > 0) --record->count;
    return;
  }
  if (--record->count == 0) std::free(record);
}

// Ranges are only added, so the memory must stay in place as long as strings in it are used.
void StringProtectRange(const void* begin, size_t size) {
  const auto start = reinterpret_cast<uintptr_t>(begin);
  ProtectedRanges().push_back({start, start + size});
}

// A count of zero or less gives nil. Null units make a UTF-16 record of that size whose text the
// caller fills in.
void StringFromUTF16Buffer(TULOstring* handle, const uint16_t* units, int32_t count) {
  StringRecord* record = count > 0 ? NewUTF16Record(static_cast<uint32_t>(count)) : nullptr;
  if (record && units) std::memcpy(StringRecordText(record), units, record->length);
  ReplaceRecord(handle, record);
}

void StringFromUnicodeChars(TULOstring* handle, const uint32_t* chars, uint32_t count) {
  StringRecord* record = count ? NewUTF16Record(count) : nullptr;
  if (record) {
    uint8_t* text = StringRecordText(record);
    for (uint32_t i = 0; i < count; ++i) {
      const auto unit = static_cast<uint16_t>(chars[i]);
      std::memcpy(text + 2 * i, &unit, 2);
    }
  }
  ReplaceRecord(handle, record);
}

TULOstring StringFromCodePoint(uint32_t codePoint, TextEncodingCode target) {
  uint8_t bytes[5];
  const int count = UTF8EncodeChar(codePoint, bytes);
  TULOstring utf8 = StringFromBytes(bytes, static_cast<uint32_t>(count), kEncodingUTF8);
  if (target == kEncodingUTF8) return utf8;
  TULOstring converted = ConvertStringEncoding(utf8, target);
  StringRelease(utf8);
  return converted;
}

// Nothing to prepare: the list of protected ranges is made on first use.
void StringModuleInit() {}

TULOstring StringShare(TULOstring s) {
  if (s) ++s->count;
  return s;
}

TULOstring StringFromBytes(const void* bytes, uint32_t n, TextEncodingCode encoding) {
  TULOstring s = nullptr;
  StringAssignBytes(&s, bytes, n);
  if (s) s->encoding = encoding;
  return s;
}

// Lets the caller tell an empty string (true with nil) from a failed allocation (false with nil),
// which StringFromBytes answers alike.
bool StringTryFromBytes(const void* bytes, uint32_t n, TextEncodingCode encoding, TULOstring* made) {
  *made = nullptr;
  if (n == 0) return true;
  StringRecord* record = NewRecord(n, nullptr, Shortage::kQuiet);
  if (!record) return false;
  std::memcpy(StringRecordText(record), bytes, n);
  record->encoding = encoding;
  *made = record;
  return true;
}

TULOstring StringFromLiteral(const char* text) {
  return text ? StringFromBytes(text, static_cast<uint32_t>(std::strlen(text)), kEncodingASCII) : nullptr;
}

// Shortens in place without moving the block, so n must not exceed the present length. The record
// must not be nil, and every holder of it sees the shorter text.
void StringRecordTruncate(StringRecord* record, uint32_t n) {
  record->length = n;
  record->bufferSize = n + 5;
  record->buffer[0] = static_cast<uint8_t>(n > 255 ? 255 : n);
  std::memset(StringRecordText(record) + n, 0, 4);
}

char* StringCString(const TULOstring* handle) { return StringRecordCString(*handle); }

uint8_t* StringBytes(const TULOstring* handle) { return reinterpret_cast<uint8_t*>(StringCString(handle)); }

const char* StringCStringConst(const TULOstring* handle) { return StringCString(handle); }

// The pointer is borrowed from the record and ends with it; nil gives a shared empty text.
char* StringRecordCString(const StringRecord* record) {
  return record ? reinterpret_cast<char*>(StringRecordText(record)) : gEmptyText;
}

uint32_t StringRecordLength(const StringRecord* record) { return record ? record->length : 0; }

uint8_t* StringPascalString(const TULOstring* handle) { return StringRecordPascalString(*handle); }

const uint8_t* StringPascalStringConst(const TULOstring* handle) { return StringPascalString(handle); }

uint8_t* StringRecordPascalString(const StringRecord* record) {
  return record ? record->buffer : gEmptyPascalString;
}

const uint16_t* StringUTF16Text(const TULOstring* handle) {
  const StringRecord* record = *handle;
  if (!record) return gEmptyUTF16Text;
  // Other encodings are refused, since their bytes would be misread as 16-bit units.
  if (record->encoding != kEncodingUTF16) {
    ReportFailure(kSourcePath, 725, "0");
    return gEmptyUTF16Text;
  }
  return reinterpret_cast<const uint16_t*>(StringRecordText(record));
}

// Gives a writable byte, valid until the handle's record is replaced or released. In a text of
// three bytes, positions 0 to 2 are accepted and 3 is reported.
uint8_t* StringMutableCharAt(TULOstring* handle, int32_t position) {
  StringRecord* record = *handle;
  if (!record) {
    if (position != 0) ReportFailure(kSourcePath, 855, "not pos");
    return ScratchByte();
  }
  if (position < 0 || static_cast<uint32_t>(position) >= record->length) {
    ReportFailure(kSourcePath, 846, "not (pos < 0 || pos >= Length())");
    return ScratchByte();
  }
  // A constant of the application counts as shared: writing into it would change the literal.
  if (record->count != 1 || IsProtected(record)) {
    TULOstring copy = StringFromBytes(StringRecordText(record), record->length, record->encoding);
    // Without memory for a copy the handle keeps its shared record, and the write must not reach
    // it.
    if (!copy) return ScratchByte();
    ReplaceRecord(handle, copy);
  }
  return StringRecordText(*handle) + position;
}

bool StringIsSingleByteText(const TULOstring* handle) {
  const StringRecord* record = *handle;
  if (!record) return true;
  // The byte test alone would pass UTF-16 "A", whose bytes 0x00 and 0x41 are both below 0x80.
  if (IsUTF16Code(record->encoding)) return false;
  return AllBytesBelow0x80(StringRecordText(record), record->length);
}

int StringCompareCString(const TULOstring* handle, const char* text) {
  // Compares bytes with case, up to the first zero byte; null text counts as empty and so equals a
  // nil handle.
  return std::strcmp(StringCString(handle), text ? text : "");
}

}  // namespace kq
