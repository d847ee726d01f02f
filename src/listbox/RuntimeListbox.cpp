// The list-box pane's construction, its settings, and what it does as the
// host of its rows: the list layer, the column layer and the owner's
// settings answer the row store.
#include "listbox/RuntimeListbox.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <iterator>

#include "graphics/Graphics.h"
#include "graphics/ShortCoordinate.h"
#include "kernel/objects/ObjectEvents.h"
#include "listbox/CommonListboxHeader.h"
#include "listbox/ListCellEditor.h"
#include "listbox/ListCellGeometry.h"
#include "listbox/ListboxAccessors.h"
#include "listbox/ListSelectionReplace.h"
#include "listbox/ListSort.h"
#include "ui/ControlClass.h"
#include "ui/GTKHelpers.h"
#include "ui/PaneChainHold.h"
#include "ui/SmallExportsClipboard.h"
#include "ui/SignalConnectGTK.h"

namespace kq {
namespace {

// Takes the owner, not the pane, because it runs while the base class's arguments are being
// evaluated, before mOwner is set. Without an owner the list has single selection.
bool MultipleSelection(RuntimeObjectHeader* owner) { return owner && AsListbox(owner)->selectionType != 0; }

gboolean ListExposed(GtkWidget*, GdkEventExpose* event, gpointer data) {
  // The pointer was stored as a Pane*, so it must be turned back through Pane*. With several base
  // classes a direct cast from gpointer could give a wrong address.
  auto* list = static_cast<RuntimeListbox*>(static_cast<Pane*>(data));
  if (list->mClosing || !list->IsVisible()) return FALSE;
  Graphics* graphics = list->NewGraphics();
  list->DrawExposed(graphics, event->region);
  GraphicsDelete(graphics);
  // FALSE lets GTK go on with its other expose handling, such as drawing the container's children.
  return FALSE;
}

}  // namespace

// The pane passes itself as delegate and provider before those bases are constructed, so the
// NuListbox constructor may store the pointers but must not call through them. The same holds for
// mStore, which receives its host here.
RuntimeListbox::RuntimeListbox(RuntimeObjectHeader* owner, SubPane* window, int32_t panelIndex, const Rect& bounds,
                               const TextStyle* style)
    : NuListbox(this, this, window, panelIndex, bounds, true, MultipleSelection(owner)),
      mOwner(owner),
      mStore(this),
      mHelpTip(NewTooltipImp(this)) {
  DataSourceBindingInit(&mBinding, owner, kBoundPartListBox);
  ApplyTextStyle(style ? *style : DefaultTextStyle());
  if (owner) {
    // Held until the last step of the destructor, so mOwner stays valid in every method between.
    RuntimeLockObject(owner);
    ListboxObject* object = AsListbox(owner);
    mGridHorizontal = object->gridLinesHorizontal;
    mGridVertical = object->gridLinesVertical;
    mHierarchical = object->hierarchical == 1;
    ListSetBorder(object->border != 0);
    CacheHandlers();
  }
  // Until the pane shows, its bounds give the content's width.
  ListRecalculateColumnWidths();
  mWidget = gtk_fixed_new();
  gtk_widget_add_events(mWidget, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  PanePutInWindow(this, true);
  SignalConnectBridged<&ListExposed>(mWidget, "expose-event", static_cast<Pane*>(this));
}

// The editor, the tip, the rows and the receivers go first, while the owner is still held;
// unlocking it comes last because it may end the owner's life.
RuntimeListbox::~RuntimeListbox() {
  DataSourceBindingDestroy(&mBinding);
  delete mCellEditor;
  delete mHelpTip;
  mStore.DestroyAllRows();
  ObjectListClear(&mReceivers);
  if (mOwner) RuntimeUnlockObject(mOwner);
}

// Looks up each event's handler once and keeps it, so that firing an event needs no search. It
// needs an owner; an event without a hook gets a null handler.
void RuntimeListbox::CacheHandlers() {
  for (int32_t event = 0; event < kListboxEventCount; ++event) {
    const ObjectHook* hook = ListboxEventHook(static_cast<ListboxEvent>(event));
    mHandlers[event] = hook ? ObjectEventHandler(mOwner, hook) : nullptr;
  }
  mKeyDownHandler = ControlEventHandler(mOwner, kControlKeyDown);
}

// No application handler runs for a closed list, even one still held.
void RuntimeListbox::Close() {
  // Cleared before anything else, since closing the editor or dropping the rows below could
  // otherwise fire an event.
  std::fill(std::begin(mHandlers), std::end(mHandlers), nullptr);
  mKeyDownHandler = nullptr;
  if (mCellEditor) mCellEditor->Close();
  if (mOwner) {
    ObjectListClear(&AsListbox(mOwner)->gotFocusReceivers);
    ObjectListClear(&AsListbox(mOwner)->lostFocusReceivers);
  }
  if (mOwner) ListboxUnbindDataSource(mOwner);
  mStore.DestroyAllRows();
  // Set directly and not through SetListRowCount, which would update the bar and refresh a list
  // that is closing.
  mRowCount = 0;
  ObjectListClear(&mReceivers);
  CommonListbox::Close();
}

void RuntimeListbox::SetHierarchical(bool hierarchical) {
  mHierarchical = hierarchical;
  // RowHeight takes the hierarchical setting into account, so a height remembered from before must
  // go before the refresh.
  ForgetRowHeight();
  RefreshList();
}

void RuntimeListbox::SetGridLines(int32_t horizontal, int32_t vertical) {
  mGridHorizontal = horizontal;
  mGridVertical = vertical;
  RefreshList();
}

void RuntimeListbox::ApplyTextStyle(const TextStyle& style) {
  // The new font name is retained before the old one is released. In the other order, applying the
  // style the list already has could free the string it is about to keep.
  TULOstring font = StringShare(style.fontName);
  StringRelease(mFontName);
  mFontName = font;
  mTextFace = TextStyleFlagsPack(&style);
  mTextUnit = style.unit;
  SetTextSize(style.size);
  for (CommonListboxHeader* entry = ListHeaderChain(); entry; entry = entry->mNext) {
    if (entry->mButton) entry->mButton->SetTextStyle(style);
  }
  ForgetRowHeight();
}

// An owner's default height of 0 or more wins, 0 included; a negative one, or no owner, means the
// height is worked out from the text. The owner is asked on every call, so a changed default needs
// no notice here.
int32_t RuntimeListbox::RowHeight(int32_t row) {
  const int32_t defaultHeight = mOwner ? AsListbox(mOwner)->defaultRowHeight : -1;
  if (defaultHeight >= 0) return defaultHeight;
  return ListRowHeight(-1, ScrollingListbox::RowHeight(row), mHierarchical != 0);
}

int32_t RuntimeListbox::TotalColumnsWidth() { return ScrollingListbox::TotalColumnsWidth(); }

int16_t RuntimeListbox::ListTextSize() { return static_cast<int16_t>(mTextSize); }

// The column is used as an index without a check, so the caller must pass one that columnTypes
// has.
uint8_t RuntimeListbox::ColumnDefaultCellType(int32_t column) {
  return mOwner ? AsListbox(mOwner)->columnTypes[column] : static_cast<uint8_t>(TypeDefault);
}

void RuntimeListbox::SetColumnCount(int32_t count) {
  ListSetColumnCount(count);
  ListRecalculateColumnWidths();
  RefreshList();
}

void RuntimeListbox::SetSortedColumn(int32_t column) { mSortColumn = column; }

void RuntimeListbox::ListRowsInserted(int32_t index, int32_t count) { NuListboxInsertRows(index, count); }

void RuntimeListbox::ListRowsRemoved(int32_t index, int32_t count) {
  // The edit ends before the rows go, while the row numbers it uses still match the list.
  EndCellEditForRemoval(index, count);
  NuListboxRemoveRows(index, count);
}

// Sets the count without inserting or removing rows, so the selection ranges are not shifted; an
// unchanged count causes no refresh.
void RuntimeListbox::SetListRowCount(int32_t count) {
  if (count == mRowCount) return;
  mRowCount = count;
  RowsChanged(0);
}

// Writes out each range row by row: a range of 2 rows from 8 and one of 3 rows from 1 give 8, 9,
// 1, 2, 3, which the sort turns into 1, 2, 3, 8, 9.
void RuntimeListbox::CollectSelectedRows(SimpleVector<int32_t>& rows) {
  for (NuListboxSelectionRange* range = mRanges; range; range = range->next) {
    for (int32_t i = 0; i < range->count; ++i) rows.Append(range->first + i);
  }
  // Ranges are kept unmerged and in no particular order.
  std::sort(rows.mBuf, rows.mBuf + rows.Count());
}

void RuntimeListbox::ReplaceSelection(const int32_t* rows, int32_t count) {
  ListReplaceSelection(this, rows, count);
  RefreshList();
}

// Returns the lowest selected row among the count rows from index, or -1. For index 4 and count 3,
// the ranges 5 to 9 and 2 to 4 offer rows 5 and 4, and the result is 4.
int32_t RuntimeListbox::FirstSelectedRowIn(int32_t index, int32_t count) {
  int32_t first = -1;
  for (NuListboxSelectionRange* range = mRanges; range; range = range->next) {
    // Skips ranges that end before index or start after the span. The search goes on after a match
    // because a later range may hold a lower row.
    if (range->first >= index + count || index >= range->first + range->count) continue;
    const int32_t row = std::max(range->first, index);
    if (first < 0 || row < first) first = row;
  }
  return first;
}

// The application's redraw requests, for a row too, refresh the whole list.
void RuntimeListbox::RedrawCells(int32_t, int32_t) { RefreshList(); }

void RuntimeListbox::RefreshList() {
  if (IsVisible()) Refresh(false);
}

void RuntimeListbox::InvalidateRows(int32_t, int32_t) { RefreshList(); }

// A row whose selection changed: only its band is drawn again, and the row
// that shows the focus rectangle, which may be moving away.
void RuntimeListbox::InvalidateRow(int32_t row) {
  if (!IsVisible()) return;
  InvalidateRowBand(row);
  // The ring's row may be -1 when none was drawn yet; InvalidateRowBand ignores negative rows.
  if (mFocusRingRow != row) InvalidateRowBand(mFocusRingRow);
}

void RuntimeListbox::InvalidateRowBand(int32_t row) {
  if (row < 0) return;
  Rect content{};
  GetContentRect(&content);
  Rect band = RowBand(row);
  // RowBand starts at column 0, whose left edge moves with the horizontal scroll, while the redraw
  // has to start at the content's edge.
  band.left = content.left;
  Rect visible{};
  // A row scrolled out of view has no overlap with the content, so nothing is invalidated for it.
  if (SectRect(&band, &content, &visible)) PaneInvalidateRect(this, visible);
}

void RuntimeListbox::ColumnChanged(int32_t) { RefreshList(); }

void RuntimeListbox::RowsChanged(int32_t) {
  // The bar follows the new row count before the refresh, as it may change which row is at the
  // top.
  UpdateVerticalScrollBar();
  RefreshList();
}

void RuntimeListbox::ColumnResized(int32_t) {
  UpdateHorizontalScrollBar();
  RefreshList();
}

bool RuntimeListbox::IsClosing() { return PaneChainClosing(this); }

// The sort fires SortColumn and CompareRows, and reselecting fires Change:
// any of them may close the window.
void RuntimeListbox::SortByColumn(int32_t column) {
  // The hold lasts until the method returns, so the pane and its mStore outlive a close in the
  // middle of the sort.
  PaneChainHold hold(this);
  if (!hold.Closing() && !IsClosing()) ListboxSortByColumn(mStore, column);
}

void RuntimeListbox::HeadingPressed(int32_t column) {
  // A true result from the event cancels the sort. IsClosing is asked after the event because the
  // handler itself may have closed the list.
  if (FireHeaderPressed(column) || IsClosing()) return;
  SortByColumn(column);
}

void RuntimeListbox::SetBounds(const Rect& rect, bool redraw) {
  NuListbox::SetBounds(rect, redraw);
  RefreshList();
}

// Places the row by its distance from the top row, with one height for every row, so a row out of
// view still gets a band, outside the content.
Rect RuntimeListbox::RowBand(int32_t row) {
  Rect content{};
  GetContentRect(&content);
  Rect band = ListRowRect(content, row, mTopRow, RowHeight(-1));
  band.left = ShortCoordinate(CellLeft(0));
  return band;
}

// With the content at 10, a scroll of 30 and widths of 50 and 80, column 2 starts at 10 - 30 + 50
// + 80 = 110. The sum can leave the 16-bit range of a Rect, so callers pass it through
// ShortCoordinate.
int32_t RuntimeListbox::CellLeft(int32_t column) {
  Rect content{};
  GetContentRect(&content);
  int32_t left = content.left - mHorizontalScroll;
  for (int32_t i = 0; i < column && i < kListMaxColumns; ++i) left += mColumns[i].width;
  return left;
}

Rect RuntimeListbox::ListboxCellRect(int32_t row, int32_t column) {
  Rect cell = RowBand(row);
  const int32_t left = CellLeft(column);
  cell.left = ShortCoordinate(left);
  // Added in 64 bits before being narrowed; a column past the last possible one gets width 0 and
  // so an empty cell.
  cell.right = ShortCoordinate(int64_t{left} + (column < kListMaxColumns ? mColumns[column].width : 0));
  return cell;
}

Rect RuntimeListbox::ListboxDisclosureRect(int32_t row) {
  return kq::ListDisclosureRect(RowBand(row), mStore.RowDepth(row));
}

void RuntimeListbox::SelectAllRows() {
  if (mMultipleSelection) NuListboxSelectAll();
  RefreshList();
}

bool RuntimeListbox::CopySelectedRows() {
  // Leaves the clipboard as it was when no row is selected.
  if (NuListboxFirstSelectedRow() < 0) return false;
  TULOstring text = mStore.CellRangeText(-1, -1, false);
  ClipboardSetTextNormalised(text, false);
  // The text belongs to this method once CellRangeText returns it, and is released after the
  // clipboard call.
  StringRelease(text);
  return true;
}

void RuntimeListbox::AddSelectionReceiver(RuntimeObjectHeader* receiver) {
  if (receiver) ObjectListAdd(&mReceivers, receiver);
}

void RuntimeListbox::RemoveSelectionReceiver(RuntimeObjectHeader* receiver) {
  ObjectListRemove(&mReceivers, receiver);
}

}  // namespace kq
