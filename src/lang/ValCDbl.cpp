#include "lang/NumberText.h"
#include "lang/Replace.h"
#include "kernel/strings/TextEncoding.h"

namespace kq {
namespace {

// text with every find replaced, keeping the one reference in *text.
void ReplaceEvery(TULOstring* text, TULOstring find, TULOstring replacement) {
  TULOstring replaced = StringReplaceAll(*text, find, replacement);
  StringRelease(*text);
  *text = replaced;
}

}  // namespace

double runCDbl(TULOstring s) {
  if (!s) return 0;
  TULOstring text = IsUnicodeFamily(StringEncoding(s)) ? StringToUTF8(s) : StringShare(s);
  TULOstring thousands = nullptr;
  TULOstring decimal = nullptr;
  LocaleSeparators(&thousands, &decimal, nullptr, nullptr);
  TULOstring point = StringFromLiteral(".");
  ReplaceEvery(&text, thousands, nullptr);
  ReplaceEvery(&text, decimal, point);
  const double value = StringVal(text);
  StringRelease(point);
  StringRelease(thousands);
  StringRelease(decimal);
  StringRelease(text);
  return value;
}

}  // namespace kq
