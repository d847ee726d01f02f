// Fonts for widgets and drawing: "System" as the name of the system font,
// and Pango descriptions of text styles (the font list is FontList.h).
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "graphics/TextStyle.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Towards the actual font: an empty name or "System" gives the system font
// name. The other way: the system font name gives "System". A new reference.
TULOstring ResolveSystemFontName(TULOstring name, bool towardsActual);
// Larger: size + 2. Smaller: size - 2, or the default size below 1.
double FontSizeStep(double size, bool smaller);

// A new description (the caller frees it) of the style's family, size, weight and slant.
PangoFontDescription* FontDescriptionFromTextStyle(const TextStyle& style);
// The style's font on the widget; an underlined style underlines a label's text.
void WidgetApplyTextStyle(GtkWidget* widget, const TextStyle& style);
// The caption with its "&" mnemonic on the label, in the style's underline.
void LabelSetTextWithMnemonic(GtkLabel* label, TULOstring caption, const TextStyle& style);

// "&&" gives "&", "&" marks the next character as the mnemonic ("_"), and
// "_" is doubled. The result keeps the caption's encoding; a new reference.
TULOstring MnemonicTextToGTK(TULOstring caption);

}  // namespace kq
