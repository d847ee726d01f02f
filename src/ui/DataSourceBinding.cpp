/*
 * Ties a control to the DataControl named by its source name and keeps the bound bindings on one
 * process-wide list. Binding looks the name up in the owner's window, links the binding, then
 * calls the installed services; unbinding undoes this in turn. The list lets DataSourceForget
 * clear the bindings of a DataControl that goes away, since they hold no reference to it.
 */
#include "ui/DataSourceBinding.h"

#include "kernel/objects/ObjectIsaChecked.h"
#include "kernel/strings/StringMap.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

const DataSourceServices kUnbound = {nullptr, nullptr, nullptr, nullptr};
// Never null, so callers test only the single function they need. The pointer is kept, not the
// contents, so an installed struct must outlive its use.
const DataSourceServices* gServices = &kUnbound;
DataSourceBinding* gBound = nullptr;

void LinkBound(DataSourceBinding* binding) {
  binding->nextBound = gBound;
  gBound = binding;
}

// Walking the links instead of the nodes makes removing the head no special case. A binding that
// is not on the list leaves it unchanged.
void UnlinkBound(DataSourceBinding* binding) {
  for (DataSourceBinding** link = &gBound; *link; link = &(*link)->nextBound) {
    if (*link == binding) {
      *link = binding->nextBound;
      break;
    }
  }
  binding->nextBound = nullptr;
}

RuntimeObjectHeader* FindDataControl(RuntimeObjectHeader* owner, TULOstring name) {
  ObjectDefinition* dataControlClass =
      gServices->dataControlClassDefinition ? gServices->dataControlClassDefinition() : nullptr;
  RuntimeObjectHeader* window = AsControlObject(owner)->window;
  ControlMap* map = window ? AsWindowObject(window)->controls : nullptr;
  if (!dataControlClass || !map) return nullptr;
  StringMapIterator<RuntimeObjectHeader*> iterator(map);
  RuntimeObjectHeader* object = nullptr;
  while (iterator.Next(&object)) {
    if (!IsControl(object) || StringCompareNoCase(AsControlObject(object)->name, name) != 0) continue;
    // A control of the right name but another class does not end the search.
    if (ObjectIsaChecked(object, dataControlClass, false)) return object;
  }
  return nullptr;
}

}  // namespace

void DataSourceInstall(const DataSourceServices* services) { gServices = services ? services : &kUnbound; }

void DataSourceBindingInit(DataSourceBinding* binding, RuntimeObjectHeader* owner, int32_t part) {
  *binding = DataSourceBinding{nullptr, nullptr, owner, part, nullptr};
}

void DataSourceBindingDestroy(DataSourceBinding* binding) {
  DataSourceBindingUnbind(binding);
  StringRelease(binding->sourceName);
  binding->sourceName = nullptr;
}

void DataSourceBindingSetName(DataSourceBinding* binding, TULOstring name) {
  StringAssign(&binding->sourceName, &name);
}

void DataSourceBindingUnbind(DataSourceBinding* binding) {
  RuntimeObjectHeader* dataControl = binding->dataControl;
  if (!dataControl) return;
  // Cleared before removeBinding runs, so an unbind made from within that call returns at once.
  binding->dataControl = nullptr;
  UnlinkBound(binding);
  if (gServices->removeBinding) gServices->removeBinding(dataControl, binding->owner, binding->part);
}

void DataSourceBindingBind(DataSourceBinding* binding) {
  DataSourceBindingUnbind(binding);
  if (StringLength(binding->sourceName) == 0 || !binding->owner) return;
  RuntimeObjectHeader* dataControl = FindDataControl(binding->owner, binding->sourceName);
  if (!dataControl) return;
  binding->dataControl = dataControl;
  LinkBound(binding);
  if (gServices->addBinding) gServices->addBinding(dataControl, binding->owner, binding->part);
  if (gServices->reloadBoundControls) gServices->reloadBoundControls(dataControl);
}

void DataSourceForget(RuntimeObjectHeader* dataControl) {
  DataSourceBinding** link = &gBound;
  while (*link) {
    DataSourceBinding* binding = *link;
    // After a removal link stays put, because it already leads to the next binding; two neighbours
    // bound to the same DataControl are both cleared.
    if (binding->dataControl != dataControl) {
      link = &binding->nextBound;
      continue;
    }
    *link = binding->nextBound;
    binding->nextBound = nullptr;
    binding->dataControl = nullptr;
  }
}

}  // namespace kq
