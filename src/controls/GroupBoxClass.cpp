// The GroupBox class, its accessors and its pane creation.
#include "controls/ControlTextStyle.h"
#include "controls/GroupBox.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "ui/ControlClass.h"

namespace kq {
namespace {

// Source name that the caption accessors hand to ReportFailure along with the line number.
const char kSourcePath[] = "../Common/GroupBox";

// Expands to two initialisers, the function's address and its name as text, so one use fills two
// adjacent fields or arguments.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
#define KQ_PROPERTY(name, type, getter, setter) \
  { 0, name, type, KQ_ACCESSOR(getter), KQ_ACCESSOR(setter), 0, 0 }

// The row number is the event index: GroupBoxEventHook(1) reads the MouseDrag row, so the order
// has to match the enum in the GTK pane. The table is not const, unlike the two below, and its
// tokens are read only after the class has been built from it. MouseDown alone has a result, by
// which the handler claims the press.
ClassEventEntry gGroupBoxEvents[] = {
    {0, "MouseDown", "X As Integer, Y As Integer", "Boolean", nullptr, 0},
    {0, "MouseDrag", "X As Integer, Y As Integer", nullptr, nullptr, 0},
    {0, "MouseUp", "X As Integer, Y As Integer", nullptr, nullptr, 0},
};

const ClassPropertyEntry kGroupBoxProperties[] = {
    KQ_PROPERTY("Caption", &kStringType, groupCaptionGetter, groupCaptionSetter),
    KQ_PROPERTY("TextFont", &kStringType, groupTextFontGetter, groupTextFontSetter),
    KQ_PROPERTY("TextSize", &kIntegerType, groupTextSizeGetter, groupTextSizeSetter),
    KQ_PROPERTY("Bold", &kBooleanType, groupBoldGetter, groupBoldSetter),
    KQ_PROPERTY("Italic", &kBooleanType, groupItalicGetter, groupItalicSetter),
    KQ_PROPERTY("Underline", &kBooleanType, groupUnderlineGetter, groupUnderlineSetter),
};

const ClassHookEntry kGroupBoxHooks[] = {
    {"CreatePane", {KQ_ACCESSOR(GroupBoxCreatePane), {}}},
};

// Instances are sizeof(GroupBoxObject), 140 bytes: the 124 of the inherited control part, then 16
// for the font, size, four style bytes and caption. A field added to the struct changes this size
// and the asserted offsets with it.
ObjectDefinition* BuildGroupBoxClass() {
  ObjectDefinition* definition = NewBuiltDefinition("GroupBox", RectControlClassDefinition(), sizeof(GroupBoxObject));
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(groupBoxDestructor));
  ClassDefEventsFromTable(definition, gGroupBoxEvents, CountOf(gGroupBoxEvents));
  ClassDefHooksFromTable(definition, kGroupBoxHooks, CountOf(kGroupBoxHooks));
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kGroupBoxProperties, CountOf(kGroupBoxProperties)));
  return definition;
}

#undef KQ_PROPERTY
#undef KQ_ACCESSOR

// The cast is unchecked and relies on control.pane being nil or the pane GroupBoxCreatePane
// stored, so callers test the result first.
GroupBox* PaneOf(GroupBoxObject* self) { return static_cast<GroupBox*>(self->control.pane); }

// Rebuilds the whole style from all six fields, whichever one changed, because the pane takes a
// style only as a unit. Without a pane nothing is lost: the setter has already stored its value,
// and GroupBoxCreatePane reads the same fields later.
void ForwardTextStyle(GroupBoxObject* self) {
  if (!PaneOf(self)) return;
  const ControlTextStyle style(self->textFont, self->textSize, self->bold, self->italic, self->underline,
                               self->textUnit);
  PaneOf(self)->SetTextStyle(style.Style());
}

}  // namespace

ObjectDefinition* GroupBoxClassDefinition() {
  // Built on the first call and then shared; a second build would go over the same event table
  // again.
  static ObjectDefinition* const definition = BuildGroupBoxClass();
  return definition;
}

const ObjectHook* GroupBoxEventHook(int32_t index) {
  // Called for its effect, not its result: the class must be built before a token is read. The
  // index is not checked and must be 0 to 2.
  GroupBoxClassDefinition();
  return gGroupBoxEvents[index].token;
}

// Turns the stored properties into a live pane. Values set before this point reach the widget
// here; later changes go through the setters, which find the pane in control.pane.
void GroupBoxCreatePane(RuntimeObjectHeader* control) {
  GroupBoxObject* self = AsGroupBox(control);
  const ControlObject& base = self->control;
  const ControlTextStyle style(self->textFont, self->textSize, self->bold, self->italic, self->underline,
                               self->textUnit);
  GroupBox* pane = GroupBoxNew(control, base.windowPane, base.tabPanelIndex,
                               Rect{base.top, base.left, base.bottom, base.right}, self->caption, style.Style());
  self->control.pane = pane;
  RuntimeObjectHeader* parent = base.parentControl;
  // A parent control counts only if its own pane exists already. Otherwise the box stays under the
  // window pane given to GroupBoxNew.
  if (parent && AsControlObject(parent)->pane) pane->SetParent(AsControlObject(parent)->pane);
  pane->SetTextStyle(style.Style());
  pane->mEnabled = base.enabled;
}

void groupBoxDestructor(RuntimeObjectHeader* control) {
  GroupBoxObject* self = AsGroupBox(control);
  StringRelease(self->textFont);
  StringRelease(self->caption);
  // Cleared so that nothing reads a released string through the object afterwards.
  self->textFont = self->caption = nullptr;
}

TULOstring groupCaptionGetter(RuntimeObjectHeader* control, int32_t) {
  if (!control) {
    ReportFailure(kSourcePath, __LINE__, "ctl");
    return nullptr;
  }
  // Answers the object's own caption, not the text GTK holds, so it works before a pane exists.
  // The caller receives a reference of its own.
  return StringAddRef(&AsGroupBox(control)->caption);
}

void groupCaptionSetter(RuntimeObjectHeader* control, int32_t, TULOstring caption) {
  if (!control) {
    ReportFailure(kSourcePath, __LINE__, "ctl");
    return;
  }
  GroupBoxObject* self = AsGroupBox(control);
  // The object is updated first and the pane gets the stored string, so both hold the same
  // caption. Without a pane the stored value waits for GroupBoxCreatePane.
  StringAssign(&self->caption, &caption);
  if (PaneOf(self)) PaneOf(self)->SetCaption(self->caption);
}

TULOstring groupTextFontGetter(RuntimeObjectHeader* control, int32_t) {
  // A nil control and an empty font both answer nil, here without a failure report.
  if (!control || StringLength(AsGroupBox(control)->textFont) == 0) return nullptr;
  return StringAddRef(&AsGroupBox(control)->textFont);
}

void groupTextFontSetter(RuntimeObjectHeader* control, int32_t, TULOstring font) {
  // The font is a counted string and goes through StringAssign; the plain style values below use
  // StoreStyleField instead.
  StringAssign(&AsGroupBox(control)->textFont, &font);
  ForwardTextStyle(AsGroupBox(control));
}

float groupTextSizeGetter(RuntimeObjectHeader* control, int32_t) { return AsGroupBox(control)->textSize; }

void groupTextSizeSetter(RuntimeObjectHeader* control, int32_t, float size) {
  // The member pointer selects the field, and ForwardTextStyle is passed along as the step that
  // brings the pane up to date.
  StoreStyleField<GroupBoxObject, float>(control, &GroupBoxObject::textSize, size, ForwardTextStyle);
}

bool groupBoldGetter(RuntimeObjectHeader* control, int32_t) { return AsGroupBox(control)->bold; }

void groupBoldSetter(RuntimeObjectHeader* control, int32_t, bool bold) {
  // The value type is spelled out because the field is a byte while the argument is a bool; it is
  // stored as 0 or 1.
  StoreStyleField<GroupBoxObject, uint8_t>(control, &GroupBoxObject::bold, bold, ForwardTextStyle);
}

bool groupItalicGetter(RuntimeObjectHeader* control, int32_t) { return AsGroupBox(control)->italic; }

void groupItalicSetter(RuntimeObjectHeader* control, int32_t, bool italic) {
  StoreStyleField<GroupBoxObject, uint8_t>(control, &GroupBoxObject::italic, italic, ForwardTextStyle);
}

bool groupUnderlineGetter(RuntimeObjectHeader* control, int32_t) { return AsGroupBox(control)->underline; }

void groupUnderlineSetter(RuntimeObjectHeader* control, int32_t, bool underline) {
  StoreStyleField<GroupBoxObject, uint8_t>(control, &GroupBoxObject::underline, underline, ForwardTextStyle);
}

uint8_t GroupTextUnitGetter(RuntimeObjectHeader* control, int32_t) { return AsGroupBox(control)->textUnit; }

void GroupTextUnitSetter(RuntimeObjectHeader* control, int32_t, uint8_t unit) {
  // The unit is handed on as it comes, with no range check here.
  StoreStyleField<GroupBoxObject, uint8_t>(control, &GroupBoxObject::textUnit, unit, ForwardTextStyle);
}

}  // namespace kq
