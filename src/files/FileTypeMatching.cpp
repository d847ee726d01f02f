// Matching file names and filter texts against the registered file types.
#include <algorithm>

#include "files/FileTypes.h"
#include "kernel/strings/TextEncoding.h"

namespace kq {
namespace {

constexpr uint32_t kAnyTypeCode = 0x3F3F3F3F;  // "????"
constexpr uint32_t kCodeLength = 4;
constexpr uint8_t kItemSeparator = ';';
constexpr int32_t kExtensionMatch = 3;

struct ByteRange {
  const uint8_t* bytes;
  uint32_t length;
};

// Calls visit for each ";"-separated item of the text until it returns true.
template <typename Visit>
bool AnyItem(TULOstring text, Visit visit) {
  const uint8_t* bytes = StringBytes(&text);
  const uint32_t length = StringLength(text);
  uint32_t start = 0;
  // "txt;;jpg" gives "txt", an empty item and "jpg". After an item that ends the text start is
  // length + 1, which ends the loop; a trailing ";" leaves start at length, so no empty item
  // follows it.
  while (start < length) {
    const uint8_t* separator = std::find(bytes + start, bytes + length, kItemSeparator);
    const auto end = static_cast<uint32_t>(separator - bytes);
    if (visit(ByteRange{bytes + start, end - start})) return true;
    start = end + 1;
  }
  return false;
}

bool NameIs(const FileTypeRecord* record, ByteRange item) {
  return CompareBytesNoCase(StringBytes(&record->name), StringLength(record->name), item.bytes, item.length) == 0;
}

// 3 when the file name ends in one of the record's extensions, in any letter case; else 0.
int32_t MatchScore(const FileTypeRecord* record, TULOstring fileName) {
  const uint8_t* name = StringBytes(&fileName);
  const uint32_t nameLength = StringLength(fileName);
  const bool matched = AnyItem(record->extensions, [&](ByteRange extension) {
    // An empty extension would match every name, and one longer than the name would make the
    // unsigned subtraction below wrap.
    if (extension.length == 0 || extension.length > nameLength) return false;
    // Compares the tail only: for "Photo.JPG" and ".jpg" it starts at byte 9 - 4 = 5. No dot is
    // required, so the extension "jpg" also matches "xjpg".
    return CompareBytesNoCase(name + nameLength - extension.length, extension.length, extension.bytes,
                              extension.length) == 0;
  });
  return matched ? kExtensionMatch : 0;
}

// The first byte lands in the highest place: "ab" gives 0x61620000 with zero padding and
// 0x61622020 with blanks. Bytes after the fourth are ignored.
uint32_t CodeOfBytes(const uint8_t* bytes, uint32_t length, uint8_t padding) {
  uint32_t code = 0;
  for (uint32_t i = 0; i < kCodeLength; ++i) code = (code << 8) | (i < length ? bytes[i] : padding);
  return code;
}

uint32_t RecordCode(TULOstring text) {
  if (StringLength(text) == 0) return kAnyTypeCode;
  return CodeOfBytes(StringBytes(&text), StringLength(text), ' ');
}

}  // namespace

TULOstring FileTypeFindBestMatch(TULOstring fileName) {
  const FileTypeRecord* best = nullptr;
  int32_t bestScore = 0;
  for (const FileTypeRecord* record = FileTypeFirst(); record; record = record->next) {
    const int32_t score = MatchScore(record, fileName);
    // Strictly greater, so that among equal scores the type registered first wins.
    if (score > bestScore) {
      best = record;
      bestScore = score;
    }
  }
  return best ? StringShare(best->name) : nullptr;
}

void FileTypeListFromText(TULOstring filterText, std::vector<const FileTypeRecord*>* list) {
  list->clear();
  AnyItem(filterText, [list](ByteRange item) {
    for (const FileTypeRecord* record = FileTypeFirst(); record; record = record->next) {
      if (!NameIs(record, item)) continue;
      list->push_back(record);
      break;
    }
    // False keeps AnyItem going to the last item; a name that appears twice in the text is listed
    // twice.
    return false;
  });
}

bool FileTypeMatchList(TULOstring filterText, TULOstring fileName, uint32_t code) {
  return AnyItem(filterText, [&](ByteRange item) {
    // Every type of this name is tried, not just the first, since two registrations may share a
    // name and differ in extensions.
    for (const FileTypeRecord* record = FileTypeFirst(); record; record = record->next) {
      if (NameIs(record, item) && MatchScore(record, fileName) > 0) return true;
    }
    if (item.length != kCodeLength) return false;
    if (CodeOfBytes(item.bytes, item.length, 0) == kAnyTypeCode) return true;
    // The item keeps the filter's encoding so that the conversion to Mac Roman starts from the
    // right one.
    TULOstring itemText = StringFromBytes(item.bytes, item.length, StringEncoding(filterText));
    const bool same = FileTypeCodeFromText(itemText) == code;
    StringRelease(itemText);
    return same;
  });
}

void FileTypeCodesOf(const FileTypeRecord* record, uint32_t* creator, uint32_t* type) {
  *creator = RecordCode(record->creator);
  *type = RecordCode(record->type);
}

uint32_t FileTypeCodeFromText(TULOstring text) {
  if (StringLength(text) == 0) return kAnyTypeCode;
  // Codes are compared as Mac Roman bytes, so the text is converted before it is packed.
  TULOstring macRoman = ConvertStringEncoding(text, kEncodingMacRoman);
  const uint32_t code = CodeOfBytes(StringBytes(&macRoman), StringLength(macRoman), 0);
  StringRelease(macRoman);
  return code;
}

}  // namespace kq
