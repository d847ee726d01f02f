#include "text/EditControlGTKSupport.h"

#include <cstring>

#include "kernel/strings/TextEncoding.h"

namespace kq {

TULOstring TakeGtkText(gchar* text) {
  if (!text) return nullptr;
  TULOstring result = StringFromBytes(text, static_cast<uint32_t>(std::strlen(text)), kEncodingUTF8);
  g_free(text);
  return result;
}

TULOstring InEncoding(TULOstring utf8, TextEncodingCode encoding) {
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
