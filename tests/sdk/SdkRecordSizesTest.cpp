// The record sizes the SDK header gives compiled applications are the
// run-time's own: a class declared with a wrong size would overrun or cut
// short the instance the run-time fills.
#include <cstddef>

#include "kernel/objects/RuntimeClass.h"
#include "kernel/threads/Semaphore.h"
#include "listbox/ListColumnClass.h"
#include "listbox/ListboxBoundParts.h"
#include "listbox/ListboxObject.h"
#include "sdk/kqrt.h"

namespace kq {

// Classes that compiled applications make: the interface entries follow the
// header where the run-time reads them.
static_assert(sizeof(KQClass) == sizeof(RuntimeClass), "class header size in the SDK");
static_assert(offsetof(KQClass, interfaceCount) == offsetof(RuntimeClass, interfaceCount),
              "interface count in the SDK");
static_assert(sizeof(KQInterfaceEntry) == sizeof(RuntimeInterfaceEntry) &&
                  offsetof(KQInterfaceEntry, methodCount) == offsetof(RuntimeInterfaceEntry, methodCount) &&
                  offsetof(KQInterfaceEntry, methodTable) == offsetof(RuntimeInterfaceEntry, methodTable),
              "interface entry in the SDK");

static_assert(KQ_LISTBOX_SIZE == sizeof(ListboxObject), "ListBox size in the SDK");
static_assert(KQ_LIST_COLUMN_SIZE == sizeof(ListColumnObject), "ListColumn size in the SDK");
static_assert(KQ_LIST_SELECTION_PROVIDER_SIZE == sizeof(ListSelectionProviderObject),
              "list selection provider size in the SDK");
static_assert(KQ_LISTBOX_ACTION_SIZE == sizeof(ListboxActionObject), "list action size in the SDK");
static_assert(KQ_LIST_COLUMN_VALUE_PROVIDER_SIZE == sizeof(ListColumnValueProviderObject),
              "list column value provider size in the SDK");

static_assert(KQ_SEMAPHORE_SIZE == sizeof(SemaphoreObject) && sizeof(KQSemaphore) == sizeof(SemaphoreObject) &&
                  offsetof(KQSemaphore, available) == offsetof(SemaphoreObject, available),
              "Semaphore record in the SDK");

}  // namespace kq
