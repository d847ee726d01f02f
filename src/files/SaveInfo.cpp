/*
 * Builds and parses the blob that refers to an item by relative path, absolute path or both. The
 * writer puts down a six-byte header, the path records the mode asks for, two fixed one-byte
 * records and an end record. The reader walks the same layout, collects the path records and steps
 * over other tags by their length.
 */
#include "files/SaveInfo.h"

#include <cstring>

namespace kq {
namespace {

constexpr uint8_t kMagic[4] = {0x00, 0xF1, 0xD1, 0x73};
constexpr uint8_t kVersion = 1;
constexpr uint32_t kHeaderSize = 6;
constexpr uint32_t kRecordHeaderSize = 6;
constexpr uint16_t kTagTrue = 3;
constexpr uint16_t kTagFalse = 4;
constexpr uint16_t kTagEnd = 0;

// Tag and length differ in byte order: tag 2 with 5 bytes begins 02 00 00 00 00 05.
void AppendRecord(std::string* blob, uint16_t tag, const char* bytes, uint32_t length) {
  blob->push_back(static_cast<char>(tag & 0xFF));
  blob->push_back(static_cast<char>(tag >> 8));
  for (int shift = 24; shift >= 0; shift -= 8) blob->push_back(static_cast<char>((length >> shift) & 0xFF));
  blob->append(bytes, length);
}

// Up to the first NUL, as the record's length counts it.
void AppendPathRecord(std::string* blob, uint16_t tag, const std::string& path) {
  AppendRecord(blob, tag, path.c_str(), static_cast<uint32_t>(std::strlen(path.c_str())));
}

}  // namespace

bool SaveInfoHasMagic(TULOstring blob) {
  return StringLength(blob) >= sizeof kMagic && std::memcmp(StringBytes(&blob), kMagic, sizeof kMagic) == 0;
}

TULOstring SaveInfoBlob(const std::string& relativePath, const std::string& absolutePath, int32_t mode) {
  std::string blob(reinterpret_cast<const char*>(kMagic), sizeof kMagic);
  blob.push_back(static_cast<char>(kVersion));
  blob.push_back(static_cast<char>(mode));
  // The relative path goes first when both are stored, and the reader keeps that order.
  if (mode == kSaveInfoRelativePath || mode == kSaveInfoBothPaths) {
    AppendPathRecord(&blob, kSaveInfoTagRelative, relativePath);
  }
  if (mode == kSaveInfoAbsolutePath || mode == kSaveInfoBothPaths) {
    AppendPathRecord(&blob, kSaveInfoTagAbsolute, absolutePath);
  }
  if (mode < kSaveInfoBothPaths || mode > kSaveInfoAbsolutePath) blob.append(4, '\0');
  AppendRecord(&blob, kTagTrue, "\1", 1);
  // The length is passed explicitly because the single byte is itself a NUL.
  AppendRecord(&blob, kTagFalse, "\0", 1);
  AppendRecord(&blob, kTagEnd, "", 0);
  return StringFromBytes(blob.data(), static_cast<uint32_t>(blob.size()), kEncodingASCII);
}

// On failure contents may already hold the mode and the paths read before the bad record, so they
// count only when the result is true.
bool SaveInfoRead(const uint8_t* bytes, uint32_t length, SaveInfoContents* contents) {
  if (length < kHeaderSize || std::memcmp(bytes, kMagic, sizeof kMagic) != 0) return false;
  contents->mode = bytes[5];
  contents->paths.clear();
  if (contents->mode > kSaveInfoAbsolutePath) return false;
  uint32_t offset = kHeaderSize;
  // offset never passes length, so the subtraction cannot wrap. Fewer than two bytes left cannot
  // hold a tag and end the walk successfully.
  while (length - offset >= 2) {
    const uint16_t tag = static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
    // The tag alone ends the blob; its length field need not be there.
    if (tag == kTagEnd) return true;
    if (length - offset < kRecordHeaderSize) return false;
    const uint8_t* size = bytes + offset + 2;
    const uint32_t recordLength = static_cast<uint32_t>(size[0]) << 24 | size[1] << 16 | size[2] << 8 | size[3];
    offset += kRecordHeaderSize;
    // Comparing with the bytes left avoids a sum that could wrap: a length of 0xFFFFFFFF is
    // refused here rather than moving offset backwards.
    if (recordLength > length - offset) return false;
    if (tag == kSaveInfoTagAbsolute || tag == kSaveInfoTagRelative) {
      contents->paths.push_back({tag, std::string(reinterpret_cast<const char*>(bytes + offset), recordLength)});
    }
    offset += recordLength;
  }
  return true;
}

}  // namespace kq
