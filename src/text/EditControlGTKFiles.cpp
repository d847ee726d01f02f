// Opening a text file into the GTK edit pane and saving its text to one.
// GTK takes only UTF-8 without NULs: other bytes are read as the default
// encoding, and text that still does not fit is refused.
#include <memory>
#include <string>

#include "files/FolderItemImp.h"
#include "kernel/strings/TextEncoding.h"
#include "text/EditControlGTK.h"

namespace kq {

namespace {

// Larger files are not text an edit field can hold.
constexpr size_t kLargestTextFile = 256u << 20;
constexpr uint32_t kReadChunk = 64u << 10;

bool ReadWhole(RandomAccessMechanism* stream, std::string* bytes) {
  std::unique_ptr<char[]> chunk(new char[kReadChunk]);
  for (;;) {
    uint32_t got = 0;
    const bool more = stream->Read(chunk.get(), kReadChunk, &got);
    if (bytes->size() + got > kLargestTextFile) return false;
    bytes->append(chunk.get(), got);
    // A read that stops short of the end failed.
    if (!more) return stream->IsEOF();
  }
}

bool IsGtkText(const std::string& bytes) {
  return g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr);
}

// The bytes as UTF-8 text for GTK; false when they cannot be.
bool AsGtkText(std::string* bytes) {
  if (IsGtkText(*bytes)) return true;
  TULOstring raw = StringFromBytes(bytes->data(), static_cast<uint32_t>(bytes->size()), DefaultTextEncoding());
  TULOstring converted = ConvertStringEncoding(raw, kEncodingUTF8);
  const bool ok = converted && converted->encoding == kEncodingUTF8;
  if (ok) bytes->assign(StringCString(&converted), StringLength(converted));
  StringRelease(converted);
  StringRelease(raw);
  return ok && IsGtkText(*bytes);
}

}  // namespace

bool EditControlGTK::OpenFile(FolderItemImp* item) {
  if (!item) return false;
  std::unique_ptr<RandomAccessMechanism> stream(item->OpenStream(true, false));
  if (!stream) return false;
  std::string bytes;
  const bool read = ReadWhole(stream.get(), &bytes);
  stream->Close();
  if (!read || !AsGtkText(&bytes)) return false;
  TULOstring text = StringFromBytes(bytes.data(), static_cast<uint32_t>(bytes.size()), kEncodingUTF8);
  SetText(text);
  StringRelease(text);
  return true;
}

bool EditControlGTK::SaveFile(FolderItemImp* item, bool) {
  if (!item) return false;
  TULOstring typeName = StringFromLiteral("text");
  std::unique_ptr<RandomAccessMechanism> stream(item->CreateFile(typeName));
  StringRelease(typeName);
  if (!stream) return false;
  TULOstring text = GetText(kEncodingUTF8);
  const uint32_t length = StringLength(text);
  const bool written = !length || stream->Write(StringBytes(&text), length);
  StringRelease(text);
  // Buffered bytes that find no room fail only when the stream closes.
  const bool closed = stream->Close();
  return written && closed;
}

}  // namespace kq
