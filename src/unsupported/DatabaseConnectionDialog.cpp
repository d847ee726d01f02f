/*
 * Create returns null, the other calls ignore that handle, and Show answers 0 for cancelled.
 */
#include "unsupported/DatabaseConnectionDialog.h"

namespace kq {

void* TULODBConnectionDialogCreate(TULOstring) { return nullptr; }

void TULODBConnectionDialogAddField(void*, TULOstring, TULOstring, bool) {}

int32_t TULODBConnectionDialogShow(void*) { return 0; }

void TULODBConnectionDialogDelete(void*) {}

}  // namespace kq
