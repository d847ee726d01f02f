// The menu classes compiled applications see: MenuItem (every item, title and
// submenu), MenuBar (the root of a menu bar) and _MenuBarInstaller (whose
// compiled subclasses install menu items). Each MenuItem object keeps its
// model in mImp; the exports below work on that model.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

class Menu;

ObjectDefinition* MenuBarInstallerClassDefinition();
ObjectDefinition* MenuBarClassDefinition();
ObjectDefinition* MenuItemClassDefinition();

// The events that the run-time fires: Action() As Boolean and EnableMenu().
const ObjectHook* MenuItemActionHook();
const ObjectHook* MenuItemEnableMenuHook();
// The item's Action handler (returning a Boolean), or nil.
using MenuItemActionHandler = int32_t (*)(RuntimeObjectHeader* item);
MenuItemActionHandler MenuItemActionHandlerOf(RuntimeObjectHeader* item);
// Fires the item's EnableMenu event when the application implements it.
void MenuItemFireEnableMenu(RuntimeObjectHeader* item);

// The model of an export's receiver: a nil receiver raises NilObjectException,
// one without a model is reported with the condition given; nil in both cases.
Menu* MenuOfReceiver(RuntimeObjectHeader* item, int line, const char* condition);

// Exported.
void MenuItemInitializer(RuntimeObjectHeader* item);
void MenuItemFinalizer(RuntimeObjectHeader* item);
void MenuBarInitializer(RuntimeObjectHeader* menuBar);

TULOstring RuntimeMenuItemNameGetter(RuntimeObjectHeader* item, int32_t param);
void RuntimeMenuItemNameSetter(RuntimeObjectHeader* item, int32_t param, TULOstring name);
int32_t RuntimeMenuItemIndexGetter(RuntimeObjectHeader* item, int32_t param);
void RuntimeMenuItemIndexSetter(RuntimeObjectHeader* item, int32_t param, int32_t index);
RuntimeObjectHeader* RuntimeMenuItemTagGetter(RuntimeObjectHeader* item, int32_t param);
void RuntimeMenuItemTagSetter(RuntimeObjectHeader* item, int32_t param, RuntimeObjectHeader* tag);
TULOstring RuntimeMenuItemTextGetter(RuntimeObjectHeader* item, int32_t param);
void RuntimeMenuItemTextSetter(RuntimeObjectHeader* item, int32_t param, TULOstring text);
bool RuntimeMenuItemCheckedGetter(RuntimeObjectHeader* item, int32_t param);
void RuntimeMenuItemCheckedSetter(RuntimeObjectHeader* item, int32_t param, bool checked);
bool RuntimeMenuItemEnabledGetter(RuntimeObjectHeader* item, int32_t param);
void RuntimeMenuItemEnabledSetter(RuntimeObjectHeader* item, int32_t param, bool enabled);
bool RuntimeMenuItemVisibleGetter(RuntimeObjectHeader* item, int32_t param);
void RuntimeMenuItemVisibleSetter(RuntimeObjectHeader* item, int32_t param, bool visible);
// CommandKey and KeyboardShortcut.
TULOstring RuntimeMenuItemCommandKeyGetter(RuntimeObjectHeader* item, int32_t param);
void RuntimeMenuItemCommandKeySetter(RuntimeObjectHeader* item, int32_t param, TULOstring key);
bool RuntimeMenuItemBoldGetter(RuntimeObjectHeader* item, int32_t param);
void RuntimeMenuItemBoldSetter(RuntimeObjectHeader* item, int32_t param, bool bold);
bool RuntimeMenuItemItalicsGetter(RuntimeObjectHeader* item, int32_t param);
void RuntimeMenuItemItalicsSetter(RuntimeObjectHeader* item, int32_t param, bool italic);
bool RuntimeMenuItemUnderlineGetter(RuntimeObjectHeader* item, int32_t param);
void RuntimeMenuItemUnderlineSetter(RuntimeObjectHeader* item, int32_t param, bool underline);
bool RuntimeMenuItemAutoEnableGetter(RuntimeObjectHeader* item, int32_t param);
void RuntimeMenuItemAutoEnableSetter(RuntimeObjectHeader* item, int32_t param, bool autoEnable);
// The Icon property.
RuntimeObjectHeader* RuntimeMenuItemEnabledIconGetter(RuntimeObjectHeader* item, int32_t param);
void RuntimeMenuItemEnabledIconSetter(RuntimeObjectHeader* item, int32_t param, RuntimeObjectHeader* picture);
RuntimeObjectHeader* RuntimeMenuItemDisabledIconGetter(RuntimeObjectHeader* item, int32_t param);
void RuntimeMenuItemDisabledIconSetter(RuntimeObjectHeader* item, int32_t param, RuntimeObjectHeader* picture);

void RuntimeEnableMenu(RuntimeObjectHeader* item);
void RuntimeCloseMenuItem(RuntimeObjectHeader* item);
RuntimeObjectHeader* RuntimeMenuItemItem(RuntimeObjectHeader* item, int32_t index);
int32_t RuntimeMenuItemCount(RuntimeObjectHeader* item);
RuntimeObjectHeader* RuntimeMenuItemChild(RuntimeObjectHeader* item, TULOstring name);
void RuntimeMenuItemAppend(RuntimeObjectHeader* item, RuntimeObjectHeader* child);
void RuntimeMenuItemInsert(RuntimeObjectHeader* item, int32_t index, RuntimeObjectHeader* child);
void RuntimeMenuItemRemoveIndex(RuntimeObjectHeader* item, int32_t index);
void RuntimeMenuItemRemoveItem(RuntimeObjectHeader* item, RuntimeObjectHeader* child);
void RuntimeMenuItemRemoveByName(RuntimeObjectHeader* item, TULOstring name);
RuntimeObjectHeader* RuntimeMenuItemLookup(RuntimeObjectHeader* item, TULOstring name);
RuntimeObjectHeader* RuntimeMenuItemLookupArray(RuntimeObjectHeader* item, TULOstring name, int32_t index);
void RuntimeMenuItemDefaultConstructor(RuntimeObjectHeader* item);
void MenuItemConstructor(RuntimeObjectHeader* item, TULOstring text, RuntimeObjectHeader* tag);
void RuntimeMenuItemSwap(RuntimeObjectHeader* item, TULOstring name, RuntimeObjectHeader* swapWith);
void MenuBarInstallClone(RuntimeObjectHeader* menuBar, RuntimeObjectHeader* installThis);

}  // namespace kq
