/*
 * Makes the small helper objects that listGetBoundPart hands out by name, and builds the classes
 * behind them. Each part begins in NewPart, which locks the list and stores it in the part; the
 * part's destructor gives that lock back. The two selection parts also register with the list
 * through listAddLSNR, so a selection change arrives at their selectionChanged function and goes
 * on to the receivers kept in the part. Focus actions do not register: they pick one of two
 * receiver lists that live in the list object.
 */
#include "listbox/ListboxBoundParts.h"

#include <glib.h>

#include <climits>
#include <cstring>

#include "controls/TransitionAction.h"
#include "kernel/loader/CodeAddress.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/ObjectIsaChecked.h"
#include "listbox/ListboxAccess.h"
#include "listbox/ListboxAccessors.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
namespace {

// Expands to two values, the address and the function's name as text, so it fills two neighbouring
// fields of a table or two arguments of a call.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
// The count is passed by hand because parameters may be nullptr, which has no array size to take.
// The second function record stays empty, as no method here has a separate assigning form.
#define KQ_METHOD(name, result, parameters, count, function) \
  { name, result, parameters, count, {KQ_ACCESSOR(function), {}}, {}, 0, 0, 0 }

// The receiver parameters' interface goes in when a class is built.
ClassParameterEntry gDataReceiverParameters[] = {{"receiver", nullptr, 0, 0, 0, 0, {}}};
// These tables can be const because the addresses of the built-in types are fixed, while the
// receiver's interface comes from a call at run time.
const ClassParameterEntry kBooleanParameters[] = {{"value", &kBooleanType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kStringParameters[] = {{"Str", &kStringType, 0, 0, 0, 0, {}}};

// Both selection classes share the receiver table, so each builder calls this before it passes its
// methods on. Whichever class is built first then finds the type in place, and the second run only
// repeats the assignment.
void FillDataReceiverParameters() {
  for (ClassParameterEntry& parameter : gDataReceiverParameters) parameter.type = DataNotificationReceiverInterface();
}

// Callback that BuildDefinitionOnce runs to fill the new definition. The method table is local, so
// nothing may keep a pointer to it once this returns; the parameter tables are static and stay.
void FillSelectionProvider(ObjectDefinition* definition) {
  FillDataReceiverParameters();
  const ClassMethodEntry methods[] = {
      KQ_METHOD("addDataNotificationReceiver", nullptr, gDataReceiverParameters, 1,
                listSelectionAddDataNotificationReceiver),
      KQ_METHOD("removeDataNotificationReceiver", nullptr, gDataReceiverParameters, 1,
                listSelectionRemoveDataNotificationReceiver),
      KQ_METHOD("getBoolean", &kBooleanType, nullptr, 0, listSelectionGetBoolean),
      KQ_METHOD("setBoolean", nullptr, kBooleanParameters, 1, listSelectionSetBoolean),
      KQ_METHOD("selectionChanging", nullptr, nullptr, 0, listSelectionChanging),
      KQ_METHOD("selectionChanged", nullptr, nullptr, 0, listSelectionChanged),
  };
  // The finalizer is where a part leaves the list's receivers and gives up its lock on the list,
  // so a definition without it would leave both behind.
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(listSelectionProviderDestructor));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  // The part stands in the middle of a chain: it receives selection notices from the list and is
  // itself a notifier for data receivers.
  ObjectDefinitionAddInterface(definition, BooleanProviderInterface());
  ObjectDefinitionAddInterface(definition, DataNotifierInterface());
  ObjectDefinitionAddInterface(definition, ListSelectionNotificationReceiverInterface());
}

// Same scheme as the selection provider, with a string in place of the Boolean and a dataAvailable
// method that tells whether a row is selected. Here the setter does write, back into the list's
// cell.
void FillColumnValueProvider(ObjectDefinition* definition) {
  FillDataReceiverParameters();
  const ClassMethodEntry methods[] = {
      KQ_METHOD("getString", &kStringType, nullptr, 0, lcvpGetString),
      KQ_METHOD("setString", nullptr, kStringParameters, 1, lcvpSetString),
      KQ_METHOD("addDataNotificationReceiver", nullptr, gDataReceiverParameters, 1, lcvpAddDataNotificationReceiver),
      KQ_METHOD("removeDataNotificationReceiver", nullptr, gDataReceiverParameters, 1,
                lcvpRemoveDataNotificationReceiver),
      KQ_METHOD("selectionChanging", nullptr, nullptr, 0, lcvpSelectionChanging),
      KQ_METHOD("selectionChanged", nullptr, nullptr, 0, lcvpSelectionChanged),
      KQ_METHOD("dataAvailable", &kBooleanType, nullptr, 0, lcvpDataAvailable),
  };
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(listColumnValueProviderDestructor));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  ObjectDefinitionAddInterface(definition, ListSelectionNotificationReceiverInterface());
  ObjectDefinitionAddInterface(definition, StringProviderInterface());
  ObjectDefinitionAddInterface(definition, StringInterfaceInterface());
  ObjectDefinitionAddInterface(definition, DataNotifierInterface());
  ObjectDefinitionAddInterface(definition, DataAvailableProviderInterface());
}

#undef KQ_METHOD

// Caches for BuildDefinitionOnce, null until the class is first asked for.
ObjectDefinition* gSelectionProviderDefinition = nullptr;
ObjectDefinition* gColumnValueProviderDefinition = nullptr;

// Gives the part's own struct only when the object passes the class check; a null part or one of
// another class gives null, which the callers turn into no action or a default result. The cast
// relies on the header being the first member of each part struct.
template <typename Object>
Object* PartOf(RuntimeObjectHeader* part, ObjectDefinition* definition) {
  return part && ObjectIsaChecked(part, definition, false) ? reinterpret_cast<Object*>(part) : nullptr;
}

ListSelectionProviderObject* SelectionProvider(RuntimeObjectHeader* part) {
  return PartOf<ListSelectionProviderObject>(part, ListSelectionProviderClassDefinition());
}

ListColumnValueProviderObject* ColumnValueProvider(RuntimeObjectHeader* part) {
  return PartOf<ListColumnValueProviderObject>(part, ListColumnValueProviderClassDefinition());
}

// The list's pane and its first selected row; false without either.
bool SelectedRowOf(RuntimeObjectHeader* list, int32_t* row) {
  // The row is written in every case: -1 stands for no list and no pane as well as for no
  // selection, so one test covers them all. Row 0 is a real row, hence the comparison with >= 0.
  RuntimeListbox* pane = list ? ListboxPaneOf(list) : nullptr;
  *row = pane ? pane->NuListboxFirstSelectedRow() : -1;
  return *row >= 0;
}

// First step for all three kinds of part. When no instance can be made the list is not locked, so
// there is nothing to undo. The lock taken here is paired with the unlock in the part's
// destructor.
RuntimeObjectHeader* NewPart(ObjectDefinition* definition, RuntimeObjectHeader* list) {
  RuntimeObjectHeader* part = ObjectDefinitionNewInstance(definition);
  if (!part) return nullptr;
  RuntimeLockObject(list);
  // Every part keeps its list in the word after the header.
  reinterpret_cast<ListboxActionObject*>(part)->list = list;
  return part;
}

// The which byte lies where TransitionActionObject has checked, so the shared transition code
// reads it to choose between the two lists of kFocusLists.
RuntimeObjectHeader* NewListboxAction(RuntimeObjectHeader* list, uint8_t which) {
  RuntimeObjectHeader* action = NewPart(ListboxActionClassDefinition(), list);
  if (action) reinterpret_cast<ListboxActionObject*>(action)->which = which;
  return action;
}

// The part registers only after NewPart has stored the list in it; listSelectionProviderDestructor
// takes the registration back.
RuntimeObjectHeader* NewSelectionProvider(RuntimeObjectHeader* list) {
  RuntimeObjectHeader* provider = NewPart(ListSelectionProviderClassDefinition(), list);
  if (provider) listAddLSNR(list, provider);
  return provider;
}

// The column and the receiver vector are set before listAddLSNR, so a selection notice finds the
// part complete.
RuntimeObjectHeader* NewColumnValueProvider(RuntimeObjectHeader* list, int32_t column) {
  RuntimeObjectHeader* provider = NewPart(ListColumnValueProviderClassDefinition(), list);
  if (!provider) return nullptr;
  auto* self = reinterpret_cast<ListColumnValueProviderObject*>(provider);
  self->column = column;
  self->receivers = new SimpleVector<RuntimeObjectHeader*>(16);
  listAddLSNR(list, provider);
  return provider;
}

// The lengths must agree first, so a longer name with the same beginning fails: "GOTFOCUSACTION"
// matches "gotFocusAction" with 14 characters, "gotFocusActions" with 15 does not. Only ASCII
// letters are folded, whatever the locale.
bool NameIs(const char* bytes, size_t length, const char* name) {
  return length == std::strlen(name) && g_ascii_strncasecmp(bytes, name, length) == 0;
}

constexpr char kColumnValuePrefix[] = "columnValueProvider_";
// sizeof counts the closing zero byte, so 21 - 1 leaves the 20 characters of the prefix.
constexpr size_t kColumnValuePrefixLength = sizeof(kColumnValuePrefix) - 1;

// A focus action is a transition action of its list: got focus is its "checked" transition.
constexpr TransitionLists kFocusLists = {offsetof(ListboxObject, gotFocusReceivers),
                                         offsetof(ListboxObject, lostFocusReceivers)};

// The result points into the list object, so actions of the same kind made for one list share
// their receivers. Both callers test for null before they touch the list.
ObjectListNode** FocusReceivers(RuntimeObjectHeader* action) {
  return TransitionActionList(action, ListboxActionClassDefinition(), kFocusLists);
}

}  // namespace

ObjectDefinition* ListSelectionProviderClassDefinition() {
  return BuildDefinitionOnce(&gSelectionProviderDefinition, "listSelectionProvider", nullptr,
                             sizeof(ListSelectionProviderObject), &FillSelectionProvider);
}

// Uses the builder shared by transition actions; only the destructor and the two receiver
// functions are the list's own. The local static is initialized on the first call and kept for
// later ones.
ObjectDefinition* ListboxActionClassDefinition() {
  static ObjectDefinition* const definition = BuildTransitionActionClass(
      "Sys$ListboxAction", FunctionRecordOf(KQ_ACCESSOR(listboxActionDestructor)),
      KQ_ACCESSOR(lbaAddActionNotificationReceiver), KQ_ACCESSOR(lbaRemoveActionNotificationReceiver));
  return definition;
}

ObjectDefinition* ListColumnValueProviderClassDefinition() {
  return BuildDefinitionOnce(&gColumnValueProviderDefinition, "listColumnValueProvider", nullptr,
                             sizeof(ListColumnValueProviderObject), &FillColumnValueProvider);
}

#undef KQ_ACCESSOR

// Reads no further than length and stops at the first character that is not a digit: "12abc" gives
// 12 and "x" gives 0. The result is not compared with the list's columns here.
int32_t ListBoundPartColumn(const char* tail, size_t length) {
  size_t i = 0;
  const bool negative = length > 0 && tail[0] == '-';
  // Only one sign is skipped, so "+-5" stops at the minus and gives 0.
  if (length > 0 && (tail[0] == '-' || tail[0] == '+')) ++i;
  int64_t value = 0;
  for (; i < length && tail[i] >= '0' && tail[i] <= '9'; ++i) {
    value = value * 10 + (tail[i] - '0');
    // Holding the value at 2147483648 on each step keeps the next multiplication inside 64 bits
    // however many digits follow. That is one more than INT_MAX because its negative is exactly
    // the lowest 32-bit value.
    if (value > static_cast<int64_t>(INT_MAX) + 1) value = static_cast<int64_t>(INT_MAX) + 1;
  }
  // For "99999999999" the held 2147483648 comes back as 2147483647; with a minus in front it
  // becomes -2147483648, which fits without a further test.
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  return static_cast<int32_t>(value);
}

// Each call makes a new part, even for a name asked for before. An unknown name gives null.
RuntimeObjectHeader* listGetBoundPart(RuntimeObjectHeader* list, TULOstring name) {
  // The comparisons work on bytes, so the name is converted first. The bytes are taken from this
  // string, which is why it is released only after the column has been parsed.
  TULOstring utf8 = StringToUTF8(name);
  const char* bytes = StringCStringConst(&utf8);
  const size_t length = StringLength(utf8);
  RuntimeObjectHeader* part = nullptr;
  if (NameIs(bytes, length, "gotFocusAction")) {
    part = NewListboxAction(list, 1);
  } else if (NameIs(bytes, length, "lostFocusAction")) {
    part = NewListboxAction(list, 0);
  } else if (NameIs(bytes, length, "getSelectionProvider")) {
    part = NewSelectionProvider(list);
  } else if (length >= kColumnValuePrefixLength &&
             g_ascii_strncasecmp(bytes, kColumnValuePrefix, kColumnValuePrefixLength) == 0) {
    // "columnValueProvider_2" leaves the tail "2" of length 1 and so column 2; the bare prefix
    // leaves length 0 and so column 0.
    part = NewColumnValueProvider(list, ListBoundPartColumn(bytes + kColumnValuePrefixLength,
                                                            length - kColumnValuePrefixLength));
  }
  StringRelease(utf8);
  return part;
}

void listSelectionProviderDestructor(RuntimeObjectHeader* provider) {
  auto* self = reinterpret_cast<ListSelectionProviderObject*>(provider);
  RuntimeObjectHeader* list = self->list;
  // The field is cleared before the teardown calls, so a getBoolean that came in meanwhile would
  // find no list and answer false.
  self->list = nullptr;
  if (list) listRemoveLSNR(list, provider);
  ObjectListClear(&self->receivers);
  // Comes last because this may be the final lock on the list, and listRemoveLSNR above still
  // needs it alive.
  if (list) RuntimeUnlockObject(list);
}

void listSelectionAddDataNotificationReceiver(RuntimeObjectHeader* provider, RuntimeObjectHeader* receiver) {
  if (ListSelectionProviderObject* self = SelectionProvider(provider)) ObjectListAdd(&self->receivers, receiver);
}

void listSelectionRemoveDataNotificationReceiver(RuntimeObjectHeader* provider, RuntimeObjectHeader* receiver) {
  if (ListSelectionProviderObject* self = SelectionProvider(provider)) ObjectListRemove(&self->receivers, receiver);
}

bool listSelectionGetBoolean(RuntimeObjectHeader* provider) {
  ListSelectionProviderObject* self = SelectionProvider(provider);
  // The getter gives a row number, so a selected row 0 counts as true and a negative result as
  // false.
  return self && self->list && listSelectionGetter(self->list, 0) >= 0;
}

// The selection is the user's to change: a binder cannot set it.
void listSelectionSetBoolean(RuntimeObjectHeader*, bool) {}

// Data receivers are told only after a change, so there is nothing to do beforehand; the method
// table still needs a function for the name.
void listSelectionChanging(RuntimeObjectHeader*) {}

void listSelectionChanged(RuntimeObjectHeader* provider) {
  if (ListSelectionProviderObject* self = SelectionProvider(provider)) NotifyDataReceivers(self->receivers);
}

// The shared destructor fits because ListboxActionObject has the layout of TransitionActionObject,
// with the list in the place of its button.
void listboxActionDestructor(RuntimeObjectHeader* action) { TransitionActionDestroy(action); }

void lbaAddActionNotificationReceiver(RuntimeObjectHeader* action, RuntimeObjectHeader* receiver) {
  if (ObjectListNode** receivers = FocusReceivers(action)) ObjectListAdd(receivers, receiver);
}

void lbaRemoveActionNotificationReceiver(RuntimeObjectHeader* action, RuntimeObjectHeader* receiver) {
  if (ObjectListNode** receivers = FocusReceivers(action)) ObjectListRemove(receivers, receiver);
}

void listColumnValueProviderDestructor(RuntimeObjectHeader* provider) {
  auto* self = reinterpret_cast<ListColumnValueProviderObject*>(provider);
  RuntimeObjectHeader* list = self->list;
  self->list = nullptr;
  if (list) {
    listRemoveLSNR(list, provider);
    RuntimeUnlockObject(list);
  }
  // The vector is detached from the part before the unlocking starts, so an add or remove call
  // made during it finds null and returns. Each unlock answers the lock taken in
  // lcvpAddDataNotificationReceiver.
  SimpleVector<RuntimeObjectHeader*>* receivers = self->receivers;
  self->receivers = nullptr;
  if (!receivers) return;
  for (uint32_t i = 0; i < receivers->Count(); ++i) RuntimeUnlockObject((*receivers)[i]);
  delete receivers;
}

// With several rows selected, only the first counts. Without one, a fixed literal is returned and
// the list is not asked for a cell.
TULOstring lcvpGetString(RuntimeObjectHeader* provider) {
  ListColumnValueProviderObject* self = ColumnValueProvider(provider);
  int32_t row = -1;
  if (!self || !SelectedRowOf(self->list, &row)) return StringFromLiteral("");
  return listGetCell(self->list, row, self->column);
}

// Writes to the same cell that lcvpGetString reads; without a selected row the text is dropped.
void lcvpSetString(RuntimeObjectHeader* provider, TULOstring text) {
  ListColumnValueProviderObject* self = ColumnValueProvider(provider);
  int32_t row = -1;
  if (self && SelectedRowOf(self->list, &row)) listSetCell(self->list, row, self->column, text);
}

void lcvpAddDataNotificationReceiver(RuntimeObjectHeader* provider, RuntimeObjectHeader* receiver) {
  ListColumnValueProviderObject* self = ColumnValueProvider(provider);
  // The lock follows only a successful append, so entries and locks stay equal in number. A
  // receiver added twice has two entries and two locks.
  if (!self || !self->receivers || !receiver || !self->receivers->Append(receiver)) return;
  RuntimeLockObject(receiver);
}

void lcvpRemoveDataNotificationReceiver(RuntimeObjectHeader* provider, RuntimeObjectHeader* receiver) {
  ListColumnValueProviderObject* self = ColumnValueProvider(provider);
  if (!self || !self->receivers) return;
  SimpleVector<RuntimeObjectHeader*>& receivers = *self->receivers;
  for (uint32_t i = 0; i < receivers.Count(); ++i) {
    if (receivers[i] != receiver) continue;
    // Only the first match goes, with one lock, so a receiver added twice stays once. The entry is
    // removed before the unlock, so the vector does not name an object that may already be gone.
    receivers.RemoveAt(i);
    RuntimeUnlockObject(receiver);
    return;
  }
}

void lcvpSelectionChanging(RuntimeObjectHeader*) {}

void lcvpSelectionChanged(RuntimeObjectHeader* provider) {
  ListColumnValueProviderObject* self = ColumnValueProvider(provider);
  if (self && self->receivers) {
    NotifyInterfaceReceivers(*self->receivers, DataNotificationReceiverInterface(), "DataChanged");
  }
}

// True means that a row is selected; neither the column nor the cell's text is looked at.
bool lcvpDataAvailable(RuntimeObjectHeader* provider) {
  ListColumnValueProviderObject* self = ColumnValueProvider(provider);
  int32_t row = -1;
  return self && SelectedRowOf(self->list, &row);
}

}  // namespace kq
