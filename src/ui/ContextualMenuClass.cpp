/*
 * Describes the ContextualMenu class in tables and runs its methods on a ContextualMenuGTK kept in
 * the control. That object is made by the first AddRow, AddSeparator or Open and deleted by
 * DeleteAllRows or the finalizer, so the next use after DeleteAllRows starts with a new one. Open
 * pops it up and hands the chosen text to the Action handler. The handler is found by a token in
 * the event table, so the class must be built before the event fires.
 */
#include <cstddef>

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/ObjectEvents.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/ContextualMenu.h"
#include "ui/ContextualMenuGTK.h"
#include "ui/ControlClass.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/ClassLib/RuntimeContextualMenu";

// Member flag the table carries without effect on the definition.
constexpr uint32_t kLegacyName = 0x8000;

// Not const, unlike the other tables: building the class fills in the token that FireAction reads.
ClassEventEntry gContextualMenuEvents[] = {
    {0, "Action", "item As String", "", nullptr, 0},
};

#define KQ_ACCESSOR(function) CodeAddress(&function), #function

// Both names reach the same field, so setting one changes what the other reads.
const ClassPropertyEntry kContextualMenuProperties[] = {
    {kLegacyName, "UseCMM", &kBooleanType, KQ_ACCESSOR(boolGetter), KQ_ACCESSOR(boolSetter),
     offsetof(ContextualMenuObject, useMacCMM), 0},
    {0, "UseMacCMM", &kBooleanType, KQ_ACCESSOR(boolGetter), KQ_ACCESSOR(boolSetter),
     offsetof(ContextualMenuObject, useMacCMM), 0},
};

const ClassParameterEntry kTextParameters[] = {
    {"Text", &kStringType, 0, 0, 0, 0, {}},
};

const ClassMethodEntry kContextualMenuMethods[] = {
    {"DeleteAllRows", nullptr, nullptr, 0, {KQ_ACCESSOR(contextualMenuResetContent), {}}, {}, 0, 0, 0},
    {"AddRow", nullptr, kTextParameters, 1, {KQ_ACCESSOR(contextualMenuAddRow), {}}, {}, 0, 0, 0},
    {"AddSeparator", nullptr, nullptr, 0, {KQ_ACCESSOR(contextualMenuAddSeparator), {}}, {}, 0, 0, 0},
    {"Open", nullptr, nullptr, 0, {KQ_ACCESSOR(contextualMenuOpen), {}}, {}, 0, 0, 0},
};

// Replaces the inherited pane creation, so that placing the control in a window makes no pane for
// it.
const ClassHookEntry kContextualMenuHooks[] = {
    {"CreatePane", {KQ_ACCESSOR(NilCreatePane), {}}},
};

#undef KQ_ACCESSOR

ObjectDefinition* BuildContextualMenuClass() {
  ObjectDefinition* definition =
      NewBuiltDefinition("ContextualMenu", ControlClassDefinition(), sizeof(ContextualMenuObject));
  definition->finalizer =
      FunctionRecordOf(CodeAddress(&RuntimeContextualMenuDestructor), "RuntimeContextualMenuDestructor");
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kContextualMenuProperties,
                                                                   CountOf(kContextualMenuProperties)));
  ClassDefMethodsFromTable(definition, kContextualMenuMethods, CountOf(kContextualMenuMethods));
  ClassDefEventsFromTable(definition, gContextualMenuEvents, CountOf(gContextualMenuEvents));
  ClassDefHooksFromTable(definition, kContextualMenuHooks, CountOf(kContextualMenuHooks));
  return definition;
}

// The control's rows, made when first needed; nil (after NilObjectException) for a nil control.
ContextualMenuGTK* Implementation(RuntimeObjectHeader* control) {
  if (!control) {
    RaiseNilObjectException();
    return nullptr;
  }
  // A reference to the field, so that the new object is stored in the control itself.
  ContextualMenuGTK*& implementation = reinterpret_cast<ContextualMenuObject*>(control)->implementation;
  if (!implementation) implementation = new ContextualMenuGTK;
  return implementation;
}

void DeleteImplementation(RuntimeObjectHeader* control) {
  ContextualMenuGTK*& implementation = reinterpret_cast<ContextualMenuObject*>(control)->implementation;
  delete implementation;
  // Cleared because the destructor deletes again after DeleteAllRows, and Implementation makes a
  // new object only when this is nil.
  implementation = nullptr;
}

void FireAction(RuntimeObjectHeader* control, TULOstring text) {
  using ActionHandler = void (*)(RuntimeObjectHeader* control, TULOstring item);
  // Called for its effect: the token can be used only once the class is built.
  ContextualMenuClassDefinition();
  auto handler = reinterpret_cast<ActionHandler>(ObjectEventHandler(control, gContextualMenuEvents[0].token));
  if (handler) handler(control, text);
}

}  // namespace

ObjectDefinition* ContextualMenuClassDefinition() {
  static ObjectDefinition* const definition = BuildContextualMenuClass();
  return definition;
}

void contextualMenuAddRow(RuntimeObjectHeader* control, TULOstring text) {
  if (ContextualMenuGTK* implementation = Implementation(control)) implementation->AddRow(text);
}

void contextualMenuAddSeparator(RuntimeObjectHeader* control) {
  // A separator is a row whose text is "-", so AddRow with that text goes the same way.
  TULOstring separator = StringFromLiteral("-");
  contextualMenuAddRow(control, separator);
  StringRelease(separator);
}

void contextualMenuResetContent(RuntimeObjectHeader* control) {
  if (control) {
    DeleteImplementation(control);
  } else {
    RaiseNilObjectException();
  }
}

// The control is held while the menu is up: a handler run meanwhile may drop it.
void contextualMenuOpen(RuntimeObjectHeader* control) {
  ContextualMenuGTK* implementation = Implementation(control);
  if (!implementation) return;
  RuntimeLockObject(control);
  // Nil until PopUp stores a text; the reference is given back after the handler has run, whether
  // or not a row was chosen.
  TULOstring chosen = nullptr;
  if (implementation->PopUp(&chosen)) FireAction(control, chosen);
  StringRelease(chosen);
  RuntimeUnlockObject(control);
}

void RuntimeContextualMenuDestructor(RuntimeObjectHeader* control) {
  if (!control) {
    // A nil control is reported here, where the methods raise NilObjectException instead.
    ReportFailure(kSourcePath, __LINE__, "ctl");
    return;
  }
  DeleteImplementation(control);
}

}  // namespace kq
