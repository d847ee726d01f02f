/*
 * Puts text styles on GTK widgets and rewrites captions with "&" mnemonics into the "_" form that
 * GTK parses. Setting a caption converts it, hands it to the label as UTF-8 and then underlines it
 * if the style asks for that. The underline step reads the text back from the label, so it has to
 * come after the text is set.
 */
#include "ui/GTKHelpersFonts.h"

#include <string>

#include "kernel/strings/TextEncoding.h"

namespace kq {

namespace {

void UnderlineLabel(GtkWidget* widget, bool underline) {
  if (!underline || !GTK_IS_LABEL(widget)) return;
  const gchar* text = gtk_label_get_text(GTK_LABEL(widget));
  // The pattern needs one "_" per character, not per byte: a text of two characters in three bytes
  // gets "__".
  const std::string pattern(static_cast<size_t>(g_utf8_strlen(text, -1)), '_');
  gtk_label_set_pattern(GTK_LABEL(widget), pattern.c_str());
}

}  // namespace

void WidgetApplyTextStyle(GtkWidget* widget, const TextStyle& style) {
  PangoFontDescription* description = FontDescriptionFromTextStyle(style);
  gtk_widget_modify_font(widget, description);
  // GTK keeps its own copy of the description, so this one is released here.
  pango_font_description_free(description);
  UnderlineLabel(widget, style.underline);
}

void LabelSetTextWithMnemonic(GtkLabel* label, TULOstring caption, const TextStyle& style) {
  TULOstring converted = MnemonicTextToGTK(caption);
  TULOstring utf8 = StringToUTF8(converted);
  gtk_label_set_text_with_mnemonic(label, StringCStringConst(&utf8));
  StringRelease(utf8);
  StringRelease(converted);
  UnderlineLabel(GTK_WIDGET(label), style.underline);
}

TULOstring MnemonicTextToGTK(TULOstring caption) {
  TULOstring utf8 = StringToUTF8(caption);
  const uint8_t* bytes = StringBytes(&utf8);
  const uint32_t length = StringLength(utf8);
  std::string converted;
  // Works byte by byte, since the bytes of "&" and "_" never occur inside a longer UTF-8 sequence.
  // "a&&b&c_d" becomes "a&b_c__d"; a single "&" at the very end becomes "_".
  for (uint32_t i = 0; i < length; ++i) {
    const char byte = static_cast<char>(bytes[i]);
    if (byte == '&' && i + 1 < length && bytes[i + 1] == '&') {
      converted += '&';
      ++i;
    } else if (byte == '&') {
      converted += '_';
    } else if (byte == '_') {
      converted += "__";
    } else {
      converted += byte;
    }
  }
  StringRelease(utf8);
  TULOstring result = StringFromBytes(converted.data(), static_cast<uint32_t>(converted.size()), kEncodingUTF8);
  TULOstring inCaptionEncoding = ConvertStringEncoding(result, StringEncoding(caption));
  StringRelease(result);
  return inCaptionEncoding;
}

}  // namespace kq
