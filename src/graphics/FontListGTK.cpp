/*
 * Asks Pango for its families once and serves names by index, shifted by one to leave entry 0 for
 * "System". The array is never freed, since later name lookups read from it.
 */
#include <gdk/gdk.h>

#include <cstring>

#include "graphics/FontList.h"
#include "kernel/exceptions/ExceptionRaise.h"

namespace kq {
namespace {

struct FontFamilies {
  PangoFontFamily** families = nullptr;  // kept until the process ends
  int count = 0;
};

const FontFamilies& Families() {
  static const FontFamilies list = [] {
    FontFamilies families;
    // The font map needs a display. Without one the empty list is kept as well, so the count stays
    // 1.
    if (!gdk_display_get_default()) return families;
    PangoContext* context = gdk_pango_context_get();
    pango_context_list_families(context, &families.families, &families.count);
    g_object_unref(context);
    return families;
  }();
  return list;
}

}  // namespace

int32_t FontCount() { return Families().count + 1; }

TULOstring FontName(int32_t index) {
  if (index == 0) return StringFromLiteral("System");
  if (index < 0 || index >= FontCount()) return nullptr;
  // Index 1 is families[0]; the checks above keep the subtraction within the array.
  const char* name = pango_font_family_get_name(Families().families[index - 1]);
  return StringFromBytes(name, static_cast<uint32_t>(strlen(name)), kEncodingUTF8);
}

int32_t getFontCount() { return FontCount(); }

TULOstring getFontName(int32_t index) {
  if (index < 0 || index >= FontCount()) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  return FontName(index);
}

}  // namespace kq
