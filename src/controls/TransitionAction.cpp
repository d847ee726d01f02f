/*
 * Builds action objects that stand for one of a button's two transitions, and the class that
 * describes them. Each action keeps a locked reference to its button and a flag choosing the
 * checked or unchecked side. The flag later selects which receiver list inside the button is used,
 * so the action holds no list itself. The lock taken at creation is given back on destruction.
 */
#include "controls/TransitionAction.h"

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/ObjectIsaChecked.h"
#include "ui/ActionInterfaces.h"

namespace kq {
namespace {

// Ignores letter case; the temporary string is released before returning.
bool NameIs(TULOstring name, const char* literal) {
  TULOstring expected = StringFromLiteral(literal);
  const bool same = StringCompareNoCase(name, expected) == 0;
  StringRelease(expected);
  return same;
}

}  // namespace

RuntimeObjectHeader* NewTransitionAction(ObjectDefinition* actionClass, RuntimeObjectHeader* button, TULOstring name) {
  const bool checked = NameIs(name, "getCheckedAction");
  // A null button or a name matching neither action returns before an instance is made, so nothing
  // needs undoing.
  if (!button || !(checked || NameIs(name, "getUncheckedAction"))) return nullptr;
  RuntimeObjectHeader* action = ObjectDefinitionNewInstance(actionClass);
  auto* self = reinterpret_cast<TransitionActionObject*>(action);
  // Keeps the button alive for as long as the action refers to it; TransitionActionDestroy holds
  // the matching unlock.
  RuntimeLockObject(button);
  self->button = button;
  self->checked = checked;
  return action;
}

ObjectListNode** TransitionActionList(RuntimeObjectHeader* action, ObjectDefinition* actionClass,
                                      const TransitionLists& lists) {
  // The class check must come before the cast, since the fields are read without further tests.
  if (!action || !ObjectIsaChecked(action, actionClass, false)) return nullptr;
  auto* self = reinterpret_cast<TransitionActionObject*>(action);
  if (!self->button) return nullptr;
  auto* button = reinterpret_cast<uint8_t*>(self->button);
  // Points at the list head inside the button, not at a copy, so changes through it alter the
  // button's own list.
  return reinterpret_cast<ObjectListNode**>(button + (self->checked ? lists.checkedOffset : lists.uncheckedOffset));
}

void TransitionActionDestroy(RuntimeObjectHeader* action) {
  auto* self = reinterpret_cast<TransitionActionObject*>(action);
  RuntimeUnlockObject(self->button);
  self->button = nullptr;
}

ObjectDefinition* BuildTransitionActionClass(const char* className, const ClassDefFunctionRecord& finalizer,
                                             void* add, const char* addName, void* remove, const char* removeName) {
  // The definition keeps its own copies of the entries.
  const ClassMethodEntry methods[2] = {
      {"addActionNotificationReceiver", nullptr, ActionReceiverParameters(), 1, {add, addName, {}}, {}, 0, 0, 0},
      {"removeActionNotificationReceiver", nullptr, ActionReceiverParameters(), 1, {remove, removeName, {}}, {}, 0, 0,
       0},
  };
  // The instance size must cover TransitionActionObject, because new instances are cast to it.
  ObjectDefinition* definition = NewBuiltDefinition(className, nullptr, sizeof(TransitionActionObject));
  definition->finalizer = finalizer;
  ClassDefMethodsFromTable(definition, methods, 2);
  ObjectDefinitionAddInterface(definition, ActionSourceInterface());
  return definition;
}

}  // namespace kq
