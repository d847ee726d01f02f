// Copying between the DataControl's current row and the controls bound to
// it: loading, the changed test, saving, inserting and clearing.
#pragma once

#include "database/DataControlPane.h"

namespace kq {

void DataControlLoadBoundControls(DataControlObject* dataControl);
// Whether some bound control shows other than its field of the current row.
bool DataControlRecordChanged(DataControlObject* dataControl);
// Writes the bound controls' values back into the current row.
DataControlSave DataControlSaveRecord(DataControlObject* dataControl);
// Inserts a row built from the bound controls' values into TableName.
void DataControlInsertRecord(DataControlObject* dataControl);
void DataControlClearBound(DataControlObject* dataControl);

// Whether a field text checks a check box: "true" or "t" in any letter
// case, or a non-zero integer.
bool DataControlTextChecks(TULOstring text);

}  // namespace kq
