// A list pane whose rows come from its owner's data provider: the text
// forms read the provider's row objects, and a bound cell draws with its
// column's defaults, there being no cell record to hold anything else.
#include <string>

#include "listbox/ListCellGeometry.h"
#include "listbox/RuntimeListbox.h"

namespace kq {

bool RuntimeListbox::AppendBoundRowText(std::string& buffer, ListBoundRowReader& reader, int32_t row,
                                        int32_t column) {
  // The provider's GetRow may unbind the list: it is held while it runs.
  RuntimeObjectHeader* provider = AsListbox(mOwner)->boundData;
  RuntimeLockObject(provider);
  reader.Fetch(provider, row);
  RuntimeUnlockObject(provider);
  const int32_t fields = reader.FieldCount();
  if (column >= fields) {
    reader.Drop();
    return false;
  }
  const int32_t first = column >= 0 ? column : 0;
  const int32_t last = column >= 0 ? column : fields - 1;
  for (int32_t field = first; field <= last; ++field) {
    if (field > first) buffer.push_back('\t');
    TULOstring text = reader.Field(field + 1);
    ListAppendUTF8(buffer, text);
    StringRelease(text);
  }
  reader.Drop();
  return true;
}

void RuntimeListbox::DrawBoundCell(Graphics* graphics, const Rect& cell, int32_t row, int32_t column, bool selected,
                                   bool backgroundByApplication) {
  const bool checkbox = mStore.EffectiveCellType(row, column) == TypeCheckbox;
  const ListCellSlots slots =
      ListCellSlotStarts(ListCellTextStart(cell.left, column, 0, mHierarchical != 0), checkbox, false);
  if (checkbox) DrawCellCheckbox(graphics, cell, slots.checkbox, CheckUnchecked);
  const int32_t textStart = slots.text;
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
