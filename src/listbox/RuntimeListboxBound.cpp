// A list pane whose rows come from its owner's data provider: the text
// forms read the provider's row objects, and a bound cell draws with its
// column's defaults, there being no cell record to hold anything else.
#include <string>

#include "kernel/exceptions/ExceptionRaise.h"
#include "lang/EndOfLine.h"
#include "listbox/ListCellGeometry.h"
#include "listbox/RuntimeListbox.h"

namespace kq {
namespace {

// The row's fields, tab-joined for column -1; false when the column has no field.
bool AppendBoundRow(std::string& buffer, ListBoundRowReader& reader, int32_t column) {
  const int32_t fields = reader.FieldCount();
  if (column >= fields) return false;
  const int32_t first = column >= 0 ? column : 0;
  const int32_t last = column >= 0 ? column : fields - 1;
  for (int32_t field = first; field <= last; ++field) {
    if (field > first) buffer.push_back('\t');
    TULOstring text = reader.Field(field + 1);
    ListAppendUTF8(buffer, text);
    StringRelease(text);
  }
  return true;
}

}  // namespace

TULOstring RuntimeListbox::BoundRangeText(int32_t row, int32_t column, bool explicitRange) {
  if (explicitRange && (row < -1 || row >= mRowCount || column < -1 || column >= kListCellColumnLimit)) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  SimpleVector<int32_t> rows;
  if (!explicitRange) {
    CollectSelectedRows(rows);
    column = -1;
  } else if (row >= 0) {
    rows.Append(row);
  }
  const bool everyRow = explicitRange && row < 0;
  const int32_t count = everyRow ? mRowCount : static_cast<int32_t>(rows.Count());
  RuntimeObjectHeader* provider = AsListbox(mOwner)->boundData;
  RuntimeLockObject(provider);
  TULOstring endOfLine = RuntimeEndOfLine();
  ListBoundRowReader reader;
  std::string buffer;
  bool inside = true;
  for (int32_t i = 0; i < count && inside; ++i) {
    if (i > 0) ListAppendUTF8(buffer, endOfLine);
    reader.Fetch(provider, everyRow ? i : rows[static_cast<uint32_t>(i)]);
    inside = AppendBoundRow(buffer, reader, column);
  }
  reader.Drop();
  StringRelease(endOfLine);
  RuntimeUnlockObject(provider);
  if (!inside) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  return StringFromBytes(buffer.data(), static_cast<uint32_t>(buffer.size()), kEncodingUTF8);
}

void RuntimeListbox::DrawBoundCell(Graphics* graphics, const Rect& cell, int32_t row, int32_t column, bool selected,
                                   bool backgroundByApplication) {
  int32_t textStart = ListCellTextStart(cell.left, column, 0, mHierarchical != 0);
  if (mStore.EffectiveCellType(row, column) == TypeCheckbox) {
    DrawCellCheckbox(graphics, cell, textStart, CheckUnchecked);
    textStart += kListSlotWidth;
  }
  if (column < mDrawnRow.FieldCount()) {
    CellEntry scratch{};
    scratch.text = mDrawnRow.Field(column + 1);
    scratch.textRect = ListCellTextRect(cell, textStart, mStore.EffectiveAlignmentOffset(row, column));
    DrawCellText(graphics, cell, row, column, &scratch, textStart, selected, backgroundByApplication);
    StringRelease(scratch.text);
  }
  DrawCellBorders(graphics, cell, row, column);
}

}  // namespace kq
