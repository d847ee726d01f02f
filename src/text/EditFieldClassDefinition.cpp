/*
 * Describes the EditField class to the runtime through static tables that pair the names a program
 * uses with function addresses and, where a value sits directly in the object, with a field
 * offset. The first call of EditFieldClassDefinition builds one definition from these tables, and
 * later calls return the same pointer. Types that come from other class definitions are known only
 * at run time, so they are written into the tables before the builder functions read them. Event
 * tokens are read back out of the event table, which is why that lookup first makes sure the class
 * is built. TextField and TextArea reuse the object layout and the destructor but take nothing
 * from the tables.
 */
#include <cstddef>

#include "graphics/GraphicsObject.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/IntrinsicTypeRecords.h"
#include "text/EditField.h"
#include "text/StyledTextPrinter.h"
#include "ui/ControlClass.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
namespace {

// Expands to two initializers, the address and the function's own spelling, so the recorded name
// cannot drift from the function it belongs to. Every use fills two neighbouring slots of an
// entry.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
// The first trailing 0 is the slot where KQ_FIELD puts an offset. Accessors listed this way find
// their value themselves, from the control or its pane.
#define KQ_PROPERTY(flags, name, type, getter, setter) \
  { flags, name, type, KQ_ACCESSOR(getter), KQ_ACCESSOR(setter), 0, 0 }
// The two nullptrs stand for the setter's address and name, the pair that KQ_ACCESSOR would
// otherwise supply. Both are needed to keep the later slots aligned.
#define KQ_READ_ONLY(name, type, getter) \
  { 0, name, type, KQ_ACCESSOR(getter), nullptr, nullptr, 0, 0 }
// Shared accessors such as boolGetter name no field, so the offset is what tells their entries
// apart: Styled and AcceptTabs list the same two functions and the same flags, and differ only in
// name and offset.
#define KQ_FIELD(flags, name, type, getter, setter, field) \
  { flags, name, type, KQ_ACCESSOR(getter), KQ_ACCESSOR(setter), offsetof(EditFieldObject, field), 0 }
#define KQ_READ_ONLY_FIELD(name, type, getter, field) \
  { 0, name, type, KQ_ACCESSOR(getter), nullptr, nullptr, offsetof(EditFieldObject, field), 0 }
// The count is passed by hand beside the parameter array and must equal its length, or 0 with a
// nullptr array. The empty braces after the function are the place where ScrollPosition and
// ScrollPositionX put a setter.
#define KQ_METHOD(name, result, parameters, count, function) \
  { name, result, parameters, count, {KQ_ACCESSOR(function), {}}, {}, 0, 0, 0 }

constexpr uint32_t kShown = 0x80;
constexpr uint32_t kEnableMenuItemsFlags = 0x20;

// EditFieldEventHook uses an EditFieldEvent value as the row index, so the rows must stay in the
// order of that enum. A row added at the top, for example, would move MouseDown from index 2 to 3
// and make lookups answer with the wrong event.
ClassEventEntry gEditFieldEvents[] = {
    {0, "GotFocus", nullptr, nullptr, nullptr, 0},
    {0, "LostFocus", nullptr, nullptr, nullptr, 0},
    {0, "MouseDown", "X As Integer, Y As Integer", "Boolean", nullptr, 0},
    {0, "MouseUp", "X As Integer, Y As Integer", nullptr, nullptr, 0},
    {0, "SelChange", nullptr, nullptr, nullptr, 0},
    {0, "TextChange", nullptr, nullptr, nullptr, 0},
    {kEnableMenuItemsFlags, "EnableMenuItems", nullptr, nullptr, nullptr, 0},
    {0, "ValidationError", "InvalidText As String, StartPosition As Integer", nullptr, nullptr, 0},
};

// StyledText's type is filled in by the builder.
ClassPropertyEntry gEditFieldProperties[] = {
    KQ_PROPERTY(0, "Text", &kStringType, editTextGetter, editTextSetter),
    KQ_READ_ONLY("TextStyleData", &kStringType, editTextStyleDataGetter),
    KQ_PROPERTY(kShown, "Border", &kBooleanType, editBorderGetter, editBorderSetter),
    KQ_PROPERTY(0, "MultiLine", &kBooleanType, editMultiLineGetter, editMultiLineSetter),
    KQ_PROPERTY(0, "ReadOnly", &kBooleanType, editReadOnlyGetter, editReadOnlySetter),
    KQ_PROPERTY(0, "Password", &kBooleanType, editPasswordGetter, editPasswordSetter),
    KQ_FIELD(kShown, "Styled", &kBooleanType, boolGetter, boolSetter, styled),
    KQ_FIELD(kShown, "AcceptTabs", &kBooleanType, boolGetter, boolSetter, acceptTabs),
    KQ_FIELD(0, "TextColor", &kColorType, intGetter, editTextColorSetter, textColor),
    KQ_FIELD(0, "BackColor", &kColorType, intGetter, editBackColorSetter, backColor),
    KQ_FIELD(kShown, "ScrollBarHorizontal", &kBooleanType, boolGetter, boolSetter, scrollBarHorizontal),
    KQ_PROPERTY(kShown, "ScrollBarVertical", &kBooleanType, editScrollBarGetter, editScrollBarSetter),
    KQ_PROPERTY(kShown, "ScrollBar", &kBooleanType, editScrollBarGetter, editScrollBarSetter),
    KQ_PROPERTY(0, "TextFont", &kStringType, editTextFontGetter, editTextFontSetter),
    KQ_PROPERTY(0, "TextSize", &kIntegerType, editTextSizeGetter, editTextSizeSetter),
    KQ_PROPERTY(0, "Bold", &kBooleanType, editBoldGetter, editBoldSetter),
    KQ_PROPERTY(0, "Italic", &kBooleanType, editItalicGetter, editItalicSetter),
    KQ_PROPERTY(0, "Underline", &kBooleanType, editUnderlineGetter, editUnderlineSetter),
    KQ_PROPERTY(0, "SelStart", &kIntegerType, editSelStartGetter, editSelStartSetter),
    KQ_PROPERTY(0, "SelLength", &kIntegerType, editSelLengthGetter, editSelLengthSetter),
    KQ_PROPERTY(0, "SelText", &kStringType, editSelTextGetter, editSelTextSetter),
    KQ_PROPERTY(0, "LimitText", &kIntegerType, editLimitTextGetter, editLimitTextSetter),
    KQ_PROPERTY(0, "SelBold", &kBooleanType, editSelBoldGetter, editSelBoldSetter),
    KQ_PROPERTY(0, "SelUnderline", &kBooleanType, editSelUnderlineGetter, editSelUnderlineSetter),
    KQ_PROPERTY(0, "SelItalic", &kBooleanType, editSelItalicGetter, editSelItalicSetter),
    KQ_PROPERTY(0, "SelOutline", &kBooleanType, editSelOutlineGetter, editSelOutlineSetter),
    KQ_PROPERTY(0, "SelShadow", &kBooleanType, editSelShadowGetter, editSelShadowSetter),
    KQ_PROPERTY(0, "SelCondense", &kBooleanType, editSelCondenseGetter, editSelCondenseSetter),
    KQ_PROPERTY(0, "SelExtend", &kBooleanType, editSelExtendGetter, editSelExtendSetter),
    KQ_PROPERTY(0, "SelPlain", &kBooleanType, editSelPlainGetter, editSelPlainSetter),
    KQ_PROPERTY(0, "SelTextFont", &kStringType, editSelTextFontGetter, editSelTextFontSetter),
    KQ_PROPERTY(0, "SelTextSize", &kIntegerType, editSelTextSizeGetter, editSelTextSizeSetter),
    KQ_PROPERTY(0, "SelTextColor", &kColorType, editSelTextColorGetter, editSelTextColorSetter),
    KQ_FIELD(0, "LiveUpdate", &kBooleanType, boolGetter, boolSetter, liveUpdate),
    KQ_FIELD(kShown, "UseFocusRing", &kBooleanType, boolGetter, boolSetter, useFocusRing),
    KQ_PROPERTY(0, "DataSource", &kStringType, EditDataSourceGetter, EditDataSourceSetter),
    KQ_FIELD(0, "DataField", &kStringType, stringGetter, EditDataFieldSetter, dataField),
    KQ_FIELD(0, "Alignment", &kIntegerType, intGetter, EditAlignmentSetter, alignment),
    KQ_PROPERTY(0, "SelAlignment", &kIntegerType, EditSelAlignmentGetter, EditSelAlignmentSetter),
    KQ_FIELD(0, "Format", &kStringType, stringGetter, stringSetter, format),
    KQ_READ_ONLY_FIELD("FormattedText", &kStringType, stringGetter, formattedText),
    KQ_FIELD(0, "Mask", &kStringType, stringGetter, EditMaskSetter, mask),
    KQ_PROPERTY(0, "StyledText", nullptr, StyledTextObjectGetter, StyledTextObjectSetter),
};
// Index of the StyledText row, counted from 0: the table has 43 rows and this is the last. Adding
// or removing a row above it means changing this number, or FillObjectTypes overwrites the type of
// another property.
constexpr size_t kStyledTextProperty = 42;

// Ties the hook name to EditCreatePane, which builds the pane from whatever the fields hold at
// that moment.
const ClassHookEntry kEditFieldHooks[] = {
    {"CreatePane", {KQ_ACCESSOR(EditCreatePane), {}}},
};

// Parameter rows follow the order of the C++ arguments after the control, here text and then style
// as in editSetTextAndStyle.
const ClassParameterEntry kTextAndStyleParameters[] = {{"text", &kStringType, 0, 0, 0, 0, {}},
                                                       {"style", &kStringType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kStrParameters[] = {{"Str", &kStringType, 0, 0, 0, 0, {}}};
// Shared by LineNumAtCharPos and CharPosAtLineNum, so v is a character position for the first and
// a line number for the second.
const ClassParameterEntry kValueParameters[] = {{"v", &kIntegerType, 0, 0, 0, 0, {}}};
// Shared by the two XY lookups, which both take x before y.
const ClassParameterEntry kPointParameters[] = {{"x", &kIntegerType, 0, 0, 0, 0, {}},
                                                {"y", &kIntegerType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kTextParameters[] = {{"text", &kStringType, 0, 0, 0, 0, {}}};
// g's type is filled in by the builder.
ClassParameterEntry gPrinterParameters[] = {{"g", nullptr, 0, 0, 0, 0, {}},
                                            {"width", &kIntegerType, 0, 0, 0, 0, {}}};

// A row with functions in both brace groups reads through the first and writes through the second,
// as the two scroll positions do. A nullptr in the second slot of a row means that the method
// returns nothing.
ClassMethodEntry gEditFieldMethods[] = {
    KQ_METHOD("ToggleSelectionBold", nullptr, nullptr, 0, editToggleSelectionBold),
    KQ_METHOD("ToggleSelectionUnderline", nullptr, nullptr, 0, editToggleSelectionUnderline),
    KQ_METHOD("ToggleSelectionItalic", nullptr, nullptr, 0, editToggleSelectionItalic),
    KQ_METHOD("ToggleSelectionShadow", nullptr, nullptr, 0, editToggleSelectionShadow),
    KQ_METHOD("ToggleSelectionOutline", nullptr, nullptr, 0, editToggleSelectionOutline),
    KQ_METHOD("ToggleSelectionCondense", nullptr, nullptr, 0, editToggleSelectionCondense),
    KQ_METHOD("ToggleSelectionExtend", nullptr, nullptr, 0, editToggleSelectionExtend),
    KQ_METHOD("SetTextAndStyle", nullptr, kTextAndStyleParameters, 2, editSetTextAndStyle),
    KQ_METHOD("setString", nullptr, kStrParameters, 1, editSetString),
    KQ_METHOD("styledTextPrinter", nullptr, gPrinterParameters, 2, editStyleTextPrinter),
    {"ScrollPosition", &kIntegerType, nullptr, 0, {KQ_ACCESSOR(editScrollPositionGetter), {}},
     {KQ_ACCESSOR(editScrollPositionSetter), {}}, 0, 0, 0},
    {"ScrollPositionX", &kIntegerType, nullptr, 0, {KQ_ACCESSOR(EditScrollPositionXGetter), {}},
     {KQ_ACCESSOR(EditScrollPositionXSetter), {}}, 0, 0, 0},
    KQ_METHOD("LineNumAtCharPos", &kIntegerType, kValueParameters, 1, editLineNumAtCharPos),
    KQ_METHOD("CharPosAtLineNum", &kIntegerType, kValueParameters, 1, editCharPosAtLineNum),
    KQ_METHOD("CharPosAtXY", &kIntegerType, kPointParameters, 2, editCharPosAtXY),
    KQ_METHOD("InsertionPosAtXY", &kIntegerType, kPointParameters, 2, editInsertionPosAtXY),
    KQ_METHOD("Copy", nullptr, nullptr, 0, editCopyToClipboard),
    KQ_METHOD("Paste", nullptr, nullptr, 0, editPasteFromClipboard),
    KQ_METHOD("SelectAll", nullptr, nullptr, 0, editSelectAll),
    KQ_METHOD("AppendText", nullptr, kTextParameters, 1, editAppendText),
};
// Index of the styledTextPrinter row, counted from 0: seven toggles take 0 to 6, SetTextAndStyle
// is 7 and setString is 8. It has to change together with any row inserted or removed above it.
constexpr size_t kStyledTextPrinterMethod = 9;

// Completes the entries whose types are objects. The class definitions are obtained by calls, so
// they are fetched while EditField is being built and not during static initialization of the
// tables.
void FillObjectTypes() {
  gEditFieldProperties[kStyledTextProperty].type = StyledTextClassDefinition();
  gPrinterParameters[0].type = GraphicsClassDefinition();
  // The table row gives nullptr as the result, which would declare a method without one, although
  // editStyleTextPrinter returns an object.
  gEditFieldMethods[kStyledTextPrinterMethod].returnType = StyledTextPrinterClassDefinition();
}

// Creates the definition and hangs the tables on it. The static in EditFieldClassDefinition is
// still being initialized while this runs, so nothing called from here may ask for the EditField
// definition again.
ObjectDefinition* BuildEditFieldClass() {
  // The instance size is that of the whole EditFieldObject, because the accessors and the KQ_FIELD
  // offsets address fields beyond the base control.
  ObjectDefinition* definition =
      NewBuiltDefinition("EditField", RectControlClassDefinition(), sizeof(EditFieldObject));
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(RuntimeEditDestructor));
  // Has to come before the property and method tables are handed over, since three of their types
  // are still nullptr until then.
  FillObjectTypes();
  ClassDefEventsFromTable(definition, gEditFieldEvents, CountOf(gEditFieldEvents));
  ClassDefHooksFromTable(definition, kEditFieldHooks, CountOf(kEditFieldHooks));
  // Unlike events, hooks and methods, the property table is first turned into a value of its own,
  // which is then set on the definition.
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(gEditFieldProperties, CountOf(gEditFieldProperties)));
  ClassDefMethodsFromTable(definition, gEditFieldMethods, CountOf(gEditFieldMethods));
  // Declares the interface in which EditPushToNotifier looks up setString, the method that the
  // table above binds to editSetString.
  ObjectDefinitionAddInterface(definition, StringInterfaceInterface());
  return definition;
}

#undef KQ_METHOD
#undef KQ_READ_ONLY_FIELD
#undef KQ_FIELD
#undef KQ_READ_ONLY
#undef KQ_PROPERTY
#undef KQ_ACCESSOR

}  // namespace

// The function-local static makes the build happen once, on first use, and C++ makes other threads
// wait until that initialization has finished.
ObjectDefinition* EditFieldClassDefinition() {
  static ObjectDefinition* const definition = BuildEditFieldClass();
  return definition;
}

const ObjectHook* EditFieldEventHook(EditFieldEvent event) {
  // Called for its effect alone: the build hands the event table to the class builder, and the
  // token must not be read before that.
  EditFieldClassDefinition();
  // The value indexes the table directly, so event has to lie between 0 and 7, the rows present.
  return gEditFieldEvents[event].token;
}

// Compiled code reaches the two classes' functions by export name: their
// definitions carry no tables. They share EditField's destructor, which
// releases the strings, the StyledText object and the router their panes use.
ObjectDefinition* NewTablelessEditClass(const char* name) {
  // The size is EditFieldObject's for both names, so that AsEditField and the shared destructor
  // find their fields at the same places in these objects too.
  ObjectDefinition* definition = NewBuiltDefinition(name, RectControlClassDefinition(), sizeof(EditFieldObject));
  // KQ_ACCESSOR is already undefined here, so the address and name it would have produced are
  // written out. The name has to be kept equal to the function's by hand.
  definition->finalizer = FunctionRecordOf(CodeAddress(&RuntimeEditDestructor), "RuntimeEditDestructor");
  return definition;
}

// TextField and TextArea each keep their own static, so they are two distinct classes to the
// runtime even though everything but the name is built alike.
ObjectDefinition* TextFieldClassDefinition() {
  static ObjectDefinition* const definition = NewTablelessEditClass("TextField");
  return definition;
}

ObjectDefinition* TextAreaClassDefinition() {
  static ObjectDefinition* const definition = NewTablelessEditClass("TextArea");
  return definition;
}

}  // namespace kq
