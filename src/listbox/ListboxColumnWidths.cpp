// ColumnWidths: the width expressions of every column as one text, separated
// by commas. Until the pane exists the text waits in the instance.
#include "kernel/exceptions/RuntimeAssert.h"
#include "listbox/ListboxAccess.h"
#include "listbox/ListboxAccessors.h"

namespace kq {
namespace {

// The next expression of the text from *position on: the next piece between
// commas, trimmed; a blank piece names no column. Nil when none is left.
TULOstring NextWidthExpression(TULOstring text, int32_t* position) {
  const int32_t length = static_cast<int32_t>(StringLength(text));
  const uint8_t* bytes = StringBytes(&text);
  while (*position < length) {
    int32_t end = *position;
    while (end < length && bytes[end] != ',') ++end;
    TULOstring piece = StringMid(text, *position, end - *position);
    TULOstring expression = StringTrim(piece);
    StringRelease(piece);
    *position = end + 1;
    if (StringLength(expression) != 0) return expression;
    StringRelease(expression);
  }
  return nullptr;
}

}  // namespace

TULOstring listColumnWidthsGetter(RuntimeObjectHeader* list, int32_t) {
  if (!list) {
    ReportFailure(kListboxAccessorsSource, 873, "list");
    return nullptr;
  }
  ListboxObject* self = AsListbox(list);
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return StringShare(self->columnWidths);
  TULOstring joined = nullptr;
  const int32_t count = pane->ListColumnCount();
  for (int32_t column = 0; column < count; ++column) {
    if (column > 0) StringAppendCString(&joined, ", ");
    TULOstring expression = pane->ListColumnWidthExpression(column);
    StringAppend(&joined, expression);
    StringRelease(expression);
  }
  StringRelease(self->columnWidths);
  self->columnWidths = joined;
  return StringShare(joined);
}

// Columns that the text does not reach share what is left.
void listColumnWidthsSetter(RuntimeObjectHeader* list, int32_t, TULOstring widths) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) {
    StringAssign(&AsListbox(list)->columnWidths, &widths);
    return;
  }
  int32_t position = 0;
  const int32_t count = pane->ListColumnCount();
  for (int32_t column = 0; column < count; ++column) {
    TULOstring expression = NextWidthExpression(widths, &position);
    if (!expression) expression = StringFromLiteral("1*");
    pane->ListSetColumnWidthExpression(column, expression);
    StringRelease(expression);
  }
  pane->ListRecalculateColumnWidths();
  pane->RedrawCells(-1, -1);
}

}  // namespace kq
