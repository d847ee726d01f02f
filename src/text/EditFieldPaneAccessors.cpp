// The accessors that only forward to the pane: each does nothing, or answers
// a neutral value, while the control has no pane.
#include "graphics/GraphicsObject.h"
#include "text/EditField.h"

namespace kq {
namespace {

// Result is deduced from the neutral value, so a plain 0 makes the answer an int. Where that value
// is nullptr, the caller has to spell out the type.
template <typename Result, typename Call>
Result Ask(RuntimeObjectHeader* control, Result none, Call call) {
  EditControl* pane = EditPaneOf(control);
  return pane ? call(pane) : none;
}

// The counterpart of Ask for calls without an answer. A value passed while there is no pane is
// dropped and not remembered for later.
template <typename Call>
void Tell(RuntimeObjectHeader* control, Call call) {
  if (EditControl* pane = EditPaneOf(control)) call(pane);
}

}  // namespace

// Widens each 8-bit channel by 257, so that 0 stays 0 and 255 becomes 65535, the full 16-bit
// range. 0xFF8000 gives red 65535, green 32896 and blue 0. Bits above the red byte are ignored.
Rgb16 EditColorToRgb16(uint32_t color) {
  return Rgb16{uint16_t(((color >> 16) & 0xFF) * 257), uint16_t(((color >> 8) & 0xFF) * 257),
               uint16_t((color & 0xFF) * 257)};
}

// Reverses EditColorToRgb16 exactly: 32896 / 257 is 128 again. Other values round down, so 32895
// gives 127.
uint32_t EditRgb16ToColor(Rgb16 color) {
  return uint32_t(color.red / 257) << 16 | uint32_t(color.green / 257) << 8 | uint32_t(color.blue / 257);
}

// The 0 given without a pane looks the same as a real selection start of 0, so callers cannot tell
// the two apart.
int32_t editSelStartGetter(RuntimeObjectHeader* control, int32_t) {
  return Ask(control, 0, [](EditControl* p) { return p->SelStart(); });
}
// The selection lives in the pane alone. EditPaneSetUp has no kept selection to apply, so a start
// set before the pane exists is lost.
void editSelStartSetter(RuntimeObjectHeader* control, int32_t, int32_t value) {
  Tell(control, [=](EditControl* p) { p->SetSelStart(value); });
}
int32_t editSelLengthGetter(RuntimeObjectHeader* control, int32_t) {
  return Ask(control, 0, [](EditControl* p) { return p->SelLength(); });
}
void editSelLengthSetter(RuntimeObjectHeader* control, int32_t, int32_t value) {
  Tell(control, [=](EditControl* p) { p->SetSelLength(value); });
}
// Asks the pane for UTF-8 explicitly and answers a null string when there is no pane.
TULOstring editSelTextGetter(RuntimeObjectHeader* control, int32_t) {
  return Ask<TULOstring>(control, nullptr, [](EditControl* p) { return p->GetSelText(kEncodingUTF8); });
}
// Assigning SelText is an insertion into the pane's text, so it goes through InsertText and leaves
// the kept text field alone here.
void editSelTextSetter(RuntimeObjectHeader* control, int32_t, TULOstring text) {
  Tell(control, [=](EditControl* p) { p->InsertText(text); });
}

// Generates a getter and setter pair by pasting Name into both the function names and the pane
// calls. The pane therefore needs SelName and SetSelName methods for each use. The setter treats
// any nonzero value as true, so 1 and -1 act alike.
#define KQ_SEL_FLAG(Name)                                                              \
  int32_t editSel##Name##Getter(RuntimeObjectHeader* control, int32_t) {               \
    return Ask(control, 0, [](EditControl* p) { return int32_t(p->Sel##Name()); });    \
  }                                                                                    \
  void editSel##Name##Setter(RuntimeObjectHeader* control, int32_t, int32_t value) {   \
    Tell(control, [=](EditControl* p) { p->SetSel##Name(value != 0); });               \
  }
// Produces editSelBoldGetter and editSelBoldSetter, the names in the property table. A text search
// for those full names does not lead here.
KQ_SEL_FLAG(Bold)
KQ_SEL_FLAG(Underline)
KQ_SEL_FLAG(Italic)
KQ_SEL_FLAG(Outline)
KQ_SEL_FLAG(Shadow)
KQ_SEL_FLAG(Condense)
KQ_SEL_FLAG(Extend)
KQ_SEL_FLAG(Plain)
#undef KQ_SEL_FLAG

TULOstring editSelTextFontGetter(RuntimeObjectHeader* control, int32_t) {
  return Ask<TULOstring>(control, nullptr, [](EditControl* p) { return p->SelTextFont(); });
}
void editSelTextFontSetter(RuntimeObjectHeader* control, int32_t, TULOstring font) {
  Tell(control, [=](EditControl* p) { p->SetSelTextFont(font); });
}
float editSelTextSizeGetter(RuntimeObjectHeader* control, int32_t) {
  return Ask(control, 0.0f, [](EditControl* p) { return p->SelTextSize(); });
}
// Sizes arrive as whole numbers and are widened for the pane, so 12 becomes 12.0.
void editSelTextSizeSetter(RuntimeObjectHeader* control, int32_t, int32_t size) {
  Tell(control, [=](EditControl* p) { p->SetSelTextSize(float(size)); });
}
// The neutral value is 0u and not 0, so that Result matches the unsigned colour. It reads as
// black.
uint32_t editSelTextColorGetter(RuntimeObjectHeader* control, int32_t) {
  return Ask(control, 0u, [](EditControl* p) { return EditRgb16ToColor(p->SelTextColor()); });
}
// A colour written here survives the trip through 16-bit channels, except for its top byte, which
// is dropped.
void editSelTextColorSetter(RuntimeObjectHeader* control, int32_t, uint32_t color) {
  Tell(control, [=](EditControl* p) { p->SetSelTextColor(EditColorToRgb16(color)); });
}
int32_t EditSelAlignmentGetter(RuntimeObjectHeader* control, int32_t) {
  return Ask(control, 0, [](EditControl* p) { return p->SelAlignment(); });
}
void EditSelAlignmentSetter(RuntimeObjectHeader* control, int32_t, int32_t alignment) {
  Tell(control, [=](EditControl* p) { p->SetSelAlignment(alignment); });
}

// Generates one method for each style. The new state is worked out by the pane, so nothing is read
// or kept here.
#define KQ_TOGGLE(Name) \
  void editToggleSelection##Name(RuntimeObjectHeader* control) { \
    Tell(control, [](EditControl* p) { p->ToggleSelection##Name(); }); \
  }
// Produces editToggleSelectionBold and its siblings under the names that the method table takes
// the addresses of.
KQ_TOGGLE(Bold)
KQ_TOGGLE(Underline)
KQ_TOGGLE(Italic)
KQ_TOGGLE(Shadow)
KQ_TOGGLE(Outline)
KQ_TOGGLE(Condense)
KQ_TOGGLE(Extend)
#undef KQ_TOGGLE

int32_t editScrollPositionGetter(RuntimeObjectHeader* control) {
  return Ask(control, 0, [](EditControl* p) { return p->ScrollPosition(); });
}
// Takes the value directly after the control, without the extra int32_t of the property setters,
// because the scroll positions are rows of the method table.
void editScrollPositionSetter(RuntimeObjectHeader* control, int32_t line) {
  Tell(control, [=](EditControl* p) { p->SetScrollPosition(line); });
}
int32_t EditScrollPositionXGetter(RuntimeObjectHeader* control) {
  return Ask(control, 0, [](EditControl* p) { return p->ScrollPositionX(); });
}
void EditScrollPositionXSetter(RuntimeObjectHeader* control, int32_t x) {
  Tell(control, [=](EditControl* p) { p->SetScrollPositionX(x); });
}
int32_t editLineNumAtCharPos(RuntimeObjectHeader* control, int32_t position) {
  return Ask(control, 0, [=](EditControl* p) { return p->LineNumAtCharPos(position); });
}
int32_t editCharPosAtLineNum(RuntimeObjectHeader* control, int32_t line) {
  return Ask(control, 0, [=](EditControl* p) { return p->CharPosAtLineNum(line); });
}
int32_t editCharPosAtXY(RuntimeObjectHeader* control, int32_t x, int32_t y) {
  return Ask(control, 0, [=](EditControl* p) { return p->CharPosAtXY(x, y); });
}
int32_t editInsertionPosAtXY(RuntimeObjectHeader* control, int32_t x, int32_t y) {
  return Ask(control, 0, [=](EditControl* p) { return p->InsertionPosAtXY(x, y); });
}
void editCopyToClipboard(RuntimeObjectHeader* control) {
  Tell(control, [](EditControl* p) { p->Copy(); });
}
void editPasteFromClipboard(RuntimeObjectHeader* control) {
  Tell(control, [](EditControl* p) { p->Paste(); });
}
// The length is read from the pane at the time of the call, so the selection runs from 0 to the
// end of the current text.
void editSelectAll(RuntimeObjectHeader* control) {
  Tell(control, [](EditControl* p) { p->SetSelection(0, p->TextLength()); });
}
// GraphicsOf runs inside the lambda, so the graphics object is not touched at all when there is no
// pane and the answer is null.
RuntimeObjectHeader* editStyleTextPrinter(RuntimeObjectHeader* control, RuntimeObjectHeader* graphics,
                                          int32_t width) {
  return Ask<RuntimeObjectHeader*>(control, nullptr,
                                   [=](EditControl* p) { return p->StyledTextPrinter(GraphicsOf(graphics), width); });
}
TULOstring editTextStyleDataGetter(RuntimeObjectHeader* control, int32_t) {
  return Ask<TULOstring>(control, nullptr, [](EditControl* p) { return p->GetStyleData(); });
}
// Text and style go to the pane together. Without a pane both are dropped, unlike a plain Text
// assignment, which is kept in the field.
void editSetTextAndStyle(RuntimeObjectHeader* control, TULOstring text, TULOstring style) {
  Tell(control, [=](EditControl* p) { p->SetTextAndStyle(text, style); });
}

}  // namespace kq
