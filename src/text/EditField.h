// The EditField control: the instance the application sees, the router that
// turns its edit pane's reports into the application's events, and the
// exported accessors. TextField and TextArea share the instance layout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "text/EditControl.h"
#include "text/EditControlDelegate.h"
#include "text/StyledText.h"
#include "ui/ControlObject.h"

namespace kq {

// Declared ahead because the instance below holds a pointer to the router, whose class comes
// later.
class RuntimeEditRouter;

// The instance layout is fixed byte for byte and checked by the assertions below. A field that is
// added, moved or resized shifts those after it, so the offsets have to be kept in step with any
// change here.
struct EditFieldObject {
  // Has to stay first: the same object pointer is read as a ControlObject by EditPaneOf and as
  // this struct by AsEditField. It fills the first 124 bytes.
  ControlObject control;
  TULOstring dataSource;
  TULOstring dataField;
  TULOstring textFont;
  float textSize;
  // The four byte-sized fields from here fill 140 to 143, so the router pointer follows at 144
  // with no gap.
  uint8_t bold;
  uint8_t italic;
  uint8_t underline;
  uint8_t textUnit;
  RuntimeEditRouter* router;  // owned
  uint8_t border;
  uint8_t multiLine;
  uint8_t scrollBarHorizontal;
  uint8_t scrollBarVertical;
  uint8_t readOnly;
  // Fills 153 to 155, which puts text at 156, the next multiple of four.
  uint8_t pad153[3];
  TULOstring text;  // the raw text while a Format is displayed
  int32_t limitText;
  uint32_t backColor;  // 0x00RRGGBB
  uint32_t textColor;
  // Eight single bytes from 172 to 179, which leave dataNotifier aligned at 180. A ninth would
  // push every later field on by four bytes.
  uint8_t textChangeGuard;
  uint8_t selChangeGuard;
  uint8_t password;
  uint8_t styled;
  uint8_t acceptTabs;
  uint8_t liveUpdate;
  uint8_t useFocusRing;
  // Present in instances of the other classes too, since they share this layout; the same goes for
  // cueText.
  uint8_t hideSelection;  // TextArea's
  RuntimeObjectHeader* dataNotifier;  // held
  int32_t alignment;
  int32_t savedSelStart;
  int32_t savedSelEnd;
  TULOstring format;
  TULOstring formattedText;
  TULOstring mask;
  StyledTextObject* styledText;  // held
  TULOstring cueText;            // TextField's; released by the destructor
};
// The sum works out only with 4-byte pointers: cueText starts at 212 and ends at 216. A build with
// 8-byte pointers stops here instead of running with shifted fields.
static_assert(sizeof(EditFieldObject) == 216, "EditField instance");
// Fields left out of the list are held in place by their neighbours: italic and underline can only
// be 141 and 142, between bold at 140 and textUnit at 143, and savedSelEnd only 192, between 188
// and 196.
static_assert(offsetof(EditFieldObject, dataSource) == 124 && offsetof(EditFieldObject, dataField) == 128 &&
                  offsetof(EditFieldObject, textFont) == 132 && offsetof(EditFieldObject, textSize) == 136 &&
                  offsetof(EditFieldObject, bold) == 140 && offsetof(EditFieldObject, textUnit) == 143 &&
                  offsetof(EditFieldObject, router) == 144 && offsetof(EditFieldObject, border) == 148 &&
                  offsetof(EditFieldObject, readOnly) == 152 && offsetof(EditFieldObject, text) == 156 &&
                  offsetof(EditFieldObject, limitText) == 160 && offsetof(EditFieldObject, backColor) == 164 &&
                  offsetof(EditFieldObject, textColor) == 168 && offsetof(EditFieldObject, textChangeGuard) == 172 &&
                  offsetof(EditFieldObject, selChangeGuard) == 173 && offsetof(EditFieldObject, password) == 174 &&
                  offsetof(EditFieldObject, useFocusRing) == 178 && offsetof(EditFieldObject, hideSelection) == 179 &&
                  offsetof(EditFieldObject, dataNotifier) == 180 && offsetof(EditFieldObject, alignment) == 184 &&
                  offsetof(EditFieldObject, savedSelStart) == 188 && offsetof(EditFieldObject, format) == 196 &&
                  offsetof(EditFieldObject, formattedText) == 200 && offsetof(EditFieldObject, mask) == 204 &&
                  offsetof(EditFieldObject, styledText) == 208 && offsetof(EditFieldObject, cueText) == 212,
              "EditField fields");

// An unchecked cast: the object must be an instance of one of the classes that share this layout,
// or the fields read are something else's memory. Nil stays nil, so a caller has to test before it
// reads a field.
inline EditFieldObject* AsEditField(RuntimeObjectHeader* object) { return reinterpret_cast<EditFieldObject*>(object); }

// Only reinterprets the address and takes no reference; whoever keeps the result must hold it
// separately.
inline RuntimeObjectHeader* StyledTextHeader(StyledTextObject* styled) {
  return reinterpret_cast<RuntimeObjectHeader*>(styled);
}

// The field's pane, nil before creation and after close.
inline EditControl* EditPaneOf(RuntimeObjectHeader* control) {
  // The cast checks nothing at run time, so this is only for controls whose pane is an
  // EditControl. Callers have to allow for nil.
  return static_cast<EditControl*>(AsControlObject(control)->pane);
}

// The class's own events, in table order.
enum EditFieldEvent : int32_t {
  // The values run on from 0 to 7 and follow the table's rows, so an event put in the middle would
  // renumber those after it and the table would have to change with it.
  kEditGotFocus = 0,
  kEditLostFocus,
  kEditMouseDown,
  kEditMouseUp,
  kEditSelChange,
  kEditTextChange,
  kEditEnableMenuItems,
  kEditValidationError,
};
const ObjectHook* EditFieldEventHook(EditFieldEvent event);

ObjectDefinition* EditFieldClassDefinition();
ObjectDefinition* TextFieldClassDefinition();
ObjectDefinition* TextAreaClassDefinition();

// Stands between a pane and its control: the pane calls these methods through EditControlDelegate
// and passes itself, and the router knows the control from mOwner. Each callback is marked
// override, so a signature that drifts from the delegate's fails to compile.
class RuntimeEditRouter : public EditControlDelegate {
 public:
  explicit RuntimeEditRouter(RuntimeObjectHeader* owner) : mOwner(owner) {}
  // Virtual so that deleting through the router field's type also runs the destructor of a class
  // derived from this one.
  virtual ~RuntimeEditRouter() = default;

  bool ProcessEdit(EditControl* pane, int32_t start, int32_t deleteCount, int32_t insertPosition,
                   TULOstring insertText, bool keepSelection) override;
  void TextChange(EditControl* pane) override;
  void SelChange(EditControl* pane) override;
  bool FormatSelection(EditControl* pane) override;
  void GotFocus(EditControl* pane) override;
  void LostFocus(EditControl* pane) override;
  bool KeyDownByte(EditControl* pane, uint8_t key, uint16_t modifiers, int32_t extra) override;
  bool KeyDownString(EditControl* pane, TULOstring key, uint16_t modifiers, int32_t extra) override;
  void EnableMenuItems(EditControl* pane) override;
  int32_t ReservedQuery3(EditControl* pane) override;
  bool MenuItemAction(EditControl* pane, Menu* item) override;
  int32_t FocusCode(EditControl* pane, int32_t code) override;
  bool MouseDown(EditControl* pane, int32_t x, int32_t y) override;
  void MouseUp(EditControl* pane, int32_t x, int32_t y) override;

  // Hands out the plain pointer without a new reference, so it is good only as long as the control
  // lives.
  RuntimeObjectHeader* Owner() const { return mOwner; }

 private:
  // A counted reference here would close a ring, with the control owning the router and the router
  // keeping the control alive, and neither would ever go.
  RuntimeObjectHeader* mOwner;  // not held: the control owns the router
};

// The Format display: the formatted value while the pane is not focused.
bool EditShowsFormatted(RuntimeObjectHeader* control, EditControl* pane);
// While the formatted value is up, the pane's text is not the field's value; the raw text is in
// the instance's text field meanwhile.
void EditShowFormatted(RuntimeObjectHeader* control, EditControl* pane);
void EditShowRaw(RuntimeObjectHeader* control, EditControl* pane);

// The Edit menu by item name: what the focused field enables and performs.
void EditMenuEnable(RuntimeObjectHeader* control, EditControl* pane);
bool EditMenuPerform(RuntimeObjectHeader* control, EditControl* pane, Menu* item);

// Data notifiers: the notifier's text pushed from, or pulled into, the field.
void EditPushToNotifier(RuntimeObjectHeader* control);

// 0x00RRGGBB to three 16-bit components and back.
Rgb16 EditColorToRgb16(uint32_t color);
// Each channel goes from 65,536 levels to 256, so different 16-bit colours can meet in one result,
// and a trip through here and back cannot restore them all.
uint32_t EditRgb16ToColor(Rgb16 color);

// The steps of pane creation that the three classes share: a new router kept
// in the control; the pane kept and given the parent control's pane; a
// StyledText object over the pane (one reference, the caller's); and the
// pane's set-up from the control's fields, with the cue text when not nil.
RuntimeEditRouter* EditNewRouter(RuntimeObjectHeader* control);
// EditPaneOf answers nil until the pane is kept here, so code that finds the pane through the
// control has to run after this step.
void EditAttachPane(RuntimeObjectHeader* control, EditControl* pane);
StyledTextObject* EditNewStyledText(EditControl* pane);
// The cue is passed in because it belongs to TextField alone; the other classes have nothing to
// give and can pass nil.
void EditPaneSetUp(RuntimeObjectHeader* control, EditControl* pane, TULOstring cueText);

// Exported.
void EditCreatePane(RuntimeObjectHeader* control);
// The router, the notifier and the StyledText object are plain pointers in the instance, which C++
// does not release by itself, so each needs its own step when the control ends.
void RuntimeEditDestructor(RuntimeObjectHeader* control);
// The property accessors from here to StyledTextObjectSetter share one shape: the control, an
// int32_t param, then the value for a setter.
TULOstring editTextGetter(RuntimeObjectHeader* control, int32_t param);
void editTextSetter(RuntimeObjectHeader* control, int32_t param, TULOstring text);
// The style data has no setter of its own here; editSetTextAndStyle takes it together with the
// text.
TULOstring editTextStyleDataGetter(RuntimeObjectHeader* control, int32_t param);
int32_t editBorderGetter(RuntimeObjectHeader* control, int32_t param);
// The value has 32 bits but the field one byte, as with the other flags: a plain assignment would
// turn 256 into 0, so a true value must be reduced to 0 or 1 first.
void editBorderSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
int32_t editMultiLineGetter(RuntimeObjectHeader* control, int32_t param);
void editMultiLineSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
int32_t editReadOnlyGetter(RuntimeObjectHeader* control, int32_t param);
void editReadOnlySetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
int32_t editPasswordGetter(RuntimeObjectHeader* control, int32_t param);
void editPasswordSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
// Takes the instance's 0x00RRGGBB form: full red is 0x00FF0000 and full blue 0x000000FF.
void editTextColorSetter(RuntimeObjectHeader* control, int32_t param, uint32_t color);
void editBackColorSetter(RuntimeObjectHeader* control, int32_t param, uint32_t color);
int32_t editScrollBarGetter(RuntimeObjectHeader* control, int32_t param);
void editScrollBarSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
TULOstring editTextFontGetter(RuntimeObjectHeader* control, int32_t param);
void editTextFontSetter(RuntimeObjectHeader* control, int32_t param, TULOstring font);
float editTextSizeGetter(RuntimeObjectHeader* control, int32_t param);
void editTextSizeSetter(RuntimeObjectHeader* control, int32_t param, float size);
int32_t editBoldGetter(RuntimeObjectHeader* control, int32_t param);
void editBoldSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
int32_t editItalicGetter(RuntimeObjectHeader* control, int32_t param);
void editItalicSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
int32_t editUnderlineGetter(RuntimeObjectHeader* control, int32_t param);
void editUnderlineSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
uint8_t EditTextUnitGetter(RuntimeObjectHeader* control, int32_t param);
void EditTextUnitSetter(RuntimeObjectHeader* control, int32_t param, uint8_t unit);
int32_t editSelStartGetter(RuntimeObjectHeader* control, int32_t param);
void editSelStartSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
int32_t editSelLengthGetter(RuntimeObjectHeader* control, int32_t param);
void editSelLengthSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
TULOstring editSelTextGetter(RuntimeObjectHeader* control, int32_t param);
void editSelTextSetter(RuntimeObjectHeader* control, int32_t param, TULOstring text);
int32_t editLimitTextGetter(RuntimeObjectHeader* control, int32_t param);
void editLimitTextSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
int32_t editSelBoldGetter(RuntimeObjectHeader* control, int32_t param);
void editSelBoldSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
int32_t editSelUnderlineGetter(RuntimeObjectHeader* control, int32_t param);
void editSelUnderlineSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
int32_t editSelItalicGetter(RuntimeObjectHeader* control, int32_t param);
void editSelItalicSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
int32_t editSelOutlineGetter(RuntimeObjectHeader* control, int32_t param);
void editSelOutlineSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
int32_t editSelShadowGetter(RuntimeObjectHeader* control, int32_t param);
void editSelShadowSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
int32_t editSelCondenseGetter(RuntimeObjectHeader* control, int32_t param);
void editSelCondenseSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
int32_t editSelExtendGetter(RuntimeObjectHeader* control, int32_t param);
void editSelExtendSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
int32_t editSelPlainGetter(RuntimeObjectHeader* control, int32_t param);
void editSelPlainSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
TULOstring editSelTextFontGetter(RuntimeObjectHeader* control, int32_t param);
void editSelTextFontSetter(RuntimeObjectHeader* control, int32_t param, TULOstring font);
// The pane's 32-bit float, handed on as it is.
float editSelTextSizeGetter(RuntimeObjectHeader* control, int32_t param);
// Whole sizes only, unlike the getter's float and editTextSizeSetter: a float argument of 12.5 is
// converted to 12 on the way in.
void editSelTextSizeSetter(RuntimeObjectHeader* control, int32_t param, int32_t size);
uint32_t editSelTextColorGetter(RuntimeObjectHeader* control, int32_t param);
void editSelTextColorSetter(RuntimeObjectHeader* control, int32_t param, uint32_t color);
TULOstring EditDataSourceGetter(RuntimeObjectHeader* control, int32_t param);
// Takes the source as a string; the notifier object itself comes through EditFieldSetDataSource.
void EditDataSourceSetter(RuntimeObjectHeader* control, int32_t param, TULOstring source);
void EditDataFieldSetter(RuntimeObjectHeader* control, int32_t param, TULOstring field);
void EditAlignmentSetter(RuntimeObjectHeader* control, int32_t param, int32_t alignment);
int32_t EditSelAlignmentGetter(RuntimeObjectHeader* control, int32_t param);
void EditSelAlignmentSetter(RuntimeObjectHeader* control, int32_t param, int32_t alignment);
void EditMaskSetter(RuntimeObjectHeader* control, int32_t param, TULOstring mask);
RuntimeObjectHeader* StyledTextObjectGetter(RuntimeObjectHeader* control, int32_t param);
// The value is typed as a general object header, so the compiler does not stop an object of
// another class; it has to be a StyledText object or nil.
void StyledTextObjectSetter(RuntimeObjectHeader* control, int32_t param, RuntimeObjectHeader* value);
void editToggleSelectionBold(RuntimeObjectHeader* control);
void editToggleSelectionUnderline(RuntimeObjectHeader* control);
void editToggleSelectionItalic(RuntimeObjectHeader* control);
void editToggleSelectionShadow(RuntimeObjectHeader* control);
void editToggleSelectionOutline(RuntimeObjectHeader* control);
void editToggleSelectionCondense(RuntimeObjectHeader* control);
void editToggleSelectionExtend(RuntimeObjectHeader* control);
// Both strings have the same type, so swapped arguments compile without a word: the text comes
// first, then the style.
void editSetTextAndStyle(RuntimeObjectHeader* control, TULOstring text, TULOstring style);
void editSetString(RuntimeObjectHeader* control, TULOstring text);
RuntimeObjectHeader* editStyleTextPrinter(RuntimeObjectHeader* control, RuntimeObjectHeader* graphics, int32_t width);
// The scroll accessors carry no param, so they do not fit a function pointer made for the property
// accessors above.
int32_t editScrollPositionGetter(RuntimeObjectHeader* control);
void editScrollPositionSetter(RuntimeObjectHeader* control, int32_t line);
int32_t EditScrollPositionXGetter(RuntimeObjectHeader* control);
void EditScrollPositionXSetter(RuntimeObjectHeader* control, int32_t x);
int32_t editLineNumAtCharPos(RuntimeObjectHeader* control, int32_t position);
int32_t editCharPosAtLineNum(RuntimeObjectHeader* control, int32_t line);
int32_t editCharPosAtXY(RuntimeObjectHeader* control, int32_t x, int32_t y);
// Insertion places lie between characters, so there is one more of them: 5 characters have the
// positions 0 to 4, but 6 places, 0 to 5.
int32_t editInsertionPosAtXY(RuntimeObjectHeader* control, int32_t x, int32_t y);
void editCopyToClipboard(RuntimeObjectHeader* control);
void editPasteFromClipboard(RuntimeObjectHeader* control);
void editSelectAll(RuntimeObjectHeader* control);
void editAppendText(RuntimeObjectHeader* control, TULOstring text);
// Called by the data-binding services: the field follows the notifier's text.
void EditFieldSetDataSource(RuntimeObjectHeader* control, RuntimeObjectHeader* notifier);

// TextField and TextArea each have their own pane creation, built with the shared steps declared
// above; a change to one of those steps reaches all three classes.
void TextFieldCreatePane(RuntimeObjectHeader* control);
TULOstring TextFieldCueTextGetter(RuntimeObjectHeader* control, int32_t param);
void TextFieldCueTextSetter(RuntimeObjectHeader* control, int32_t param, TULOstring text);
void TextAreaCreatePane(RuntimeObjectHeader* control);
void TextAreaHideSelectionSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
bool TextAreaOpenFile(RuntimeObjectHeader* control, RuntimeObjectHeader* item);
bool TextAreaSaveFile(RuntimeObjectHeader* control, RuntimeObjectHeader* item, int32_t flag);

}  // namespace kq
