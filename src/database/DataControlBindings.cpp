// The controls bound to a DataControl: the list it keeps and the calls
// through which data-aware controls join and leave it.
#include "database/DataControlRecord.h"
#include "ui/DataSourceBinding.h"

namespace kq {
namespace {

// The class is given as a function and not as its result, so the definition need not exist when
// this table is set up.
const DataSourceServices kDataControlServices = {&DataControlClassDefinition, &DataSourceAddBinding,
                                                 &DataSourceRemoveBinding, &DataSourceReloadBoundControls};

}  // namespace

// The table has static storage, so its address stays valid after this call.
void InstallDataSourceServices() { DataSourceInstall(&kDataControlServices); }

void DataSourceAddBinding(RuntimeObjectHeader* dataControl, RuntimeObjectHeader* bound, int32_t part) {
  if (!dataControl || !bound) return;
  DataControlObject* self = AsDataControl(dataControl);
  RuntimeLockObject(bound);
  // The node takes over the lock. Duplicates are not looked for: the same control and part added
  // twice need two removals.
  self->bindings = new DataControlBinding{bound, part, self->bindings};
}

void DataSourceRemoveBinding(RuntimeObjectHeader* dataControl, RuntimeObjectHeader* bound, int32_t part) {
  if (!dataControl) return;
  // Walks the links rather than the nodes, so the head and a middle node are unlinked in the same
  // way.
  for (DataControlBinding** link = &AsDataControl(dataControl)->bindings; *link; link = &(*link)->next) {
    DataControlBinding* binding = *link;
    // Both must match, as one control can be bound through several parts. The newest match goes
    // and older ones stay.
    if (binding->control != bound || binding->part != part) continue;
    *link = binding->next;
    RuntimeUnlockObject(binding->control);
    delete binding;
    return;
  }
}

void DataControlReleaseBindings(DataControlObject* dataControl) {
  // The head is read afresh on each round and unlinked before its control is released, so the list
  // stays whole if that release changes it.
  while (DataControlBinding* binding = dataControl->bindings) {
    dataControl->bindings = binding->next;
    RuntimeUnlockObject(binding->control);
    delete binding;
  }
}

void DataSourceReloadBoundControls(RuntimeObjectHeader* dataControl) {
  if (dataControl) DataControlLoadBoundControls(AsDataControl(dataControl));
}

}  // namespace kq
