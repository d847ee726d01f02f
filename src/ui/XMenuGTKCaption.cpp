// Captions of menu items: '&' marks a mnemonic as GTK's '_' does, and the
// caption takes the system font with the item's bold, italic and underline.
#include <string>

#include "ui/GTKHelpers.h"
#include "ui/XMenuGTKWidgets.h"

namespace kq {
namespace {

GtkLabel* LabelOf(GtkWidget* item) { return GTK_LABEL(gtk_bin_get_child(GTK_BIN(item))); }

// "&&" is a plain '&', a single '&' marks the next character, '_' is literal.
std::string MnemonicTextToGTK(TULOstring caption) {
  TULOstring utf8 = StringToUTF8(caption);
  const char* text = StringCStringConst(&utf8);
  const uint32_t length = StringLength(utf8);
  std::string converted;
  for (uint32_t i = 0; i < length; ++i) {
    if (text[i] == '&' && i + 1 < length && text[i + 1] == '&') {
      converted += '&';
      ++i;
    } else if (text[i] == '&') {
      converted += '_';
    } else if (text[i] == '_') {
      converted += "__";
    } else {
      converted += text[i];
    }
  }
  StringRelease(utf8);
  return converted;
}

}  // namespace

void XMenuSetCaption(GtkWidget* item, TULOstring text) {
  gtk_label_set_text_with_mnemonic(LabelOf(item), MnemonicTextToGTK(text).c_str());
}

// An underlined caption gets one '_' of pattern per character.
void XMenuApplyTextStyle(GtkWidget* item, bool bold, bool italic, bool underline) {
  GtkLabel* label = LabelOf(item);
  PangoFontDescription* font = pango_font_description_new();
  const TULOstring family = SystemFontName();
  pango_font_description_set_family(font, StringCStringConst(&family));
  pango_font_description_set_size(font, DefaultFontSize() * PANGO_SCALE);
  pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  gtk_widget_modify_font(GTK_WIDGET(label), font);
  pango_font_description_free(font);
  if (underline) {
    const std::string pattern(static_cast<size_t>(g_utf8_strlen(gtk_label_get_text(label), -1)), '_');
    gtk_label_set_pattern(label, pattern.c_str());
  } else {
    gtk_label_set_pattern(label, nullptr);
  }
}

}  // namespace kq
