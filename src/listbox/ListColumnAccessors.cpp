// ListColumn objects: the Listbox's Column getter and setter, and the
// object's properties, which reach the list's columns while the list has
// its pane. Columns run from -1 (every column) to the column count, but
// never past the list's 64 column records. Column -1 names no one column, so
// its properties read the object's copies.
#include "listbox/ListColumnClass.h"
#include "listbox/ListboxAccess.h"
#include "listbox/ListboxAccessors.h"

namespace kq {
namespace {

// The pane's operations of one width setting; the selector is checked first.
TULOstring ReadExpression(RuntimeListbox* pane, int32_t selector, int32_t column) {
  switch (selector) {
    case kListColumnMinWidth:
      return pane->ListColumnMinWidthExpression(column);
    case kListColumnMaxWidth:
      return pane->ListColumnMaxWidthExpression(column);
    default:
      return pane->ListColumnWidthExpression(column);
  }
}

void WriteExpression(RuntimeListbox* pane, int32_t selector, int32_t column, TULOstring expression) {
  switch (selector) {
    case kListColumnMinWidth:
      pane->ListSetColumnMinWidthExpression(column, expression);
      break;
    case kListColumnMaxWidth:
      pane->ListSetColumnMaxWidthExpression(column, expression);
      break;
    default:
      pane->ListSetColumnWidthExpression(column, expression);
  }
}

int32_t ReadWidth(RuntimeListbox* pane, int32_t selector, int32_t column) {
  switch (selector) {
    case kListColumnMinWidth:
      return pane->ListColumnMinWidth(column);
    case kListColumnMaxWidth:
      return pane->ListColumnMaxWidth(column);
    default:
      return pane->ListColumnWidth(column);
  }
}

void WriteWidth(RuntimeListbox* pane, int32_t selector, int32_t column, int32_t pixels) {
  switch (selector) {
    case kListColumnMinWidth:
      pane->ListSetColumnMinWidthActual(column, pixels);
      break;
    case kListColumnMaxWidth:
      pane->ListSetColumnMaxWidthActual(column, pixels);
      break;
    default:
      pane->ListResizeColumn(column, pixels);
  }
}

bool IsSelector(int32_t selector) { return selector >= 0 && selector < kListColumnWidthSelectors; }

// The pane of the object's list, nil while the list has none.
RuntimeListbox* PaneOf(ListColumnObject* self) { return self->list ? ListboxPaneOf(self->list) : nullptr; }

// False, after raising, when the list has its pane and the column lies
// outside -1 .. the last column slot.
bool InRange(ListColumnObject* self) {
  return !PaneOf(self) || ListboxCheckRange(self->column, -1, ListboxLastColumnSlot(self->list));
}

// The pane when the object names one of its columns; nil for the copies.
RuntimeListbox* ReadablePane(ListColumnObject* self) {
  RuntimeListbox* pane = PaneOf(self);
  return pane && self->column >= 0 && self->column <= ListboxLastColumnSlot(self->list) ? pane : nullptr;
}

// The object's column, or every column for -1.
template <typename Apply>
void ForColumns(RuntimeListbox* pane, int32_t column, Apply apply) {
  if (column >= 0) {
    apply(column);
    return;
  }
  for (int32_t c = 0; c < pane->ListColumnCount(); ++c) apply(c);
}

// After a width changed: positions, the header and the rows at once.
void ShowNewWidths(RuntimeListbox* pane) {
  pane->ListComputeColumnPositions();
  if (pane->mHeaderPresent) pane->ListRebuildHeader();
  pane->RedrawNow();
}

void KeepExpression(ListColumnObject* self, int32_t selector, TULOstring expression) {
  StringAssign(&self->expressions[selector], &expression);
}

void SetExpressionCopy(ListColumnObject* self, int32_t selector, const char* text) {
  TULOstring expression = StringFromLiteral(text);
  KeepExpression(self, selector, expression);
  StringRelease(expression);
}

// The copies of one column of the pane.
void CopyColumn(ListColumnObject* self, RuntimeListbox* pane, int32_t column) {
  self->userResizable = pane->mColumns[column].resizable;
  for (int32_t selector = 0; selector < kListColumnWidthSelectors; ++selector) {
    TULOstring expression = ReadExpression(pane, selector, column);
    KeepExpression(self, selector, expression);
    StringRelease(expression);
    self->widths[selector] = ReadWidth(pane, selector, column);
  }
}

}  // namespace

void ListColumnSetEveryColumnCopies(ListColumnObject* self) {
  self->column = -1;
  self->userResizable = 0;
  SetExpressionCopy(self, kListColumnWidth, "0");
  SetExpressionCopy(self, kListColumnMinWidth, "0");
  SetExpressionCopy(self, kListColumnMaxWidth, "-1");
  self->widths[kListColumnWidth] = 0;
  self->widths[kListColumnMinWidth] = 0;
  self->widths[kListColumnMaxWidth] = -1;
}

// A column made by the application stands for every column until it is given one.
void RuntimeListColumnConstructor(RuntimeObjectHeader* self) { ListColumnSetEveryColumnCopies(AsListColumn(self)); }

void RuntimeListColumnDestructor(RuntimeObjectHeader* self) {
  ListColumnObject* column = AsListColumn(self);
  for (TULOstring& expression : column->expressions) {
    StringRelease(expression);
    expression = nullptr;
  }
  RuntimeUnlockObject(column->list);
  column->list = nullptr;
}

RuntimeObjectHeader* listColumnGetter(RuntimeObjectHeader* list, int32_t column) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane || !ListboxCheckRange(column, -1, ListboxLastColumnSlot(list))) return nullptr;
  RuntimeObjectHeader* object = ObjectDefinitionNewInstance(ListColumnClassDefinition());
  if (!object) return nullptr;
  ListColumnObject* self = AsListColumn(object);
  RuntimeLockObject(list);
  self->list = list;
  self->column = column;
  if (column >= 0) CopyColumn(self, pane, column);
  return object;
}

void listColumnSetter(RuntimeObjectHeader* list, int32_t column, RuntimeObjectHeader* object) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane || !ListboxCheckRange(column, -1, ListboxLastColumnSlot(list))) return;
  if (!object) return;
  ListColumnObject* self = AsListColumn(object);
  ForColumns(pane, column, [&](int32_t c) {
    pane->mColumns[c].resizable = self->userResizable;
    for (int32_t selector = 0; selector < kListColumnWidthSelectors; ++selector) {
      WriteExpression(pane, selector, c, self->expressions[selector]);
    }
    for (int32_t selector = 0; selector < kListColumnWidthSelectors; ++selector) {
      WriteWidth(pane, selector, c, self->widths[selector]);
    }
  });
}

bool listColUserResizableGetter(RuntimeObjectHeader* object, int32_t) {
  ListColumnObject* self = AsListColumn(object);
  if (RuntimeListbox* pane = ReadablePane(self)) return pane->mColumns[self->column].resizable != 0;
  InRange(self);
  return self->userResizable != 0;
}

void listColUserResizableSetter(RuntimeObjectHeader* object, int32_t, bool resizable) {
  ListColumnObject* self = AsListColumn(object);
  if (!InRange(self)) return;
  if (RuntimeListbox* pane = PaneOf(self)) {
    ForColumns(pane, self->column, [&](int32_t c) { pane->mColumns[c].resizable = resizable; });
  }
  self->userResizable = resizable;
}

TULOstring listColWidthExpressionGetter(RuntimeObjectHeader* object, int32_t selector) {
  ListColumnObject* self = AsListColumn(object);
  if (!IsSelector(selector)) return nullptr;
  if (RuntimeListbox* pane = ReadablePane(self)) return ReadExpression(pane, selector, self->column);
  return InRange(self) ? StringAddRef(&self->expressions[selector]) : nullptr;
}

void listColWidthExpressionSetter(RuntimeObjectHeader* object, int32_t selector, TULOstring expression) {
  ListColumnObject* self = AsListColumn(object);
  if (!IsSelector(selector)) return;
  if (!InRange(self)) return;
  if (RuntimeListbox* pane = PaneOf(self)) {
    ForColumns(pane, self->column, [&](int32_t c) { WriteExpression(pane, selector, c, expression); });
    if (selector == kListColumnWidth) ShowNewWidths(pane);
  }
  KeepExpression(self, selector, expression);
}

int32_t listColWidthActualGetter(RuntimeObjectHeader* object, int32_t selector) {
  ListColumnObject* self = AsListColumn(object);
  if (!IsSelector(selector)) return 0;
  if (RuntimeListbox* pane = ReadablePane(self)) return ReadWidth(pane, selector, self->column);
  return InRange(self) ? self->widths[selector] : 0;
}

void listColWidthActualSetter(RuntimeObjectHeader* object, int32_t selector, int32_t pixels) {
  ListColumnObject* self = AsListColumn(object);
  if (!IsSelector(selector)) return;
  if (!InRange(self)) return;
  if (RuntimeListbox* pane = PaneOf(self)) {
    ForColumns(pane, self->column, [&](int32_t c) { WriteWidth(pane, selector, c, pixels); });
    if (selector == kListColumnWidth) ShowNewWidths(pane);
  }
  self->widths[selector] = pixels;
}

}  // namespace kq
