// The classes Toolbar, ToolItem and ToolButton.
#include "graphics/Picture.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/MemberLookup.h"
#include "ui/ControlClass.h"
#include "ui/MenuItemClass.h"
#include "ui/Toolbar.h"

namespace kq {
namespace {

// The lock properties hide RectControl's: a toolbar always spans its window's top.
constexpr uint32_t kHiddenLock = 0x14040;

// One argument gives two initializers, the function's address and its name as text, so the two
// fields of a table entry can't drift apart.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
// Two nulls stand in for the address and name that KQ_ACCESSOR would give, so a row without
// accessors keeps its columns aligned.
#define KQ_NO_ACCESSOR nullptr, nullptr
#define KQ_METHOD(function)               \
  {                                       \
    CodeAddress(&function), #function, {} \
  }

// The rows must stand in the order of ToolbarEvent's values, because ToolbarEventHook uses the
// enum as an index here. The token it reads comes from these same rows once the class is built.
ClassEventEntry gToolbarEvents[] = {
    {0, "Action", "item As ToolItem", nullptr, nullptr, 0},
    {0, "DropDownMenuAction", "item As ToolItem, hitItem As MenuItem", nullptr, nullptr, 0},
};

// With no getter, no setter and offset 0, these rows lead to no storage. The lock fields that
// ToolbarCreatePane sets are in the ControlObject.
const ClassPropertyEntry kToolbarProperties[] = {
    {kHiddenLock, "LockLeft", &kBooleanType, KQ_NO_ACCESSOR, KQ_NO_ACCESSOR, 0, 0},
    {kHiddenLock, "LockTop", &kBooleanType, KQ_NO_ACCESSOR, KQ_NO_ACCESSOR, 0, 0},
    {kHiddenLock, "LockRight", &kBooleanType, KQ_NO_ACCESSOR, KQ_NO_ACCESSOR, 0, 0},
    {kHiddenLock, "LockBottom", &kBooleanType, KQ_NO_ACCESSOR, KQ_NO_ACCESSOR, 0, 0},
};

// The type is null here because ToolItem's definition is made at run time; FillToolbarClass puts
// it in. That is why this table is writable while kIndexParameter is const.
ClassParameterEntry gItemParameter[] = {{"item", nullptr, 0, 0, 0, 0, {}}};
const ClassParameterEntry kIndexParameter[] = {{"zeroBasedIndex", &kIntegerType, 0, 0, 0, 0, {}}};
// FillToolbarClass sets the type of row 1 by position, so a parameter added before "item" needs
// the index there changed too.
ClassParameterEntry gInsertParameters[] = {
    {"zeroBasedIndex", &kIntegerType, 0, 0, 0, 0, {}},
    {"item", nullptr, 0, 0, 0, 0, {}},
};

// Counted from 0 in the table below: Append 0, Count 1, Insert 2, Item 3. A row added above "Item"
// must raise this number, or the ToolItem return type lands on another method.
constexpr int32_t kItemMethod = 3;  // answers a ToolItem
// Append, Insert and Remove keep a null return type, as their functions are void. Item's null is
// replaced when the class is filled.
ClassMethodEntry gToolbarMethods[] = {
    {"Append", nullptr, gItemParameter, 1, KQ_METHOD(ToolbarAppendItem), {}, 0, 0, 0},
    {"Count", &kIntegerType, nullptr, 0, KQ_METHOD(ToolbarItemCount), {}, 0, 0, 0},
    {"Insert", nullptr, gInsertParameters, 2, KQ_METHOD(ToolbarInsertItem), {}, 0, 0, 0},
    {"Item", nullptr, kIndexParameter, 1, KQ_METHOD(ToolbarGetItem), {}, 0, 0, 0},
    {"Remove", nullptr, kIndexParameter, 1, KQ_METHOD(ToolbarRemoveItem), {}, 0, 0, 0},
};

const ClassHookEntry kToolbarHooks[] = {
    {"CreatePane", {KQ_ACCESSOR(ToolbarCreatePane), {}}},
};

// All three are read straight from their field. Name also has the plain stringSetter, since the
// pane's buttons are built from the enabled state and help tag but not from the name.
const ClassPropertyEntry kToolItemProperties[] = {
    {0, "Enabled", &kBooleanType, KQ_ACCESSOR(boolGetter), KQ_ACCESSOR(ToolItemEnabledSetter),
     offsetof(ToolItemObject, enabled), 0},
    {0, "Name", &kStringType, KQ_ACCESSOR(stringGetter), KQ_ACCESSOR(stringSetter), offsetof(ToolItemObject, name),
     0},
    {0, "HelpTag", &kStringType, KQ_ACCESSOR(stringGetter), KQ_ACCESSOR(ToolItemHelpTagSetter),
     offsetof(ToolItemObject, helpTag), 0},
};

// Icon and DropDownMenu have null types until FillToolButtonClass sets them. Pushed has offset 0
// because its own getter and setter are used instead of the shared ones that go by offset.
ClassPropertyEntry gToolButtonProperties[] = {
    {0, "Caption", &kStringType, KQ_ACCESSOR(stringGetter), KQ_ACCESSOR(ToolButtonCaptionSetter),
     offsetof(ToolButtonObject, caption), 0},
    {0, "Icon", nullptr, KQ_ACCESSOR(objGetter), KQ_ACCESSOR(ToolButtonIconSetter), offsetof(ToolButtonObject, icon),
     0},
    {0, "Style", &kIntegerType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(ToolButtonStyleSetter),
     offsetof(ToolButtonObject, style), 0},
    {0, "Pushed", &kBooleanType, KQ_ACCESSOR(ToolButtonPushedGetter), KQ_ACCESSOR(ToolButtonPushedSetter), 0, 0},
    {0, "DropDownMenu", nullptr, KQ_ACCESSOR(objGetter), KQ_ACCESSOR(ToolButtonDropDownMenuSetter),
     offsetof(ToolButtonObject, dropDownMenu), 0},
};

#undef KQ_METHOD
#undef KQ_NO_ACCESSOR

void FillToolItemClass(ObjectDefinition* definition) {
  definition->initializer = FunctionRecordOf(KQ_ACCESSOR(ToolItemInitializer));
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(ToolItemFinalizer));
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kToolItemProperties, CountOf(kToolItemProperties)));
}

void FillToolButtonClass(ObjectDefinition* definition) {
  definition->initializer = FunctionRecordOf(KQ_ACCESSOR(ToolButtonInitializer));
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(ToolButtonFinalizer));
  // Both types must be in the rows before the table is turned into properties below. The rows are
  // found by name, so unlike kItemMethod this doesn't depend on their order.
  SetPropertyType(gToolButtonProperties, "Icon", PictureClassDefinition());
  SetPropertyType(gToolButtonProperties, "DropDownMenu", MenuItemClassDefinition());
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(gToolButtonProperties, CountOf(gToolButtonProperties)));
}

void FillToolbarClass(ObjectDefinition* definition) {
  definition->initializer = FunctionRecordOf(KQ_ACCESSOR(ToolbarInitializer));
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(ToolbarFinalizer));
  // ToolItem's definition is fetched first and written into the three places that need it. This
  // has to come before ClassDefMethodsFromTable, which would otherwise be given untyped item
  // parameters and an untyped result.
  ObjectDefinition* item = ToolItemClassDefinition();
  gItemParameter[0].type = item;
  gInsertParameters[1].type = item;
  gToolbarMethods[kItemMethod].returnType = item;
  ClassDefEventsFromTable(definition, gToolbarEvents, CountOf(gToolbarEvents));
  ClassDefHooksFromTable(definition, kToolbarHooks, CountOf(kToolbarHooks));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kToolbarProperties, CountOf(kToolbarProperties)));
  ClassDefMethodsFromTable(definition, gToolbarMethods, CountOf(gToolbarMethods));
}

#undef KQ_ACCESSOR

}  // namespace

ObjectDefinition* ToolItemClassDefinition() {
  static ObjectDefinition* definition = nullptr;
  return BuildDefinitionOnce(&definition, "ToolItem", nullptr, sizeof(ToolItemObject), &FillToolItemClass);
}

ObjectDefinition* ToolButtonClassDefinition() {
  static ObjectDefinition* definition = nullptr;
  // The parent is an argument of the call, so ToolItem's definition is requested before
  // ToolButton's is built.
  return BuildDefinitionOnce(&definition, "ToolButton", ToolItemClassDefinition(), sizeof(ToolButtonObject),
                             &FillToolButtonClass);
}

ObjectDefinition* ToolbarClassDefinition() {
  static ObjectDefinition* definition = nullptr;
  return BuildDefinitionOnce(&definition, "Toolbar", RectControlClassDefinition(), sizeof(ToolbarObject),
                             &FillToolbarClass);
}

// Nil is not a ToolButton. The control uses this test to decide which entries of its list go to
// the pane.
bool IsToolButton(RuntimeObjectHeader* object) {
  return object && ObjectIsAClassNamed(object, ToolButtonClassDefinition());
}

const ObjectHook* ToolbarEventHook(ToolbarEvent event) {
  // Called only for its effect: the class must have been built before a token is read from the
  // event table.
  ToolbarClassDefinition();
  return gToolbarEvents[event].token;
}

}  // namespace kq
