// The static text: a caption on a GtkLabel, one line centred vertically or
// several wrapped, that a DataControl can fill with a field of its record.
// It has no router: the pane fires the control's events itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/TextStyle.h"
#include "kernel/objects/ClassDefinition.h"
#include "ui/ControlObject.h"
#include "ui/DataSourceBinding.h"
#include "ui/Pane.h"

namespace kq {

// The control's own copy of its values, kept whether or not a pane exists; StaticTextCreatePane
// hands them to a new pane. It holds references to four strings, counting the font name inside
// style, and StaticTextDestructor releases them.
struct StaticTextObject {
  ControlObject control;
  TextStyle style;  // TextFont, Bold, Italic, Underline, text unit, TextSize
  TULOstring text;
  int16_t textAlign;
  uint8_t pad142[2];
  uint32_t textColor;  // 0x00RRGGBB
  uint8_t multiLine;
  // Kept in the control and not in the pane, so it lasts as long as the control does.
  uint8_t mouseDown;  // the MouseDown handler claimed the current press
  uint8_t pad150[2];
  TULOstring dataSource;
  TULOstring dataField;
};
static_assert(sizeof(StaticTextObject) == 160, "StaticText instance");
// The property table stores these offsets, so moving a field changes where accessors read and
// write. Text at 136 followed by textAlign at 140 leaves four bytes for a string pointer, which
// ties the layout to 32-bit builds.
static_assert(offsetof(StaticTextObject, style) == 124 && offsetof(StaticTextObject, text) == 136 &&
                  offsetof(StaticTextObject, textAlign) == 140 && offsetof(StaticTextObject, textColor) == 144 &&
                  offsetof(StaticTextObject, multiLine) == 148 && offsetof(StaticTextObject, mouseDown) == 149 &&
                  offsetof(StaticTextObject, dataSource) == 152 && offsetof(StaticTextObject, dataField) == 156,
              "StaticText fields");

// The cast checks nothing; the caller must know that the object is a StaticText.
inline StaticTextObject* AsStaticText(RuntimeObjectHeader* object) {
  return reinterpret_cast<StaticTextObject*>(object);
}

// The largest text size a control passes on; larger sizes only exhaust memory.
constexpr float kMaxControlTextSize = 1000.0f;

// The pane side of the control. The setters defined here only store a value, and they are virtual
// so that a derived pane can also apply it to its widget.
class StaticText : public SubPane {
 public:
  StaticText(SubPane* parent, int32_t panelIndex, const Rect& bounds);
  ~StaticText() override;

  virtual void Accelerator();
  // Binding uses the name and owner held in mBinding, so both are set before the first call. To
  // change the source name, call Unbind first, then set the name and bind again.
  void Bind() { DataSourceBindingBind(&mBinding); }
  void Unbind() { DataSourceBindingUnbind(&mBinding); }
  virtual void SetAlignment(int16_t align) { mAlign = align; }
  virtual void SetText(TULOstring text);
  virtual void SetTextStyle(const TextStyle& style);
  virtual void SetMultiline(bool multiLine) { mMultiLine = multiLine; }
  virtual void SetTextColor(uint32_t color) { mTextColor = color; }

  bool MouseDown(int32_t x, int32_t y, uint16_t modifiers) override;
  void MouseDrag(int32_t x, int32_t y) override;
  void MouseUp(int32_t x, int32_t y) override;
  bool GetBaseline(int32_t* y) override;
  // Has the same answer as the shape panes, although this class handles mouse events itself.
  bool PassesClicksThrough() override { return true; }

  DataSourceBinding mBinding;
  // Null until StaticTextCreatePane sets it after construction, so neither the constructor nor
  // code it calls can rely on an owner.
  RuntimeObjectHeader* mOwner = nullptr;
  // Separate from the control's text field; staticCaptionSetter updates the control first and then
  // passes the string on to SetText.
  TULOstring mText = nullptr;
  int16_t mAlign = 0;
  uint32_t mTextColor = 0;
  uint8_t mMultiLine = 0;
  // Starts zeroed, and the control's style replaces it as a whole through SetTextStyle.
  TextStyle mStyle{};
};

// Takes no owner and no text, so the caller must supply these, and the binding's details,
// afterwards.
StaticText* NewStaticTextGeneric(SubPane* parent, int32_t panelIndex, const Rect& bounds);

ObjectDefinition* StaticTextClassDefinition();
// AcceleratorKey, MouseDown, MouseDrag, MouseUp.
const ObjectHook* StaticTextEventHook(int32_t index);

// Exported.
void StaticTextCreatePane(RuntimeObjectHeader* control);
void StaticTextDestructor(RuntimeObjectHeader* control);
// The second argument of these accessors is part of the shared property signature. Only
// staticAttributeSetter uses it.
void staticCaptionSetter(RuntimeObjectHeader* control, int32_t param, TULOstring text);
void StaticTextSetString(RuntimeObjectHeader* control, TULOstring text);
void staticTextAlignSetter(RuntimeObjectHeader* control, int32_t param, int32_t align);
void staticTextColorSetter(RuntimeObjectHeader* control, int32_t param, uint32_t color);
void staticTextFontSetter(RuntimeObjectHeader* control, int32_t param, TULOstring font);
// Returns an integer although the style stores a float, so any fraction is cut off.
int32_t StaticTextSizeGetter(RuntimeObjectHeader* control, int32_t param);
void staticTextSizeSetter(RuntimeObjectHeader* control, int32_t param, int32_t size);
void staticAttributeSetter(RuntimeObjectHeader* control, int32_t offset, int32_t value);
uint8_t StaticTextUnitGetter(RuntimeObjectHeader* control, int32_t param);
void StaticTextUnitSetter(RuntimeObjectHeader* control, int32_t param, uint8_t unit);
void StaticTextMultilineSetter(RuntimeObjectHeader* control, int32_t param, bool multiLine);
// The returned string carries a reference added for the caller, unlike a plain read of the field.
TULOstring StaticTextDataSourceGetter(RuntimeObjectHeader* control, int32_t param);
void StaticTextDataSourceSetter(RuntimeObjectHeader* control, int32_t param, TULOstring source);
void StaticTextDataFieldSetter(RuntimeObjectHeader* control, int32_t param, TULOstring field);

}  // namespace kq
