// The Toolbar control and its items: a row of tool items at the top of its
// window, below the menu bar and above the content. The control keeps its
// ToolItem objects in a list of its own; its pane mirrors the ToolButtons
// among them into GTK tool items. Clicks fire the toolbar's Action with the
// item, and a choice from a button's drop-down menu its DropDownMenuAction.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/containers/SimpleVector.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"
#include "ui/ControlObject.h"

namespace kq {

using ToolItemList = SimpleVector<RuntimeObjectHeader*>;

struct ToolbarObject {
  ControlObject control;
  ToolItemList* items;  // held references, made by the initializer
};
static_assert(sizeof(ToolbarObject) == 128 && offsetof(ToolbarObject, items) == 124, "Toolbar instance");

struct ToolItemObject {
  RuntimeObjectHeader header;
  uint8_t enabled;
  uint8_t secondFlag;
  uint8_t pad26[2];
  TULOstring helpTag;
  TULOstring name;
  RuntimeObjectHeader* held;  // released by the finalizer
  uint32_t reserved[2];
};
static_assert(sizeof(ToolItemObject) == 48 && offsetof(ToolItemObject, enabled) == 24 &&
                  offsetof(ToolItemObject, helpTag) == 28 && offsetof(ToolItemObject, name) == 32 &&
                  offsetof(ToolItemObject, held) == 36,
              "ToolItem instance");

// Style codes of a ToolButton; any code not listed is a push button.
enum ToolButtonStyle : int32_t {
  kToolPushButton = 0,
  kToolSeparator = 1,
  kToolToggleButton = 2,
  kToolDropDownButton = 3,
  kToolDropDownArrowButton = 4,
  kToolSpace = 5,
  kToolFlexibleSpace = 6,
};

struct ToolButtonObject {
  ToolItemObject item;
  TULOstring caption;
  RuntimeObjectHeader* icon;  // Picture
  int32_t style;
  uint8_t pushed;
  uint8_t pad61[3];
  RuntimeObjectHeader* dropDownMenu;  // MenuItem
  uint32_t reserved;
};
static_assert(sizeof(ToolButtonObject) == 72 && offsetof(ToolButtonObject, caption) == 48 &&
                  offsetof(ToolButtonObject, icon) == 52 && offsetof(ToolButtonObject, style) == 56 &&
                  offsetof(ToolButtonObject, pushed) == 60 && offsetof(ToolButtonObject, dropDownMenu) == 64,
              "ToolButton instance");

inline ToolbarObject* AsToolbar(RuntimeObjectHeader* object) { return reinterpret_cast<ToolbarObject*>(object); }
inline ToolItemObject* AsToolItem(RuntimeObjectHeader* object) { return reinterpret_cast<ToolItemObject*>(object); }
inline ToolButtonObject* AsToolButton(RuntimeObjectHeader* object) {
  return reinterpret_cast<ToolButtonObject*>(object);
}

ObjectDefinition* ToolbarClassDefinition();
ObjectDefinition* ToolItemClassDefinition();
ObjectDefinition* ToolButtonClassDefinition();
bool IsToolButton(RuntimeObjectHeader* object);

// The toolbar's events: Action (item), DropDownMenuAction (item, hitItem).
enum ToolbarEvent : int32_t { kToolbarAction = 0, kToolbarDropDownMenuAction };
const ObjectHook* ToolbarEventHook(ToolbarEvent event);

// Every toolbar that holds the item rebuilds it at its first position there.
void ToolbarItemChanged(RuntimeObjectHeader* item);
// Calls the function with the pane of every toolbar that holds the item.
class ToolbarImp;
void ToolbarForEachPaneHolding(RuntimeObjectHeader* item, void (*function)(ToolbarImp* pane, void* argument),
                               void* argument);

// Exported.
void ToolbarInitializer(RuntimeObjectHeader* toolbar);
void ToolbarFinalizer(RuntimeObjectHeader* toolbar);
void ToolbarCreatePane(RuntimeObjectHeader* toolbar);
void ToolbarAppendItem(RuntimeObjectHeader* toolbar, RuntimeObjectHeader* item);
int32_t ToolbarItemCount(RuntimeObjectHeader* toolbar);
void ToolbarInsertItem(RuntimeObjectHeader* toolbar, int32_t index, RuntimeObjectHeader* item);
RuntimeObjectHeader* ToolbarGetItem(RuntimeObjectHeader* toolbar, int32_t index);
void ToolbarRemoveItem(RuntimeObjectHeader* toolbar, int32_t index);
void ToolItemInitializer(RuntimeObjectHeader* item);
void ToolItemFinalizer(RuntimeObjectHeader* item);
void ToolItemEnabledSetter(RuntimeObjectHeader* item, int32_t param, bool enabled);
void ToolItemHelpTagSetter(RuntimeObjectHeader* item, int32_t param, TULOstring helpTag);
void ToolButtonInitializer(RuntimeObjectHeader* button);
void ToolButtonFinalizer(RuntimeObjectHeader* button);
void ToolButtonCaptionSetter(RuntimeObjectHeader* button, int32_t param, TULOstring caption);
void ToolButtonIconSetter(RuntimeObjectHeader* button, int32_t param, RuntimeObjectHeader* icon);
void ToolButtonStyleSetter(RuntimeObjectHeader* button, int32_t param, int32_t style);
bool ToolButtonPushedGetter(RuntimeObjectHeader* button, int32_t param);
void ToolButtonPushedSetter(RuntimeObjectHeader* button, int32_t param, bool pushed);
void ToolButtonDropDownMenuSetter(RuntimeObjectHeader* button, int32_t param, RuntimeObjectHeader* menu);

}  // namespace kq
