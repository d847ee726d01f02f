// Opening a text file into the GTK edit pane and saving its text to one.
// GTK takes only UTF-8 without NULs. A leading byte-order mark says UTF-8,
// UTF-16LE or UTF-16BE, as editors write them; other bytes that are not UTF-8
// are read as Windows-1252, the encoding of such files on the desktops that
// make them. Text that still does not fit is refused.
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "files/FolderItemImp.h"
#include "kernel/strings/UTF8DisplayText.h"
#include "text/EditControlGTK.h"

namespace kq {

namespace {

// Larger files are not text an edit field can hold.
constexpr size_t kLargestTextFile = 256u << 20;
constexpr uint32_t kReadChunk = 64u << 10;

bool ReadWhole(RandomAccessMechanism* stream, std::string* bytes) {
  // Room for the length the file says it has, so the bytes are not moved as they come.
  const int64_t length = stream->Length();
  if (length > 0 && static_cast<uint64_t>(length) <= kLargestTextFile) bytes->reserve(static_cast<size_t>(length));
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

bool StartsWith(const std::string& bytes, const char* mark, size_t length) {
  return bytes.size() >= length && bytes.compare(0, length, mark, length) == 0;
}

void AppendCodePoint(gunichar code, std::string* out) {
  char utf8[6];
  out->append(utf8, static_cast<size_t>(g_unichar_to_utf8(code, utf8)));
}

// Windows-1252 differs from Latin-1 only at 0x80..0x9F; the five bytes it
// leaves undefined stay the C1 controls that Latin-1 gives them.
std::string FromWindows1252(const char* bytes, size_t count) {
  static constexpr uint16_t kHighControls[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string out;
  out.reserve(count + count / 2);
  for (size_t i = 0; i < count; ++i) {
    const auto byte = static_cast<uint8_t>(bytes[i]);
    if (byte < 0x80) {
      out += static_cast<char>(byte);
    } else {
      AppendCodePoint(byte < 0xA0 ? kHighControls[byte - 0x80] : byte, &out);
    }
  }
  return out;
}

// False for an odd byte count, a surrogate without its partner, or NUL,
// which GTK's text cannot hold (and at which glib would stop).
bool FromUTF16(const char* bytes, size_t count, bool bigEndian, std::string* out) {
  out->clear();
  if (count % 2) return false;
  if (count == 0) return true;
  std::vector<gunichar2> units(count / 2);
  for (size_t i = 0; i < units.size(); ++i) {
    const auto first = static_cast<uint8_t>(bytes[2 * i]);
    const auto second = static_cast<uint8_t>(bytes[2 * i + 1]);
    units[i] = static_cast<gunichar2>(bigEndian ? first << 8 | second : second << 8 | first);
    if (units[i] == 0) return false;
  }
  glong written = 0;
  gchar* utf8 = g_utf16_to_utf8(units.data(), static_cast<glong>(units.size()), nullptr, &written, nullptr);
  if (!utf8) return false;
  out->assign(utf8, static_cast<size_t>(written));
  g_free(utf8);
  return true;
}

// The bytes as UTF-8 text that GTK takes as it is; false when they cannot
// be. Each way looks at the bytes once: glib's conversion from UTF-16 gives
// well-formed UTF-8, and every byte but NUL has its Windows-1252 character.
bool AsGtkText(std::string* bytes) {
  if (StartsWith(*bytes, "\xFF\xFE", 2) || StartsWith(*bytes, "\xFE\xFF", 2)) {
    std::string text;
    if (!FromUTF16(bytes->data() + 2, bytes->size() - 2, (*bytes)[0] == '\xFE', &text)) return false;
    bytes->swap(text);
    return true;
  }
  if (StartsWith(*bytes, "\xEF\xBB\xBF", 3)) bytes->erase(0, 3);
  if (UTF8IsDisplayable(reinterpret_cast<const uint8_t*>(bytes->data()), static_cast<uint32_t>(bytes->size()))) {
    return true;
  }
  if (bytes->find('\0') != std::string::npos) return false;
  *bytes = FromWindows1252(bytes->data(), bytes->size());
  return true;
}

}  // namespace

bool EditControlGTK::OpenFile(FolderItemImp* item) {
  if (!item) return false;
  std::unique_ptr<RandomAccessMechanism> stream(item->OpenStream(true, false));
  if (!stream) return false;
  std::string bytes;
  // A file too large for this process's memory is refused like any other.
  try {
    const bool read = ReadWhole(stream.get(), &bytes);
    stream->Close();
    if (!read || !AsGtkText(&bytes)) return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  // A document goes to GTK from the bytes read; a field keeps its text as a string.
  if (mMultiLine) {
    ShowBufferText(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return true;
  }
  TULOstring text = nullptr;
  if (!StringTryFromBytes(bytes.data(), static_cast<uint32_t>(bytes.size()), kEncodingUTF8, &text)) return false;
  ShowText(text);
  return true;
}

bool EditControlGTK::SaveFile(FolderItemImp* item, bool) {
  if (!item) return false;
  TULOstring typeName = StringFromLiteral("text");
  std::unique_ptr<RandomAccessMechanism> stream(item->CreateFile(typeName));
  StringRelease(typeName);
  if (!stream) return false;
  bool written = false;
  if (mMultiLine) {
    // A document is written from GTK's copy of its text, without a second one.
    GtkTextIter first, last;
    gtk_text_buffer_get_bounds(mBuffer, &first, &last);
    gchar* text = gtk_text_buffer_get_text(mBuffer, &first, &last, FALSE);
    const auto length = static_cast<uint32_t>(std::strlen(text));
    written = !length || stream->Write(text, length);
    g_free(text);
  } else {
    TULOstring text = GetText(kEncodingUTF8);
    const uint32_t length = StringLength(text);
    written = !length || stream->Write(StringBytes(&text), length);
    StringRelease(text);
  }
  // Buffered bytes that find no room fail only when the stream closes.
  const bool closed = stream->Close();
  return written && closed;
}

}  // namespace kq
