// Small conversions the GTK edit pane's files share.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

// A UTF-8 string of GTK's text, which is freed; nil for nil or "".
TULOstring TakeGtkText(gchar* text);
// The text in UTF-8 as GTK takes it (one reference, the caller's), each
// character GTK would refuse as U+FFFD; nil for nil or "".
TULOstring DisplayUTF8(TULOstring text);
// The UTF-8 string in the encoding; the argument's reference passes to the result.
TULOstring InEncoding(TULOstring utf8, TextEncodingCode encoding);
// The tag's name without copying it; nil for an anonymous tag.
inline const char* TagName(GtkTextTag* tag) { return tag->name; }
// The position within 0..length.
int32_t ClampPosition(int32_t position, int32_t length);

}  // namespace kq
