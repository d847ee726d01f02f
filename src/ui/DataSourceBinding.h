// How data-aware controls meet the DataControl, the database navigator that
// owns the records they show. The database floor sits above the controls, so
// it hands its four calls in through DataSourceInstall; until it does, there
// is no DataControl class and every control stays unbound, silently.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

struct DataSourceServices {
  // Nil while no DataControl class exists.
  ObjectDefinition* (*dataControlClassDefinition)();
  void (*addBinding)(RuntimeObjectHeader* dataControl, RuntimeObjectHeader* bound, int32_t part);
  void (*removeBinding)(RuntimeObjectHeader* dataControl, RuntimeObjectHeader* bound, int32_t part);
  void (*reloadBoundControls)(RuntimeObjectHeader* dataControl);
};

// Replaces the services; nil restores the unbound defaults.
void DataSourceInstall(const DataSourceServices* services);

// Which part of its DataControl a control shows.
constexpr int32_t kBoundPartStaticText = 1;
constexpr int32_t kBoundPartListBox = 2;
constexpr int32_t kBoundPartComboBox = 3;
constexpr int32_t kBoundPartCheckBox = 4;

// A bound pane's side of the binding. The pane does not hold the DataControl:
// a DataControl going away calls DataSourceForget, which unbinds every pane
// bound to it.
struct DataSourceBinding {
  TULOstring sourceName;              // held
  RuntimeObjectHeader* dataControl;   // not held; nil while unbound
  RuntimeObjectHeader* owner;         // the bound control; not held
  int32_t part;
  DataSourceBinding* nextBound;       // the process's list of bound bindings
};

void DataSourceBindingInit(DataSourceBinding* binding, RuntimeObjectHeader* owner, int32_t part);
// Unbinds and releases the name.
void DataSourceBindingDestroy(DataSourceBinding* binding);
// Unbinds first, then binds to the first DataControl of the owner's window
// whose Name is the source name (any letter case), and lets it load its
// current record. Binding twice leaves one binding; a name that matches no
// DataControl, or an empty one, leaves the control unbound.
void DataSourceBindingBind(DataSourceBinding* binding);
void DataSourceBindingUnbind(DataSourceBinding* binding);
// Takes a new source name (a reference added) without binding.
void DataSourceBindingSetName(DataSourceBinding* binding, TULOstring name);

// Called by a DataControl's destructor: every pane bound to it lets go.
void DataSourceForget(RuntimeObjectHeader* dataControl);

}  // namespace kq
