/*
 * Builds the run-time definitions of MenuItem, MenuBar and _MenuBarInstaller from static tables of
 * events, properties and methods. A type that exists only at run time stands as null in its table
 * and is written in before the table is converted. Each definition is made on the first call of
 * its accessor and then kept. The builds depend on each other in one direction: _MenuBarInstaller
 * needs MenuBar, and MenuBar needs MenuItem. The event hooks are read back from the event table,
 * so their functions force the MenuItem build first.
 */
#include <cstring>
#include <initializer_list>

#include "graphics/Picture.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/ObjectEvents.h"
#include "lang/Variant.h"
#include "ui/MenuDispatch.h"
#include "ui/MenuItemClass.h"
#include "ui/MenuItemObject.h"

namespace kq {
namespace {

// Member flags the tables carry without effect on the definition.
constexpr uint32_t kHiddenField = 0x1;
// Marks CommandKey, a second name for the value that KeyboardShortcut reads and writes.
constexpr uint32_t kLegacyName = 0x8000;
// A parameter whose default stands in its entry.
constexpr uint8_t kOptional = 1;

// MenuItemActionHook reads entry 0 and MenuItemEnableMenuHook entry 1, so a new event belongs at
// the end.
ClassEventEntry gMenuItemEvents[] = {
    {0, "Action", "", "Boolean", nullptr, 0},
    {0, "EnableMenu", "", "", nullptr, 0},
};

// Tag and Icon have a null type here; FillMenuItemTypes sets both by name, so rows may move
// without breaking that step. CommandKey and KeyboardShortcut share one getter and one setter, so
// both names reach the same value. The five hidden __kqf_ rows have no accessors; they correspond
// to the five int32_t slots of MenuItemObject::declaredFields, and a change to either side must be
// matched in the other.
ClassPropertyEntry gMenuItemProperties[] = {
    {0, "Name", &kStringType, CodeAddress(&RuntimeMenuItemNameGetter), "RuntimeMenuItemNameGetter",
     CodeAddress(&RuntimeMenuItemNameSetter), "RuntimeMenuItemNameSetter", 0, 0},
    {0, "Index", &kIntegerType, CodeAddress(&RuntimeMenuItemIndexGetter), "RuntimeMenuItemIndexGetter",
     CodeAddress(&RuntimeMenuItemIndexSetter), "RuntimeMenuItemIndexSetter", 0, 0},
    {0, "Tag", nullptr, CodeAddress(&RuntimeMenuItemTagGetter), "RuntimeMenuItemTagGetter",
     CodeAddress(&RuntimeMenuItemTagSetter), "RuntimeMenuItemTagSetter", 0, 0},
    {0, "Text", &kStringType, CodeAddress(&RuntimeMenuItemTextGetter), "RuntimeMenuItemTextGetter",
     CodeAddress(&RuntimeMenuItemTextSetter), "RuntimeMenuItemTextSetter", 0, 0},
    {0, "Checked", &kBooleanType, CodeAddress(&RuntimeMenuItemCheckedGetter), "RuntimeMenuItemCheckedGetter",
     CodeAddress(&RuntimeMenuItemCheckedSetter), "RuntimeMenuItemCheckedSetter", 0, 0},
    {0, "Enabled", &kBooleanType, CodeAddress(&RuntimeMenuItemEnabledGetter), "RuntimeMenuItemEnabledGetter",
     CodeAddress(&RuntimeMenuItemEnabledSetter), "RuntimeMenuItemEnabledSetter", 0, 0},
    {0, "Visible", &kBooleanType, CodeAddress(&RuntimeMenuItemVisibleGetter), "RuntimeMenuItemVisibleGetter",
     CodeAddress(&RuntimeMenuItemVisibleSetter), "RuntimeMenuItemVisibleSetter", 0, 0},
    {kLegacyName, "CommandKey", &kStringType, CodeAddress(&RuntimeMenuItemCommandKeyGetter),
     "RuntimeMenuItemCommandKeyGetter", CodeAddress(&RuntimeMenuItemCommandKeySetter),
     "RuntimeMenuItemCommandKeySetter", 0, 0},
    {0, "KeyboardShortcut", &kStringType, CodeAddress(&RuntimeMenuItemCommandKeyGetter),
     "RuntimeMenuItemCommandKeyGetter", CodeAddress(&RuntimeMenuItemCommandKeySetter),
     "RuntimeMenuItemCommandKeySetter", 0, 0},
    {0, "_Bold", &kBooleanType, CodeAddress(&RuntimeMenuItemBoldGetter), "RuntimeMenuItemBoldGetter",
     CodeAddress(&RuntimeMenuItemBoldSetter), "RuntimeMenuItemBoldSetter", 0, 0},
    {0, "_Italic", &kBooleanType, CodeAddress(&RuntimeMenuItemItalicsGetter), "RuntimeMenuItemItalicsGetter",
     CodeAddress(&RuntimeMenuItemItalicsSetter), "RuntimeMenuItemItalicsSetter", 0, 0},
    {0, "_Underline", &kBooleanType, CodeAddress(&RuntimeMenuItemUnderlineGetter), "RuntimeMenuItemUnderlineGetter",
     CodeAddress(&RuntimeMenuItemUnderlineSetter), "RuntimeMenuItemUnderlineSetter", 0, 0},
    {0, "AutoEnable", &kBooleanType, CodeAddress(&RuntimeMenuItemAutoEnableGetter), "RuntimeMenuItemAutoEnableGetter",
     CodeAddress(&RuntimeMenuItemAutoEnableSetter), "RuntimeMenuItemAutoEnableSetter", 0, 0},
    {kHiddenField, "__kqf_mImp", &kIntegerType, nullptr, nullptr, nullptr, nullptr, 0, 0},
    {kHiddenField, "__kqf_mName", &kIntegerType, nullptr, nullptr, nullptr, nullptr, 0, 0},
    {kHiddenField, "__kqf_mTag", &kIntegerType, nullptr, nullptr, nullptr, nullptr, 0, 0},
    {kHiddenField, "__kqf_mIndex", &kIntegerType, nullptr, nullptr, nullptr, nullptr, 0, 0},
    {kHiddenField, "__kqf_mChildren", &kIntegerType, nullptr, nullptr, nullptr, nullptr, 0, 0},
    {0, "Icon", nullptr, CodeAddress(&RuntimeMenuItemEnabledIconGetter), "RuntimeMenuItemEnabledIconGetter",
     CodeAddress(&RuntimeMenuItemEnabledIconSetter), "RuntimeMenuItemEnabledIconSetter", 0, 0},
};

// Shared by Item and by the Remove overload that takes a position.
const ClassParameterEntry kIndexParameters[] = {
    {"index", &kIntegerType, 0, 0, 0, 0, {}},
};

// Shared by Child, the Remove overload that takes a name, and the one-parameter _Lookup.
const ClassParameterEntry kNameParameters[] = {
    {"name", &kStringType, 0, 0, 0, 0, {}},
};

// The _Lookup overload for a member of a menu-item array, where the name alone does not single out
// one item.
const ClassParameterEntry kNameIndexParameters[] = {
    {"name", &kStringType, 0, 0, 0, 0, {}},
    {"index", &kIntegerType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kPopUpParameters[] = {
    {"GlobalMouseX", &kIntegerType, 0, 0, 0, 0, {}},
    {"GlobalMouseY", &kIntegerType, 0, 0, 0, 0, {}},
};

// FillMenuItemTypes writes the Variant type into entry 1 by position, so Tag has to stay second.
ClassParameterEntry gConstructorParameters[] = {
    {"Text", &kStringType, 0, 0, 0, 0, {}},
    {"Tag", nullptr, 0, kOptional, 0, 0, {}},
};

// The MenuItem-typed members, filled when the class is built.
ClassParameterEntry gItemParameters[] = {
    {"item", nullptr, 0, 0, 0, 0, {}},
};

// The item's type is filled in at position 1; entry 0 has its final type already.
ClassParameterEntry gInsertParameters[] = {
    {"index", &kIntegerType, 0, 0, 0, 0, {}},
    {"item", nullptr, 0, 0, 0, 0, {}},
};

// As with Insert, only entry 1 waits for the MenuItem type.
ClassParameterEntry gSwapParameters[] = {
    {"name", &kStringType, 0, 0, 0, 0, {}},
    {"swapWith", nullptr, 0, 0, 0, 0, {}},
};

// Used by MenuBar's method table but filled during the MenuItem build, which BuildMenuBarClass
// forces before it converts that table.
ClassParameterEntry gInstallCloneParameters[] = {
    {"installThis", nullptr, 0, 0, 0, 0, {}},
};

// Needs the MenuBar type, so it is filled when the installer class is built. Asking for MenuBar
// during the MenuItem build would call back into MenuItemClassDefinition while its static is still
// being initialized.
ClassParameterEntry gInstallParameters[] = {
    {"owner", nullptr, 0, 0, 0, 0, {}},
};

// Overloads are separate rows with the same name, such as the three Remove rows. The number after
// a parameter array is its length and must be kept in step with it: 2 for kPopUpParameters, 0
// where the array is null. A null return type means either no result or a MenuItem; the latter is
// filled in for the names that ReturnsMenuItem lists, so a new method that returns an item must be
// added there too.
ClassMethodEntry gMenuItemMethods[] = {
    {"Enable", nullptr, nullptr, 0, {CodeAddress(&RuntimeEnableMenu), "RuntimeEnableMenu", {}}, {}, 0, 0, 0},
    {"Close", nullptr, nullptr, 0, {CodeAddress(&RuntimeCloseMenuItem), "RuntimeCloseMenuItem", {}}, {}, 0, 0, 0},
    {"Item", nullptr, kIndexParameters, 1, {CodeAddress(&RuntimeMenuItemItem), "RuntimeMenuItemItem", {}}, {}, 0, 0,
     0},
    {"Count", &kIntegerType, nullptr, 0, {CodeAddress(&RuntimeMenuItemCount), "RuntimeMenuItemCount", {}}, {}, 0, 0,
     0},
    {"Child", nullptr, kNameParameters, 1, {CodeAddress(&RuntimeMenuItemChild), "RuntimeMenuItemChild", {}}, {}, 0,
     0, 0},
    {"Append", nullptr, gItemParameters, 1, {CodeAddress(&RuntimeMenuItemAppend), "RuntimeMenuItemAppend", {}}, {},
     0, 0, 0},
    {"Insert", nullptr, gInsertParameters, 2, {CodeAddress(&RuntimeMenuItemInsert), "RuntimeMenuItemInsert", {}},
     {}, 0, 0, 0},
    {"Remove", nullptr, kIndexParameters, 1,
     {CodeAddress(&RuntimeMenuItemRemoveIndex), "RuntimeMenuItemRemoveIndex", {}}, {}, 0, 0, 0},
    {"Remove", nullptr, gItemParameters, 1, {CodeAddress(&RuntimeMenuItemRemoveItem), "RuntimeMenuItemRemoveItem", {}},
     {}, 0, 0, 0},
    {"Remove", nullptr, kNameParameters, 1,
     {CodeAddress(&RuntimeMenuItemRemoveByName), "RuntimeMenuItemRemoveByName", {}}, {}, 0, 0, 0},
    {"_Lookup", nullptr, kNameParameters, 1, {CodeAddress(&RuntimeMenuItemLookup), "RuntimeMenuItemLookup", {}}, {},
     0, 0, 0},
    {"_Lookup", nullptr, kNameIndexParameters, 2,
     {CodeAddress(&RuntimeMenuItemLookupArray), "RuntimeMenuItemLookupArray", {}}, {}, 0, 0, 0},
    {"MenuItem", nullptr, nullptr, 0,
     {CodeAddress(&RuntimeMenuItemDefaultConstructor), "RuntimeMenuItemDefaultConstructor", {}}, {}, 0, 0, 0},
    {"MenuItem", nullptr, gConstructorParameters, 2, {CodeAddress(&MenuItemConstructor), "MenuItemConstructor", {}},
     {}, 0, 0, 0},
    {"PopUp", nullptr, nullptr, 0,
     {CodeAddress(&RuntimeMenuItemPopUpByCursor), "RuntimeMenuItemPopUpByCursor", {}}, {}, 0, 0, 0},
    {"PopUp", nullptr, kPopUpParameters, 2, {CodeAddress(&RuntimeMenuItemPopUp), "RuntimeMenuItemPopUp", {}}, {}, 0,
     0, 0},
    {"_Swap", nullptr, gSwapParameters, 2, {CodeAddress(&RuntimeMenuItemSwap), "RuntimeMenuItemSwap", {}}, {}, 0, 0,
     0},
};

// Matches the exact name, letter case included, so one entry covers all overloads: both _Lookup
// rows and both PopUp rows get the MenuItem return type. The constructors, named MenuItem, do not
// match and keep a null one.
bool ReturnsMenuItem(const char* method) {
  for (const char* name : {"Item", "Child", "_Lookup", "PopUp"}) {
    if (std::strcmp(method, name) == 0) return true;
  }
  return false;
}

// Takes the definition as a parameter because MenuItemClassDefinition cannot be called here: its
// static is still being initialized by the build that runs this. Only the pointer is stored, so it
// does not matter that the definition is still unfinished.
void FillMenuItemTypes(ObjectDefinition* menuItem) {
  for (ClassMethodEntry& method : gMenuItemMethods) {
    if (ReturnsMenuItem(method.name)) method.returnType = menuItem;
  }
  gItemParameters[0].type = menuItem;
  gInsertParameters[1].type = menuItem;
  gSwapParameters[1].type = menuItem;
  gInstallCloneParameters[0].type = menuItem;
  gConstructorParameters[1].type = VariantClassDefinition();
  SetPropertyType(gMenuItemProperties, "Tag", VariantClassDefinition());
  SetPropertyType(gMenuItemProperties, "Icon", PictureClassDefinition());
}

// The types go in first, since the calls below convert the tables as they stand at that moment.
ObjectDefinition* BuildMenuItemClass(ObjectDefinition* definition) {
  FillMenuItemTypes(definition);
  definition->initializer = FunctionRecordOf(CodeAddress(&MenuItemInitializer), "MenuItemInitializer");
  definition->finalizer = FunctionRecordOf(CodeAddress(&MenuItemFinalizer), "MenuItemFinalizer");
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gMenuItemProperties, CountOf(gMenuItemProperties)));
  ClassDefMethodsFromTable(definition, gMenuItemMethods, CountOf(gMenuItemMethods));
  // Passes the shared table itself, because the hook functions later read the tokens from its
  // entries.
  ClassDefEventsFromTable(definition, gMenuItemEvents, CountOf(gMenuItemEvents));
  return definition;
}

// MenuBar adds no instance fields, hence the size of a MenuItemObject. Its own initializer swaps
// the item model for a bar model.
ObjectDefinition* BuildMenuBarClass() {
  static const ClassMethodEntry methods[] = {
      {"_InstallClone", nullptr, gInstallCloneParameters, 1,
       {CodeAddress(&MenuBarInstallClone), "MenuBarInstallClone", {}}, {}, 0, 0, 0},
  };
  // Asking for the MenuItem definition here also fills gInstallCloneParameters, which the
  // conversion below relies on.
  ObjectDefinition* definition = NewBuiltDefinition("MenuBar", MenuItemClassDefinition(), sizeof(MenuItemObject));
  definition->initializer = FunctionRecordOf(CodeAddress(&MenuBarInitializer), "MenuBarInitializer");
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  return definition;
}

// _Install has no run-time function: compiled subclasses implement it.
ObjectDefinition* BuildMenuBarInstallerClass() {
  // The table below holds only the address of this array, so the type has to be in place before
  // the table is converted.
  gInstallParameters[0].type = MenuBarClassDefinition();
  static const ClassMethodEntry methods[] = {
      {"_Install", nullptr, gInstallParameters, 1, {nullptr, nullptr, {}}, {}, 0, 0, 0},
  };
  // No base definition and no fields of its own, so an instance is just the object header.
  ObjectDefinition* definition = NewBuiltDefinition("_MenuBarInstaller", nullptr, sizeof(RuntimeObjectHeader));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  return definition;
}

}  // namespace

// The function-local static makes the build run once, on the first call, even if several threads
// arrive together; later calls return the same pointer. Code that runs during the build must not
// call this.
ObjectDefinition* MenuItemClassDefinition() {
  static ObjectDefinition* const definition =
      BuildMenuItemClass(NewBuiltDefinition("MenuItem", nullptr, sizeof(MenuItemObject)));
  return definition;
}

// The first call builds MenuItem as well, if nothing has asked for it yet.
ObjectDefinition* MenuBarClassDefinition() {
  static ObjectDefinition* const definition = BuildMenuBarClass();
  return definition;
}

// The first call can set off the whole chain: MenuBar, and through it MenuItem.
ObjectDefinition* MenuBarInstallerClassDefinition() {
  static ObjectDefinition* const definition = BuildMenuBarInstallerClass();
  return definition;
}

// The definition is requested only for its effect: the token is read from the table after the
// class has been built. The returned hook identifies the event when a handler is looked up on an
// item.
const ObjectHook* MenuItemActionHook() {
  MenuItemClassDefinition();
  return gMenuItemEvents[0].token;
}

const ObjectHook* MenuItemEnableMenuHook() {
  MenuItemClassDefinition();
  return gMenuItemEvents[1].token;
}

// Null when the item has no Action handler, which AutoEnable uses as a plain yes-or-no test. The
// cast is unchecked, so MenuItemActionHandler has to agree with the handler's real signature.
MenuItemActionHandler MenuItemActionHandlerOf(RuntimeObjectHeader* item) {
  return reinterpret_cast<MenuItemActionHandler>(ObjectEventHandler(item, MenuItemActionHook()));
}

// Does nothing for an item without a handler, so RefreshMenuBar can pass it to the tree walk for
// every item alike.
void MenuItemFireEnableMenu(RuntimeObjectHeader* item) {
  using EnableMenuHandler = void (*)(RuntimeObjectHeader* item);
  auto handler = reinterpret_cast<EnableMenuHandler>(ObjectEventHandler(item, MenuItemEnableMenuHook()));
  if (handler) handler(item);
}

}  // namespace kq
