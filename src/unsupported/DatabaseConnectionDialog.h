// The database connection dialog of the plug-in interface, in which a
// database plug-in asks the user for its connection fields. The run-time
// shows no such dialog on Linux: none is made, and showing one is cancelled.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

// Exported plug-in entries.
void* TULODBConnectionDialogCreate(TULOstring title);
void TULODBConnectionDialogAddField(void* dialog, TULOstring label, TULOstring defaultValue, bool masked);
int32_t TULODBConnectionDialogShow(void* dialog);
void TULODBConnectionDialogDelete(void* dialog);

}  // namespace kq
