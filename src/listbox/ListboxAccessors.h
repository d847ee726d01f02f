// The exported functions behind the ListBox class's properties and methods,
// and the few that compiled code links by name without a table naming them.
// Each takes the ListBox instance first; property accessors take the entry's
// parameter word second. While the list has no pane they work on the
// instance's fields; once it has one they forward to the pane. Index errors
// raise OutOfBoundsException and answer the neutral value.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Text style.
TULOstring listTextFontGetter(RuntimeObjectHeader* list, int32_t param);
void listTextFontSetter(RuntimeObjectHeader* list, int32_t param, TULOstring font);
float listTextSizeGetter(RuntimeObjectHeader* list, int32_t param);
void listTextSizeSetter(RuntimeObjectHeader* list, int32_t param, float size);
bool listBoldGetter(RuntimeObjectHeader* list, int32_t param);
void listBoldSetter(RuntimeObjectHeader* list, int32_t param, bool bold);
bool listItalicGetter(RuntimeObjectHeader* list, int32_t param);
void listItalicSetter(RuntimeObjectHeader* list, int32_t param, bool italic);
bool listUnderlineGetter(RuntimeObjectHeader* list, int32_t param);
void listUnderlineSetter(RuntimeObjectHeader* list, int32_t param, bool underline);
uint8_t ListTextUnitGetter(RuntimeObjectHeader* list, int32_t param);
void ListTextUnitSetter(RuntimeObjectHeader* list, int32_t param, uint8_t unit);

// Rows.
void RuntimeListEmpty(RuntimeObjectHeader* list);
void RuntimeListAddRow(RuntimeObjectHeader* list, TULOstring text);
void RuntimeListAddParent(RuntimeObjectHeader* list, TULOstring text);
void RuntimeListInsertRow(RuntimeObjectHeader* list, int32_t row, TULOstring text, int32_t indent);
void RuntimeListInsertParent(RuntimeObjectHeader* list, int32_t row, TULOstring text, int32_t indent);
void RuntimeRemoveRow(RuntimeObjectHeader* list, int32_t row);
int32_t listCountGetter(RuntimeObjectHeader* list, int32_t param);
int32_t listLastIndexGetter(RuntimeObjectHeader* list, int32_t param);
TULOstring RuntimeGetRow(RuntimeObjectHeader* list, int32_t row);
void RuntimeSetRow(RuntimeObjectHeader* list, int32_t row, TULOstring text);
TULOstring listTextGetter(RuntimeObjectHeader* list, int32_t param);
void listTextSetter(RuntimeObjectHeader* list, int32_t param, TULOstring text);
void RuntimeListInitialValueSetter(RuntimeObjectHeader* list, int32_t param, TULOstring text);
RuntimeObjectHeader* listGetRowPicture(RuntimeObjectHeader* list, int32_t row);
void listSetRowPicture(RuntimeObjectHeader* list, int32_t row, RuntimeObjectHeader* picture);
RuntimeObjectHeader* ListGetRowTag(RuntimeObjectHeader* list, int32_t row);
void ListSetRowTag(RuntimeObjectHeader* list, int32_t row, RuntimeObjectHeader* tag);
bool listGetExpanded(RuntimeObjectHeader* list, int32_t row);
void listSetExpanded(RuntimeObjectHeader* list, int32_t row, bool expanded);
int32_t ListGetRowHeight(RuntimeObjectHeader* list);
void RuntimeListResort(RuntimeObjectHeader* list);

// Cells. Rows run from 0 to ListCount - 1, cell columns from 0 to 255.
TULOstring listGetCell(RuntimeObjectHeader* list, int32_t row, int32_t column);
void listSetCell(RuntimeObjectHeader* list, int32_t row, int32_t column, TULOstring text);
bool listGetCellBold(RuntimeObjectHeader* list, int32_t row, int32_t column);
void listSetCellBold(RuntimeObjectHeader* list, int32_t row, int32_t column, bool bold);
bool listGetCellItalic(RuntimeObjectHeader* list, int32_t row, int32_t column);
void listSetCellItalic(RuntimeObjectHeader* list, int32_t row, int32_t column, bool italic);
bool listGetCellUnderline(RuntimeObjectHeader* list, int32_t row, int32_t column);
void listSetCellUnderline(RuntimeObjectHeader* list, int32_t row, int32_t column, bool underline);
void listInvalidateCell(RuntimeObjectHeader* list, int32_t row, int32_t column);
RuntimeObjectHeader* listGetCellTag(RuntimeObjectHeader* list, int32_t row, int32_t column);
void listSetCellTag(RuntimeObjectHeader* list, int32_t row, int32_t column, RuntimeObjectHeader* tag);
TULOstring ListGetCellHelpTag(RuntimeObjectHeader* list, int32_t row, int32_t column);
void ListSetCellHelpTag(RuntimeObjectHeader* list, int32_t row, int32_t column, TULOstring helpTag);
bool listCellCheckGetter(RuntimeObjectHeader* list, int32_t row, int32_t column);
void listCellCheckSetter(RuntimeObjectHeader* list, int32_t row, int32_t column, bool checked);
int32_t ListCellStateGetter(RuntimeObjectHeader* list, int32_t row, int32_t column);
void ListCellStateSetter(RuntimeObjectHeader* list, int32_t row, int32_t column, int32_t state);
int32_t listCellTypeGetter(RuntimeObjectHeader* list, int32_t row, int32_t column);
void listCellTypeSetter(RuntimeObjectHeader* list, int32_t row, int32_t column, int32_t type);
int32_t listCellAlignmentGetter(RuntimeObjectHeader* list, int32_t row, int32_t column);
void listCellAlignmentSetter(RuntimeObjectHeader* list, int32_t row, int32_t column, int32_t alignment);
int32_t listCellAlignmentOffsetGetter(RuntimeObjectHeader* list, int32_t row, int32_t column);
void listCellAlignmentOffsetSetter(RuntimeObjectHeader* list, int32_t row, int32_t column, int32_t offset);
// Editing: the pane edits the cell in place (columns 0 to ColumnCount, at
// most 63); the TextField object of the list's cell editor, nil while no cell is edited.
void listEditCell(RuntimeObjectHeader* list, int32_t row, int32_t column);
RuntimeObjectHeader* listActiveCellGetter(RuntimeObjectHeader* list, int32_t param);
// The debugger's cell: the row in the low 24 bits of the index, the column in the high 8.
TULOstring DebuggerCellTextGetter(RuntimeObjectHeader* list, int32_t encodedIndex);
RuntimeObjectHeader* DebuggerCellTagGetter(RuntimeObjectHeader* list, int32_t encodedIndex);
RuntimeObjectHeader* DebuggerRowTagGetter(RuntimeObjectHeader* list, int32_t encodedIndex);
// Columns 0 to ColumnCount; -1 without a pane or after the exception.
int32_t listGetCellBorderTop(RuntimeObjectHeader* list, int32_t row, int32_t column);
void listSetCellBorderTop(RuntimeObjectHeader* list, int32_t row, int32_t column, int32_t style);
int32_t listGetCellBorderLeft(RuntimeObjectHeader* list, int32_t row, int32_t column);
void listSetCellBorderLeft(RuntimeObjectHeader* list, int32_t row, int32_t column, int32_t style);
int32_t listGetCellBorderBottom(RuntimeObjectHeader* list, int32_t row, int32_t column);
void listSetCellBorderBottom(RuntimeObjectHeader* list, int32_t row, int32_t column, int32_t style);
int32_t listGetCellBorderRight(RuntimeObjectHeader* list, int32_t row, int32_t column);
void listSetCellBorderRight(RuntimeObjectHeader* list, int32_t row, int32_t column, int32_t style);

// Columns and the header.
int32_t listColumnCountGetter(RuntimeObjectHeader* list, int32_t param);
void listColumnCountSetter(RuntimeObjectHeader* list, int32_t param, int32_t count);
TULOstring listColumnWidthsGetter(RuntimeObjectHeader* list, int32_t param);
void listColumnWidthsSetter(RuntimeObjectHeader* list, int32_t param, TULOstring widths);
int32_t listColumnTypeGetter(RuntimeObjectHeader* list, int32_t column);
void listColumnTypeSetter(RuntimeObjectHeader* list, int32_t column, int32_t type);
int32_t listColumnAlignmentGetter(RuntimeObjectHeader* list, int32_t column);
void listColumnAlignmentSetter(RuntimeObjectHeader* list, int32_t column, int32_t alignment);
int32_t listColumnAlignmentOffsetGetter(RuntimeObjectHeader* list, int32_t column);
void listColumnAlignmentOffsetSetter(RuntimeObjectHeader* list, int32_t column, int32_t offset);
TULOstring listGetHeading(RuntimeObjectHeader* list, int32_t column);
void listSetHeading(RuntimeObjectHeader* list, int32_t column, TULOstring text);
int32_t listSortedColumnGetter(RuntimeObjectHeader* list, int32_t param);
void listSortedColumnSetter(RuntimeObjectHeader* list, int32_t param, int32_t column);
void listHeadingIndexSetter(RuntimeObjectHeader* list, int32_t param, int32_t column);
void listColumnPressHeader(RuntimeObjectHeader* list, int32_t column);
int32_t listColumnSortDirectionGetter(RuntimeObjectHeader* list, int32_t column);
void listColumnSortDirectionSetter(RuntimeObjectHeader* list, int32_t column, int32_t direction);
void listHasHeadingSetter(RuntimeObjectHeader* list, int32_t param, bool hasHeading);
int32_t listGetHeadingHeight(RuntimeObjectHeader* list);
int32_t ListGetHeaderHeight(RuntimeObjectHeader* list);
int32_t ListGetHeaderType(RuntimeObjectHeader* list, int32_t column);
void ListSetHeaderType(RuntimeObjectHeader* list, int32_t column, int32_t type);
// A new ListColumn of the column (-1: every column), nil without a pane; the
// setter applies the object's settings to the column or to every column.
RuntimeObjectHeader* listColumnGetter(RuntimeObjectHeader* list, int32_t column);
void listColumnSetter(RuntimeObjectHeader* list, int32_t column, RuntimeObjectHeader* object);

// Selection, scrolling and the list's settings.
int32_t listSelectionGetter(RuntimeObjectHeader* list, int32_t param);
void listSelectionSetter(RuntimeObjectHeader* list, int32_t param, int32_t row);
int32_t listSelCountGetter(RuntimeObjectHeader* list, int32_t param);
bool listGetSelected(RuntimeObjectHeader* list, int32_t row);
void listSetSelected(RuntimeObjectHeader* list, int32_t row, bool selected);
void listSelectionTypeSetter(RuntimeObjectHeader* list, int32_t param, int32_t type);
void listRequiresSelectionSetter(RuntimeObjectHeader* list, int32_t param, bool requires);
int32_t listScrollPositionGetter(RuntimeObjectHeader* list, int32_t param);
void listScrollPositionSetter(RuntimeObjectHeader* list, int32_t param, int32_t row);
int32_t listScrollPositionXGetter(RuntimeObjectHeader* list, int32_t param);
void listScrollPositionXSetter(RuntimeObjectHeader* list, int32_t param, int32_t pixels);
void listHScrollBarSetter(RuntimeObjectHeader* list, int32_t param, bool shown);
void listVScrollBarSetter(RuntimeObjectHeader* list, int32_t param, bool shown);
void listAutoHideScrollbarSetter(RuntimeObjectHeader* list, int32_t param, bool autoHide);
void listScrollbarWidthSetter(RuntimeObjectHeader* list, int32_t param, int32_t width);
void listScrollbarOffsetSetter(RuntimeObjectHeader* list, int32_t param, int32_t offset);
bool listboxUseFocusRingGetter(RuntimeObjectHeader* list, int32_t param);
void listboxUseFocusRingSetter(RuntimeObjectHeader* list, int32_t param, bool useFocusRing);
void listHierarchicalSetter(RuntimeObjectHeader* list, int32_t param, bool hierarchical);
void listEnableDragSetter(RuntimeObjectHeader* list, int32_t param, bool enable);
void ListEnableDragReorderSetter(RuntimeObjectHeader* list, int32_t param, bool enable);
void listHGridLinesSetter(RuntimeObjectHeader* list, int32_t param, int32_t style);
void listVGridLinesSetter(RuntimeObjectHeader* list, int32_t param, int32_t style);
void listDefaultRowHeightSetter(RuntimeObjectHeader* list, int32_t param, int32_t height);
void ListBorderSetter(RuntimeObjectHeader* list, int32_t param, bool border);
// The row or column under the point (relative to the list), else -1.
int32_t listRowFromXY(RuntimeObjectHeader* list, int32_t x, int32_t y);
int32_t listColFromXY(RuntimeObjectHeader* list, int32_t x, int32_t y);

// Data binding. The list-data notifications act only while the list is bound:
// a row inserted at 0 to ListCount, one removed at 0 to ListCount - 1.
TULOstring ListboxDataSourceGetter(RuntimeObjectHeader* list, int32_t param);
void ListboxDataSourceSetter(RuntimeObjectHeader* list, int32_t param, TULOstring source);
void ListboxDataFieldSetter(RuntimeObjectHeader* list, int32_t param, TULOstring field);
void listBind(RuntimeObjectHeader* list, RuntimeObjectHeader* provider);
// Lets go of the provider, telling it, without touching the rows.
void ListboxUnbindDataSource(RuntimeObjectHeader* list);
void listListDataInsertedRow(RuntimeObjectHeader* list, int32_t row);
void listListDataRemovedRow(RuntimeObjectHeader* list, int32_t row);
void listListDataReload(RuntimeObjectHeader* list);
void listAddLSNR(RuntimeObjectHeader* list, RuntimeObjectHeader* receiver);
void listRemoveLSNR(RuntimeObjectHeader* list, RuntimeObjectHeader* receiver);
RuntimeObjectHeader* listGetBoundPart(RuntimeObjectHeader* list, TULOstring name);

}  // namespace kq
