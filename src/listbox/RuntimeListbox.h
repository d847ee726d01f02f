// The pane of an application's ListBox: the generic list layers (columns and
// header, scroll bars, rows and selection) joined to the row store, drawn by
// the run-time itself in the theme's colours, and firing the control's
// events. It is its own list provider and delegate and the host of its rows.
// Every event runs with the pane held; a pane closed by a handler ends what
// it was doing at once.
#pragma once

#include <cstdint>
#include <functional>

#include "graphics/TextStyle.h"
#include "listbox/ListBoundRowReader.h"
#include "listbox/ListDragReorder.h"
#include "listbox/ListRowHost.h"
#include "listbox/ListRowStore.h"
#include "listbox/ListboxObject.h"
#include "listbox/NuListbox.h"
#include "ui/DataSourceBinding.h"
#include "ui/TooltipImp.h"

namespace kq {

class ListCellEditor;

class RuntimeListbox final : public NuListbox,
                             public NuListboxDelegate,
                             public NuListboxProvider,
                             public ListRowHost {
 public:
  // The owner (a ListBox instance, held for the pane's life) may be nil: the
  // pane then fires nothing and keeps its settings itself. Without a style
  // the owner's text style, else the process default, is used. The pane's
  // GtkFixed goes into the window.
  RuntimeListbox(RuntimeObjectHeader* owner, SubPane* window, int32_t panelIndex, const Rect& bounds,
                 const TextStyle* style);
  ~RuntimeListbox() override;

  RuntimeObjectHeader* Owner() const { return mOwner; }
  ListRowStore& Store() { return mStore; }

  // Settings the accessors hand over once there is a pane.
  void SetHierarchical(bool hierarchical);
  void SetGridLines(int32_t horizontal, int32_t vertical);
  // The owner's column type of a column changed.
  void ColumnTypesChanged(int32_t column) { RedrawCells(-1, column); }
  // The font, size, face and unit of the rows and of every heading.
  void ApplyTextStyle(const TextStyle& style);
  // The column the rows are sorted by; -1 for none.
  int32_t SortedColumn() const { return mSortColumn; }
  void SortBySortedColumn() { SortByColumn(mSortColumn); }
  // True when the point (pane coordinates) is on a row; the column is the
  // column count right of the last column.
  bool ListboxCellFromPoint(int32_t x, int32_t y, int32_t* row, int32_t* column);
  // The cell's rectangle (window coordinates) whether or not it shows.
  Rect ListboxCellRect(int32_t row, int32_t column);
  Rect ListboxDisclosureRect(int32_t row);

  // What the Edit menu's items do.
  void SelectAllRows();
  // The selected rows' text on the clipboard; false with no row selected.
  bool CopySelectedRows();
  // Collapses the folder row, telling the application of the selection's
  // change once however many selected rows went with it.
  bool CollapseRow(int32_t row);

  // The events that the pane fires through the owner's handlers.
  void FireChange();
  void FireCellAction(int32_t row, int32_t column);
  bool FireHeaderPressed(int32_t column);

  // Cell editing. Starting ends a running edit first, keeping its text.
  void StartCellEdit(int32_t row, int32_t column, bool selectAll);
  // Nil until the list's first edit.
  ListCellEditor* CellEditor() const { return mCellEditor; }
  // Scrolls the row, and with a horizontal bar the column, into view.
  void ScrollCellIntoView(int32_t row, int32_t column);
  // The editor's place over the cell's text, within the rows' area.
  Rect CellEditorRect(int32_t row, int32_t column);
  // Selects only the row, scrolled into view, unless it already is the selection.
  void SelectOnlyRow(int32_t row);
  // Selects only the row without notifications or scrolling.
  void SelectRowQuietly(int32_t row);
  bool FireCellKeyDown(int32_t row, int32_t column, TULOstring key);
  void FireCellTextChange(int32_t row, int32_t column);
  void FireCellGotFocus(int32_t row, int32_t column);
  void FireCellLostFocus(int32_t row, int32_t column);

  // ListRowHost.
  bool IsClosing() override;
  bool IsBound() override { return mOwner && AsListbox(mOwner)->boundData; }
  int32_t BoundRowCount() override { return NuListboxRowCount(); }
  bool AppendBoundRowText(std::string& buffer, ListBoundRowReader& reader, int32_t row, int32_t column) override;
  bool IsHierarchical() override { return mHierarchical != 0; }
  void EndCellEdit() override;
  void EndPendingEdit() override { EndCellEdit(); }
  void EndCellEditForRemoval(int32_t index, int32_t count) override;
  bool EditedCell(int32_t* row, int32_t* column) override;
  TULOstring EditorText() override;
  void ListRowsInserted(int32_t index, int32_t count) override;
  void ListRowsRemoved(int32_t index, int32_t count) override;
  void SetListRowCount(int32_t count) override;
  void CollectSelectedRows(SimpleVector<int32_t>& rows) override;
  void ReplaceSelection(const int32_t* rows, int32_t count) override;
  int32_t FirstSelectedRowIn(int32_t index, int32_t count) override;
  int32_t ExpandingRow() override { return mExpandingRow; }
  void FireExpandRow(int32_t row) override;
  void FireCollapseRow(int32_t row) override;
  bool FireSortColumn(int32_t column) override;
  bool HasCompareRows() override;
  bool FireCompareRows(int32_t row1, int32_t row2, int32_t column, int32_t* result) override;
  int32_t ColumnCount() override { return ListColumnCount(); }
  void SetColumnCount(int32_t count) override;
  uint8_t ColumnDefaultCellType(int32_t column) override;
  int32_t ColumnAlignment(int32_t column) override { return ListColumnAlignment(column); }
  int32_t ColumnAlignmentOffset(int32_t column) override { return ListColumnAlignmentOffset(column); }
  int32_t ColumnSortDirection(int32_t column) override { return ListColumnSortDirection(column); }
  void SetSortedColumn(int32_t column) override;
  int16_t ListTextSize() override;
  int32_t GridLineStyle(bool horizontal) override { return horizontal ? mGridHorizontal : mGridVertical; }
  bool HasHeading() override { return mHeaderPresent != 0; }
  void SetHeadingTexts(TULOstring line) override { ListSetHeadingText(-1, line); }
  void RedrawCells(int32_t row, int32_t column) override;
  void RefreshList() override;

  // The column layer.
  void InvalidateRows(int32_t first, int32_t last) override;
  void InvalidateRow(int32_t row) override;
  void ColumnChanged(int32_t column) override;
  void RowsChanged(int32_t index) override;
  void ColumnResized(int32_t column) override;
  void SortByColumn(int32_t column) override;
  void HeadingPressed(int32_t column) override;
  int32_t TotalColumnsWidth() override;
  int32_t RowHeight(int32_t row) override;
  void DrawFocusRing(Graphics* graphics) override;

  // The pane.
  void Draw(Graphics* graphics) override;
  // Draws the rows that meet the exposed region (the drawable's coordinates),
  // or every row without one.
  void DrawExposed(Graphics* graphics, const GdkRegion* exposed);
  bool MouseDown(int32_t x, int32_t y, uint16_t modifiers) override;
  void MouseDrag(int32_t x, int32_t y) override;
  void MouseUp(int32_t x, int32_t y) override;
  void MouseMove(int32_t x, int32_t y) override;
  void MouseExit() override;
  bool KeyDown(uint32_t character, int32_t keyCode, uint16_t modifiers) override;
  bool KeyDownCode(uint32_t code, int32_t keyCode, uint16_t modifiers) override;
  void GotFocus() override;
  void LostFocus() override;
  void Activate() override;
  void Deactivate() override;
  void SetBounds(const Rect& rect, bool redraw) override;
  void EnableMenuItems() override;
  bool MenuItemAction(Menu* item) override;
  void Close() override;
  // Keeps the list's own parts (header buttons, scroll bars) with it.
  void Detach() override;
  // The combo box this list drops down for, when it answers, else the list.
  Pane* GetSelfPane() override;

  // A combo box whose drop-down this list is; nil when it goes.
  void SetComboBox(SubPane* combo) { mComboBox = combo; }
  // Whether the child is one of the list's own parts.
  bool IsOwnPart(SubPane* child);

  // The list layer's provider.
  void EraseArea(Graphics* graphics, const Rect& area) override;
  void DrawRow(Graphics* graphics, int32_t row, const Rect& rect, bool selected) override;
  void DrawRowOwnContext(int32_t row, const Rect& rect, bool selected) override;
  bool MouseDownOutsideRows(int32_t x, int32_t y, uint16_t modifiers) override;
  bool RowClicked(int32_t row, int32_t x, int32_t y, uint16_t modifiers) override;

  // The list layer's delegate.
  void DoubleClick(NuListbox* list) override;
  void SelectionChanging(NuListbox* list) override;
  void SelectionChanged(NuListbox* list) override;
  bool DragReorderRows(int32_t newPosition, int32_t parentRow) override;

  // Rows dragged out of the list or within it (RuntimeListboxDrag.cpp).
  Pane* FindDropTarget(int32_t x, int32_t y, DragItem* item) override;
  bool DragOver(int32_t x, int32_t y, DragItem* item) override;
  void DragExit(DragItem* item) override;
  void DropObject(int32_t x, int32_t y) override;
  // What the default reorder does: the rows (increasing) go to newPosition,
  // counted among the rows left, and become the selection.
  void MoveRowsTo(SimpleVector<int32_t>& rows, int32_t newPosition);
  void ContentScrolled(NuListbox* list, int32_t pixels) override;
  void ScrollHorizontallyTo(int32_t value) override;
  void SetHorizontalScroll(int32_t value) override;

  // The cell whose help tag the tip shows; false while it shows none.
  bool HelpTagCell(int32_t* row, int32_t* column) const;

  // Selection notification receivers (held while listed).
  void AddSelectionReceiver(RuntimeObjectHeader* receiver);
  void RemoveSelectionReceiver(RuntimeObjectHeader* receiver);

  // The list's binding, by its DataSource name, to a DataControl of its window.
  DataSourceBinding mBinding;

 private:
  void* Handler(ListboxEvent event) const { return mHandlers[event]; }
  void DrawRows(Graphics* graphics, const GdkRegion* exposed);
  void DrawBand(Graphics* graphics, int32_t row, Rect band, const Rect& content);
  void InvalidateRowBand(int32_t row);
  void DrawCell(Graphics* graphics, const Rect& cell, int32_t row, int32_t column, bool selected);
  void DrawEmptyCell(Graphics* graphics, const Rect& cell, int32_t row, int32_t column);
  void DrawCellText(Graphics* graphics, const Rect& cell, int32_t row, int32_t column, CellEntry* entry,
                    int32_t textStart, bool selected, bool backgroundByApplication);
  void DrawCellBorders(Graphics* graphics, const Rect& cell, int32_t row, int32_t column);
  // A bound row's cell: its column's defaults and the provider's field.
  void DrawBoundCell(Graphics* graphics, const Rect& cell, int32_t row, int32_t column, bool selected,
                     bool backgroundByApplication);
  void DrawRowBackground(Graphics* graphics, const Rect& rect, bool selected);
  void DrawCellCheckbox(Graphics* graphics, const Rect& row, int32_t textStart, int32_t checkState);
  void DrawDisclosure(Graphics* graphics, const Rect& row, int32_t depth, bool expanded);
  void DrawCellPicture(Graphics* graphics, const Rect& row, int32_t textStart, RuntimeObjectHeader* picture);
  // Runs the paint handler with a Graphics whose bounds are the cell's.
  bool FireCellPaint(Graphics* graphics, const Rect& cell, const std::function<int32_t(RuntimeObjectHeader*)>& call);
  void DrawFrame(Graphics* graphics);
  bool SelectionHasFocus() const;
  int32_t ColumnAtX(int32_t xInList, int32_t* xInColumn);
  bool ToggleDisclosure(int32_t row, int32_t x);
  void CollectSelectedEntries(SimpleVector<RowEntry*>& entries);
  // The row's band from column 0's left edge, window coordinates.
  Rect RowBand(int32_t row);
  int32_t CellLeft(int32_t column);
  bool CheckboxClicked(int32_t row, int32_t column, int32_t x, int32_t y);
  // A click on the selected row's editable cell, later than a double click, starts editing.
  bool EditableClicked(int32_t row, int32_t column);
  // While a cell is edited, a press on the editor is the editor's.
  bool EditorMouseDown(int32_t x, int32_t y, uint16_t modifiers);
  void NotifyReceivers(const char* method);
  void TrackHelpTag(int32_t x, int32_t y);
  void HideHelpTag();
  void CacheHandlers();
  bool StartRowDrag(int32_t row);
  void RunRowDrag(int32_t row);
  bool FireDragRow(DragItem* item, int32_t row);
  void TrackReorder(int32_t x, int32_t y);
  void AutoscrollReorder(int32_t y);
  int32_t ReorderGap(int32_t y);
  void DropReorderedRows();
  void DrawDropIndicator(Graphics* graphics);

  RuntimeObjectHeader* mOwner;
  ListRowStore mStore;
  // The provider's object of the bound row being drawn.
  ListBoundRowReader mDrawnRow;
  void* mHandlers[kListboxEventCount] = {};
  void* mKeyDownHandler = nullptr;
  ObjectListNode* mReceivers = nullptr;
  int32_t mExpandingRow = -1;
  uint8_t mHierarchical = 0;
  uint8_t mMouseDownHandled = 0;
  uint8_t mHeaderTracking = 0;
  int32_t mGridHorizontal = 0;
  int32_t mGridVertical = 0;
  int32_t mSortColumn = -1;
  int32_t mFocusRingRow = -1;  // the row whose focus rectangle was drawn last
  TooltipImp* mHelpTip;
  int32_t mHelpTagRow = -1;
  int32_t mHelpTagColumn = -1;
  ListReorderState mReorder;
  SubPane* mComboBox = nullptr;
  ListCellEditor* mCellEditor = nullptr;
};

}  // namespace kq
