/*
 * Passes strings between GTK's own allocations and the runtime's counted records, with nil
 * standing for empty text; DisplayUTF8 filters text on its way into GTK, while TakeGtkText and
 * InEncoding serve the way out.
 */
#include "text/EditControlGTKSupport.h"

#include <cstring>

#include "kernel/strings/StringUTF8Text.h"
#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/UTF8DisplayText.h"

namespace kq {

TULOstring TakeGtkText(gchar* text) {
  if (!text) return nullptr;
  TULOstring result = StringFromBytes(text, static_cast<uint32_t>(std::strlen(text)), kEncodingUTF8);
  g_free(text);
  return result;
}

TULOstring DisplayUTF8(TULOstring text) {
  TULOstring utf8 = StringToUTF8(text);
  // Nearly all text is taken as it is: one pass, and the record is shared.
  if (UTF8IsDisplayable(StringBytes(&utf8), StringLength(utf8))) {
    // The converted string itself is handed on, so the reference gained from StringToUTF8 becomes
    // the caller's.
    if (StringLength(utf8)) return utf8;
    StringRelease(utf8);
    return nullptr;
  }
  const std::string shown = UTF8DisplayText(StringBytes(&utf8), StringLength(utf8));
  StringRelease(utf8);
  return StringFromUTF8Text(shown);
}

TULOstring InEncoding(TULOstring utf8, TextEncodingCode encoding) {
  // Nothing to convert: the reference that came in goes straight back out.
  if (encoding == kEncodingUTF8 || !utf8) return utf8;
  TULOstring converted = ConvertStringEncoding(utf8, encoding);
  StringRelease(utf8);
  return converted;
}

int32_t ClampPosition(int32_t position, int32_t length) {
  if (position < 0) return 0;
  return position > length ? length : position;
}

}  // namespace kq
