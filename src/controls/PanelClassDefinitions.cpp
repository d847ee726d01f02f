/*
 * Builds the class definitions of PagePanel and TabPanel from static tables of events, properties,
 * hooks and methods, where functions are entered as a code address together with a name. A
 * definition is built on the first call of its getter and then kept, and building TabPanel asks
 * for PagePanel first, since that is its superclass. The event hook getters read tokens out of the
 * writable event arrays, so they have the class built before they look. Field offsets in the
 * tables refer to the instance structs of Panels.h.
 */
#include "controls/ControlClassTables.h"
#include "controls/Panels.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/MemberLookup.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlClass.h"

namespace kq {
namespace {

// Expands to two values, the address and the name spelled from the same token, so the two stay in
// step when a function is renamed.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
// The same pair as one braced record with its third member empty. A method row without a second
// function holds {} in that place.
#define KQ_METHOD(function) \
  { CodeAddress(&function), #function, {} }

ClassEventEntry gPagePanelEvents[] = {
    {0, "Change", nullptr, nullptr, nullptr, 0},
};

// TabPanelEventHook picks rows by position, from 0 for GotFocus to 4 for MouseUp, so reordering
// them changes which event an index means.
ClassEventEntry gTabPanelEvents[] = {
    {0, "GotFocus", nullptr, nullptr, nullptr, 0},
    {0, "LostFocus", nullptr, nullptr, nullptr, 0},
    {0, "MouseDown", "X As Integer, Y As Integer", "Boolean", nullptr, 0},
    {0, "MouseDrag", "X As Integer, Y As Integer", nullptr, nullptr, 0},
    {0, "MouseUp", "X As Integer, Y As Integer", nullptr, nullptr, 0},
};

const ClassPropertyEntry kEnabledProperty = {
    0, "Enabled", &kBooleanType, KQ_ACCESSOR(controlEnabledGetter), KQ_ACCESSOR(controlEnabledSetter), 0, 0};

// PanelCount reads through its own getter but writes through the shared intSetter, which is why
// its row carries the offset of panelCount (124).
const ClassPropertyEntry kPagePanelProperties[] = {
    kEnabledProperty,
    {0, "Value", &kIntegerType, KQ_ACCESSOR(PagePanelValueGetter), KQ_ACCESSOR(PagePanelValueSetter), 0, 0},
    {0x80, "PanelCount", &kIntegerType, KQ_ACCESSOR(PagePanelCountGetter), KQ_ACCESSOR(intSetter),
     offsetof(PagePanelObject, panelCount), 0},
};

// TabDefinition has a null getter address and name, so the row gives only a setter. Rows that use
// a shared accessor such as boolGetter carry the offset of their field, 152 for SmallTabs; the
// text style rows pair such a getter with a setter of their own.
const ClassPropertyEntry kTabPanelProperties[] = {
    kEnabledProperty,
    {0x40, "TabDefinition", &kStringType, nullptr, nullptr, KQ_ACCESSOR(stringSetter),
     offsetof(TabPanelObject, tabDefinition), 0},
    {0, "Value", &kIntegerType, KQ_ACCESSOR(tabPanelValueGetter), KQ_ACCESSOR(tabPanelValueSetter), 0, 0},
    {0x80, "SmallTabs", &kBooleanType, KQ_ACCESSOR(boolGetter), KQ_ACCESSOR(boolSetter),
     offsetof(TabPanelObject, smallTabs), 0},
    {0, "TextFont", &kStringType, KQ_ACCESSOR(stringGetter), KQ_ACCESSOR(tabPanelTextFontSetter),
     offsetof(TabPanelObject, textFont), 0},
    {0, "TextSize", &kIntegerType, KQ_ACCESSOR(shortGetter), KQ_ACCESSOR(tabPanelTextSizeSetter),
     offsetof(TabPanelObject, textSize), 0},
    {0, "Bold", &kBooleanType, KQ_ACCESSOR(boolGetter), KQ_ACCESSOR(tabPanelBoldSetter), offsetof(TabPanelObject, bold),
     0},
    {0, "Italic", &kBooleanType, KQ_ACCESSOR(boolGetter), KQ_ACCESSOR(tabPanelItalicSetter),
     offsetof(TabPanelObject, italic), 0},
    {0, "Underline", &kBooleanType, KQ_ACCESSOR(boolGetter), KQ_ACCESSOR(tabPanelUnderlineSetter),
     offsetof(TabPanelObject, underline), 0},
};

const ClassHookEntry kPagePanelHooks[] = {{"CreatePane", KQ_METHOD(PagePanelCreatePane)}};

// The method tables state the parameter count as a plain number beside the array, so a parameter
// added here needs the count changed in each row that uses the array.
const ClassParameterEntry kIndexParameters[] = {{"Index", &kIntegerType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kNameParameters[] = {{"name", &kStringType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kInsertParameters[] = {{"index", &kIntegerType, 0, 0, 0, 0, {}},
                                                 {"name", &kStringType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kPointParameters[] = {{"x", &kIntegerType, 0, 0, 0, 0, {}},
                                                {"y", &kIntegerType, 0, 0, 0, 0, {}}};

const ClassMethodEntry kPagePanelMethods[] = {
    {"Append", nullptr, nullptr, 0, KQ_METHOD(PagePanelAppendPage), {}, 0, 0, 0},
    {"Insert", nullptr, kIndexParameters, 1, KQ_METHOD(PagePanelInsertPage), {}, 0, 0, 0},
    {"Remove", nullptr, kIndexParameters, 1, KQ_METHOD(PagePanelRemovePage), {}, 0, 0, 0},
};

// Caption fills both function records: its setter takes the same index and then the new text.
// Append, Insert and Remove repeat PagePanel's method names with functions for tabs, the first two
// taking a caption as well.
const ClassMethodEntry kTabPanelMethods[] = {
    {"Caption", &kStringType, kIndexParameters, 1, KQ_METHOD(tabPanelCaptionGetter),
     KQ_METHOD(tabPanelCaptionSetter), 0, 0, 0},
    {"Append", nullptr, kNameParameters, 1, KQ_METHOD(TabPanelAppendTab), {}, 0, 0, 0},
    {"Insert", nullptr, kInsertParameters, 2, KQ_METHOD(TabPanelInsertTab), {}, 0, 0, 0},
    {"Remove", nullptr, kIndexParameters, 1, KQ_METHOD(TabPanelRemoveTab), {}, 0, 0, 0},
    {"_TabClickedOn", &kIntegerType, kPointParameters, 2, KQ_METHOD(TabPanelTabClickedOn), {}, 0, 0, 0},
};

ObjectDefinition* BuildPagePanelClass() {
  ObjectDefinition* definition =
      NewBuiltDefinition("PagePanel", RectControlClassDefinition(), sizeof(PagePanelObject));
  AddControlClassTables(definition, {gPagePanelEvents, CountOf(gPagePanelEvents), kPagePanelHooks,
                                     CountOf(kPagePanelHooks), kPagePanelProperties, CountOf(kPagePanelProperties),
                                     kPagePanelMethods, CountOf(kPagePanelMethods)});
  return definition;
}

ObjectDefinition* BuildTabPanelClass() {
  ObjectDefinition* definition = NewBuiltDefinition("TabPanel", PagePanelClassDefinition(), sizeof(TabPanelObject));
  // The TabPanel instance adds strings and an owned router to PagePanel's fields, so it names a
  // finalizer; PagePanel sets none here.
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(tabPanelDestructor));
  AddControlClassTables(definition, {gTabPanelEvents, CountOf(gTabPanelEvents), nullptr, 0, kTabPanelProperties,
                                     CountOf(kTabPanelProperties), kTabPanelMethods, CountOf(kTabPanelMethods)});
  return definition;
}

#undef KQ_METHOD
#undef KQ_ACCESSOR

}  // namespace

// The static is initialized once, on the first call. The build function must not call this getter
// itself, as re-entering the initialization is undefined.
ObjectDefinition* PagePanelClassDefinition() {
  static ObjectDefinition* const definition = BuildPagePanelClass();
  return definition;
}

ObjectDefinition* TabPanelClassDefinition() {
  static ObjectDefinition* const definition = BuildTabPanelClass();
  return definition;
}

const ObjectHook* PagePanelChangeHook() {
  // Called only for its effect: the token below is read after the class has been built.
  PagePanelClassDefinition();
  return gPagePanelEvents[0].token;
}

// The index must be 0 to 4, as it goes into the array unchecked.
const ObjectHook* TabPanelEventHook(int32_t index) {
  TabPanelClassDefinition();
  return gTabPanelEvents[index].token;
}

bool IsTabPanelObject(RuntimeObjectHeader* control) {
  return ObjectIsAClassNamed(control, TabPanelClassDefinition());
}

}  // namespace kq
