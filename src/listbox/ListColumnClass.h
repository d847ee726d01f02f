// The intrinsic class "ListColumn": a detached description of one column of
// a ListBox, or of every column (column -1). Its properties read and write
// the list's columns while the list has its pane, and the object's own
// copies otherwise. The Listbox class's Column method makes and applies them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// The width settings in selector order: the property entries' parameter
// word picks one of them.
enum ListColumnWidthSelector : int32_t {
  kListColumnWidth = 0,
  kListColumnMinWidth = 1,
  kListColumnMaxWidth = 2,
  kListColumnWidthSelectors = 3,
};

struct ListColumnObject {
  RuntimeObjectHeader header;
  RuntimeObjectHeader* list;  // the Listbox, held; nil for a column of no list
  int32_t column;             // -1 stands for every column
  uint8_t userResizable;
  uint8_t pad33[3];
  TULOstring expressions[kListColumnWidthSelectors];  // held copies
  int32_t widths[kListColumnWidthSelectors];          // pixels
};
static_assert(sizeof(ListColumnObject) == 60, "ListColumn instance");
static_assert(offsetof(ListColumnObject, list) == 24 && offsetof(ListColumnObject, column) == 28 &&
                  offsetof(ListColumnObject, userResizable) == 32 && offsetof(ListColumnObject, expressions) == 36 &&
                  offsetof(ListColumnObject, widths) == 48,
              "ListColumn fields");

inline ListColumnObject* AsListColumn(RuntimeObjectHeader* object) {
  return reinterpret_cast<ListColumnObject*>(object);
}

ObjectDefinition* ListColumnClassDefinition();

// Exported. The selector is the property entry's parameter word.
void RuntimeListColumnConstructor(RuntimeObjectHeader* self);
void RuntimeListColumnDestructor(RuntimeObjectHeader* self);
bool listColUserResizableGetter(RuntimeObjectHeader* self, int32_t selector);
void listColUserResizableSetter(RuntimeObjectHeader* self, int32_t selector, bool resizable);
TULOstring listColWidthExpressionGetter(RuntimeObjectHeader* self, int32_t selector);
void listColWidthExpressionSetter(RuntimeObjectHeader* self, int32_t selector, TULOstring expression);
int32_t listColWidthActualGetter(RuntimeObjectHeader* self, int32_t selector);
void listColWidthActualSetter(RuntimeObjectHeader* self, int32_t selector, int32_t pixels);

// The copies a column -1 object carries: not resizable, "0", "0", "-1", 0, 0, -1.
void ListColumnSetEveryColumnCopies(ListColumnObject* column);

}  // namespace kq
