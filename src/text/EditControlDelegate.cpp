// The bodies an edit pane's delegate starts from: every report is ignored.
#include "text/EditControlDelegate.h"

#include "kernel/strings/TextEncoding.h"

namespace kq {

// Default answers for a delegate that overrides nothing: reports do nothing and questions answer 0
// or false, so edits go ahead and keys, clicks and menu commands count as unhandled. Only
// KeyDownString does work, narrowing its key to one byte for KeyDownByte.
int32_t EditControlDelegate::ReservedQuery(EditControl*) { return 0; }
bool EditControlDelegate::ProcessEdit(EditControl*, int32_t, int32_t, int32_t, TULOstring, bool) { return false; }
void EditControlDelegate::TextChange(EditControl*) {}
void EditControlDelegate::ReservedReport(EditControl*) {}
void EditControlDelegate::SelChange(EditControl*) {}
bool EditControlDelegate::FormatSelection(EditControl*) { return false; }
void EditControlDelegate::GotFocus(EditControl*) {}
void EditControlDelegate::LostFocus(EditControl*) {}
bool EditControlDelegate::KeyDownByte(EditControl*, uint8_t, uint16_t, int32_t) { return false; }

// A delegate that overrides only KeyDownByte still hears string keys through here: "é" arrives as
// the single byte 0x8E, and an empty conversion as 0. The byte is copied out before the converted
// string is released, because StringBytes points into it.
bool EditControlDelegate::KeyDownString(EditControl* pane, TULOstring key, uint16_t modifiers, int32_t extra) {
  TULOstring system = ConvertStringEncoding(key, kEncodingMacRoman);
  const uint8_t first = StringLength(system) ? StringBytes(&system)[0] : 0;
  StringRelease(system);
  return KeyDownByte(pane, first, modifiers, extra);
}

int32_t EditControlDelegate::ReservedQuery2(EditControl*) { return 0; }
void EditControlDelegate::EnableMenuItems(EditControl*) {}
int32_t EditControlDelegate::ReservedQuery3(EditControl*) { return 0; }
bool EditControlDelegate::MenuItemAction(EditControl*, Menu*) { return false; }
int32_t EditControlDelegate::FocusCode(EditControl*, int32_t) { return 0; }
bool EditControlDelegate::MouseDown(EditControl*, int32_t, int32_t) { return false; }
void EditControlDelegate::MouseUp(EditControl*, int32_t, int32_t) {}

}  // namespace kq
