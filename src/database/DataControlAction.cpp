// DataControlAction: what a push button or another action source triggers
// on a DataControl, made by its getBoundPart.
#include <glib.h>

#include <cstring>

#include "database/DataControl.h"

namespace kq {
namespace {

struct NamedAction {
  const char* name;
  int32_t action;
};

// The first entry leads to DataControlAddNewRecord when performed, the last to
// DataControlNewRecord; the two are separate operations.
constexpr NamedAction kNamedActions[] = {
    {"getAddNewAction", kDataControlActionInsert},
    {"getUpdateAction", kDataControlActionUpdate},
    {"getDeleteAction", kDataControlActionDelete},
    {"getNewRecordAction", kDataControlActionNewRecord},
};

DataControlActionObject* AsAction(RuntimeObjectHeader* action) {
  return reinterpret_cast<DataControlActionObject*>(action);
}

}  // namespace

RuntimeObjectHeader* DataControlGetBoundPart(RuntimeObjectHeader* control, TULOstring name) {
  const uint32_t length = StringLength(name);
  const char* bytes = StringCStringConst(&name);
  for (const NamedAction& named : kNamedActions) {
    // Lengths are compared first because the bounded comparison alone would accept a prefix:
    // "getUpdate", 9 bytes, would match the 15 of "getUpdateAction". Case is ignored for ASCII
    // letters.
    if (length != std::strlen(named.name) || g_ascii_strncasecmp(bytes, named.name, length) != 0) continue;
    RuntimeObjectHeader* action = ObjectDefinitionNewInstance(DataControlActionClassDefinition());
    // The action holds its DataControl until DataControlActionDestructor releases this reference.
    RuntimeLockObject(control);
    AsAction(action)->dataControl = AsDataControl(control);
    AsAction(action)->action = named.action;
    return action;
  }
  // An unknown name gives nil, and no action object has been made by then.
  return nullptr;
}

void DataControlActionDestructor(RuntimeObjectHeader* action) {
  DataControlObject* dataControl = AsAction(action)->dataControl;
  // Cleared before the unlock, which may destroy the DataControl, so the action no longer points
  // at it.
  AsAction(action)->dataControl = nullptr;
  if (dataControl) RuntimeUnlockObject(&dataControl->control.header);
}

void DataControlActionPerformAction(RuntimeObjectHeader* action) {
  DataControlObject* dataControl = AsAction(action)->dataControl;
  if (!dataControl) return;
  RuntimeObjectHeader* control = &dataControl->control.header;
  switch (AsAction(action)->action) {
    case kDataControlActionInsert:
      return DataControlAddNewRecord(control);
    case kDataControlActionUpdate:
      // The success result is dropped, since performing an action reports nothing back.
      DataControlUpdateRecord(control);
      return;
    case kDataControlActionDelete:
      return DataControlDeleteRecord(control);
    case kDataControlActionNewRecord:
      return DataControlNewRecord(control);
    // An unknown code does nothing.
    default:
      return;
  }
}

}  // namespace kq
