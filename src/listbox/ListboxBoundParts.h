// The bound parts that the data-binding services get from a list by name
// (getBoundPart): the selection as a Boolean, the list's focus changes as
// action sources, and one column of the selected row as a string. Each part
// keeps its list alive; the selection parts listen to the list's selection
// while the list has its pane.
#pragma once

#include <cstddef>
#include <cstdint>

#include "controls/TransitionAction.h"
#include "kernel/containers/SimpleVector.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/ObjectList.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

struct ListSelectionProviderObject {
  RuntimeObjectHeader header;
  RuntimeObjectHeader* list;  // held
  ObjectListNode* receivers;  // data notification receivers, each held
};
static_assert(sizeof(ListSelectionProviderObject) == 32 && offsetof(ListSelectionProviderObject, list) == 24 &&
                  offsetof(ListSelectionProviderObject, receivers) == 28,
              "list selection provider instance");

// The focus actions' class is a transition action class: this is its
// TransitionActionObject, with the list as the held object.
struct ListboxActionObject {
  RuntimeObjectHeader header;
  RuntimeObjectHeader* list;  // held
  uint8_t which;              // 1: got focus; 0: lost focus
  uint8_t pad[3];
};
static_assert(sizeof(ListboxActionObject) == 32 && sizeof(ListboxActionObject) == sizeof(TransitionActionObject) &&
                  offsetof(ListboxActionObject, list) == 24 &&
                  offsetof(ListboxActionObject, list) == offsetof(TransitionActionObject, button) &&
                  offsetof(ListboxActionObject, which) == 28 &&
                  offsetof(ListboxActionObject, which) == offsetof(TransitionActionObject, checked),
              "list box action instance");

struct ListColumnValueProviderObject {
  RuntimeObjectHeader header;
  RuntimeObjectHeader* list;  // held
  int32_t column;
  SimpleVector<RuntimeObjectHeader*>* receivers;  // each held; nil for an instance made elsewhere
};
static_assert(sizeof(ListColumnValueProviderObject) == 36 && offsetof(ListColumnValueProviderObject, list) == 24 &&
                  offsetof(ListColumnValueProviderObject, column) == 28 &&
                  offsetof(ListColumnValueProviderObject, receivers) == 32,
              "list column value provider instance");

ObjectDefinition* ListSelectionProviderClassDefinition();
ObjectDefinition* ListboxActionClassDefinition();
ObjectDefinition* ListColumnValueProviderClassDefinition();

// The column of a "columnValueProvider_" name: the tail's leading decimal
// integer with an optional sign, held to 32 bits; 0 without digits.
int32_t ListBoundPartColumn(const char* tail, size_t length);

// Exported.
void listSelectionProviderDestructor(RuntimeObjectHeader* provider);
void listSelectionAddDataNotificationReceiver(RuntimeObjectHeader* provider, RuntimeObjectHeader* receiver);
void listSelectionRemoveDataNotificationReceiver(RuntimeObjectHeader* provider, RuntimeObjectHeader* receiver);
bool listSelectionGetBoolean(RuntimeObjectHeader* provider);
void listSelectionSetBoolean(RuntimeObjectHeader* provider, bool value);
void listSelectionChanging(RuntimeObjectHeader* provider);
void listSelectionChanged(RuntimeObjectHeader* provider);

void listboxActionDestructor(RuntimeObjectHeader* action);
void lbaAddActionNotificationReceiver(RuntimeObjectHeader* action, RuntimeObjectHeader* receiver);
void lbaRemoveActionNotificationReceiver(RuntimeObjectHeader* action, RuntimeObjectHeader* receiver);

void listColumnValueProviderDestructor(RuntimeObjectHeader* provider);
TULOstring lcvpGetString(RuntimeObjectHeader* provider);
void lcvpSetString(RuntimeObjectHeader* provider, TULOstring text);
void lcvpAddDataNotificationReceiver(RuntimeObjectHeader* provider, RuntimeObjectHeader* receiver);
void lcvpRemoveDataNotificationReceiver(RuntimeObjectHeader* provider, RuntimeObjectHeader* receiver);
void lcvpSelectionChanging(RuntimeObjectHeader* provider);
void lcvpSelectionChanged(RuntimeObjectHeader* provider);
bool lcvpDataAvailable(RuntimeObjectHeader* provider);

}  // namespace kq
