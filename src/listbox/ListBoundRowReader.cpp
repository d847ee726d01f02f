/*
 * Reads an application's data provider one row at a time and hands out the row's fields as text.
 * Fetch lets go of the previous row, obtains the new one and settles its field count; Field then
 * answers from that row until the next Fetch or Drop.
 */
#include "listbox/ListBoundRowReader.h"

#include <algorithm>

#include "listbox/ListRowEntry.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {

int32_t ListProviderRowCount(RuntimeObjectHeader* provider) {
  if (!provider) return 0;
  auto count = reinterpret_cast<int32_t (*)(RuntimeObjectHeader*)>(
      DataBindingMethod(provider, ListDataProviderInterface(), "GetCount"));
  return count ? count(provider) : 0;
}

void ListBoundRowReader::Fetch(RuntimeObjectHeader* provider, int32_t row) {
  Drop();
  if (!provider) return;
  if (provider->classPtr != mProviderClass) {
    mProviderClass = provider->classPtr;
    mGetRow = reinterpret_cast<GetRowMethod>(DataBindingMethod(provider, ListDataProviderInterface(), "GetRow"));
  }
  if (!mGetRow) return;
  // The provider counts rows from 1, so row 0 is requested as 1.
  mRow = mGetRow(provider, row + 1);
  if (!mRow) return;
  if (mRow->classPtr != mRowClass) {
    mRowClass = mRow->classPtr;
    mFieldCount = reinterpret_cast<FieldCountMethod>(DataBindingMethod(mRow, TupleInterface(), "FieldCount"));
    mField = reinterpret_cast<FieldMethod>(DataBindingMethod(mRow, TupleInterface(), "getIndString"));
  }
  // A row object lacking either method has no fields to show.
  if (mFieldCount && mField) mFields = std::clamp(mFieldCount(mRow), 0, kListCellColumnLimit);
}

void ListBoundRowReader::Drop() {
  // The members are cleared before the unlock, so the reader never points at a row it no longer
  // holds.
  RuntimeObjectHeader* row = mRow;
  mRow = nullptr;
  mFields = 0;
  if (row) RuntimeUnlockObject(row);
}

TULOstring ListBoundRowReader::Field(int32_t index) {
  TULOstring text = mRow && index >= 1 && index <= mFields ? mField(mRow, index) : nullptr;
  return text ? text : StringFromLiteral("");
}

}  // namespace kq
