// Text styles on widgets: their fonts (described as for drawing) and the
// mnemonics of their captions.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "graphics/FontDescriptionsGTK.h"
#include "graphics/TextStyle.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// The style's font on the widget; an underlined style underlines a label's text.
void WidgetApplyTextStyle(GtkWidget* widget, const TextStyle& style);
// The caption with its "&" mnemonic on the label, in the style's underline.
void LabelSetTextWithMnemonic(GtkLabel* label, TULOstring caption, const TextStyle& style);

// "&&" gives "&", "&" marks the next character as the mnemonic ("_"), and
// "_" is doubled. The result keeps the caption's encoding; a new reference.
TULOstring MnemonicTextToGTK(TULOstring caption);

}  // namespace kq
