// The header bar: a chain of bevel buttons laid out over the column edges,
// the heading texts, header types, sort directions and pressed heading, and
// the clicks on headings.
#include "listbox/CommonListboxHeader.h"

#include <algorithm>
#include <string>

#include "graphics/Graphics.h"
#include "lang/Fields.h"
#include "listbox/CommonListbox.h"

namespace kq {
namespace {

// Header heights are measured once per text size, for all lists.
struct HeaderHeightCache {
  bool valid = false;
  int32_t size = 0;
  int32_t height = 0;
};
// A single slot: a different text size replaces the stored one, so lists of two sizes used in turn
// measure again.
HeaderHeightCache gHeaderHeight;

constexpr int32_t kHeaderTextPadding = 10;

TULOstring ColumnNumberText(int32_t column) { return StringFromLiteral(std::to_string(column).c_str()); }

// Values beyond 16 bits stop at the limit instead of wrapping, so 40000 becomes 32767.
int16_t ToCoordinate(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

// Takes over the caller's reference to the text, so a caller that keeps its own must pass a shared
// one.
void SetHeading(TULOstring* slot, TULOstring text) {
  StringRelease(*slot);
  *slot = text;
}

}  // namespace

// Counts the entries in front of this one, starting at -1: the left filler gives -1, and the third
// heading, with the filler and two headings before it, gives 2.
int32_t CommonListboxHeader::Column() const {
  int32_t position = -1;
  for (CommonListboxHeader* entry = mList->ListHeaderChain(); entry && entry != this; entry = entry->mNext) {
    ++position;
  }
  return position;
}

void CommonListboxHeader::PointerMoved(BevelButton*, int32_t x, int32_t y) { mList->ListHeaderTrackMouse(x, y); }

// Makes the headings act as one group: the others are released before this one is set. The list is
// told last, when the values and the sort direction are already in place.
void CommonListboxHeader::Action(BevelButton* button) {
  if (mFiller) return;
  mList->mWidthsValid = 0;
  for (CommonListboxHeader* entry = mList->ListHeaderChain(); entry; entry = entry->mNext) {
    if (entry == this || entry->mButton->GetValue() == 0) continue;
    entry->mButton->SetValue(0);
    entry->mButton->RedrawNow();
  }
  button->SetValue(1);
  const int32_t column = Column();
  // The button holds the current direction, and the list's record is brought into line with it
  // before HeadingPressed can read it.
  mList->mSortDirections[column] = button->SortDirection();
  button->RedrawNow();
  mList->HeadingPressed(column);
}

// Ends the hover of the other headings before this one is entered, so two headings do not stay lit
// together.
void CommonListboxHeader::PointerOver(BevelButton* button, int32_t, int32_t) {
  for (CommonListboxHeader* entry = mList->ListHeaderChain(); entry; entry = entry->mNext) {
    if (entry->mFiller || entry->mButton == button || !entry->mButton->IsHovered()) continue;
    entry->mButton->MouseExit();
    entry->mButton->mMouseInside = 0;
  }
  if (!button->IsHovered()) button->MouseEnter();
}

int32_t CommonListbox::ListHeaderHeight() {
  // The cast drops any fraction, so sizes 12 and 12.5 share one measurement.
  const int32_t size = static_cast<int32_t>(mTextSize);
  if (!gHeaderHeight.valid || gHeaderHeight.size != size) {
    Graphics* graphics = NewGraphics();
    graphics->SetTextSize(static_cast<float>(size));
    gHeaderHeight = HeaderHeightCache{true, size, graphics->TextHeight() + kHeaderTextPadding};
    GraphicsDelete(graphics);
  }
  return gHeaderHeight.height;
}

// Walks positions -1 to the column count, the two ends being fillers, so three columns take five
// entries. Existing entries are updated in place and missing ones appended. The edges are read
// from the column table, so ListComputeColumnPositions has to run first after a change of widths
// or scroll.
void CommonListbox::ListRebuildHeader() {
  // Returns before the last column's index is worked out, which would be -1 here.
  if (mColumnCount == 0) {
    mHeaderPresent = 0;
    return;
  }
  mHeaderPresent = 1;
  Rect r{};
  GetContentRect(&r);
  const int32_t h = ListHeaderHeight();
  // With a content top of 30, a height of 24 and a bottom inset of 2, the buttons run from 7 to
  // 30.
  const int32_t top = r.top - h + 1, bottom = r.top + 2 - mInsetBottom;
  const int32_t last = mColumnCount - 1;
  // Points at the link to fill or follow, so the first entry and later ones are handled alike.
  CommonListboxHeader** link = &mHeader;
  for (int32_t p = -1; p <= mColumnCount; ++p) {
    const bool filler = p == -1 || p == mColumnCount;
    int32_t left, right;
    TULOstring caption = nullptr;
    if (p == -1) {
      left = r.left;
      right = mColumns[0].left;
    } else if (p == mColumnCount) {
      // Starts one pixel before the last heading's right end, so no gap shows between them.
      left = mColumns[last].right - 2;
      right = r.right;
    } else {
      // Neighbouring buttons overlap by one pixel: if a column ends at 50, its button ends at 50
      // and the next starts at 49.
      left = mColumns[p].left - 1;
      right = mColumns[p].right - (p == last ? 1 : 0);
      caption = mHeadings[p];
    }
    // A column scrolled fully out of the content area ends up with both edges on the same side, a
    // button of no width. It keeps its entry, so positions in the chain still match column
    // numbers.
    left = std::clamp<int32_t>(left, r.left, r.right);
    right = std::clamp<int32_t>(right, r.left, r.right);
    Rect bounds{};
    SetRect(&bounds, ToCoordinate(left), ToCoordinate(top), ToCoordinate(right), ToCoordinate(bottom));
    CommonListboxHeader* entry = *link;
    if (entry) {
      entry->mFiller = filler;
      if (StringCompareNoCase(entry->mButton->Caption(), caption) != 0) entry->mButton->SetCaption(caption);
      entry->mButton->SetBounds(bounds, true);
    } else {
      entry = new CommonListboxHeader(this, filler);
      const TextStyle style{mFontName, 0, 0, 0, mTextUnit, mTextSize};
      entry->mButton = new BevelButton(entry, style, this, mPanelIndex, bounds, caption, 1);
      // A button may be created long after the pane, so it is given the pane's present enabled,
      // visible, panel and active states.
      entry->mButton->SetEnabled(mEnabled, true);
      entry->mButton->Show(mVisible);
      entry->mButton->SetPanelShown(mPanelShown);
      entry->mButton->mActive = mActive;
      *link = entry;
    }
    const int32_t column = filler ? -1 : p;
    // Fillers and headings whose type is not 0 are inactive.
    entry->mButton->SetActive(!filler && ListColumnHeaderType(column) == 0);
    if (!filler) entry->mButton->SetAlignment(mColumns[p].alignment, mColumns[p].alignmentOffset);
    link = &entry->mNext;
  }
  // Entries beyond the right filler remain when the column count has dropped. They are cut off the
  // chain first, then closed and deleted; going from five columns to two removes three.
  CommonListboxHeader* extra = *link;
  *link = nullptr;
  while (extra) {
    CommonListboxHeader* next = extra->mNext;
    extra->mButton->Close();
    delete extra;
    extra = next;
  }
  mLayoutPending = 1;
  mWidthsValid = 0;
}

void CommonListbox::ListDestroyHeaderButtons() {
  while (mHeader) {
    // The next entry is saved before the delete, and the loop leaves mHeader nil, so a second call
    // does nothing.
    CommonListboxHeader* next = mHeader->mNext;
    mHeader->mButton->Close();
    delete mHeader;
    mHeader = next;
  }
}

TULOstring CommonListbox::ListGetHeadingText(int32_t column) {
  if (column < -1 || column >= kListMaxColumns) return nullptr;
  // Shares the stored text, so the caller owns a reference and must release it.
  if (column >= 0) return StringShare(mHeadings[column]);
  TULOstring joined = nullptr;
  for (int32_t i = 0; i < mColumnCount; ++i) {
    if (StringLength(joined) != 0) StringAppendCString(&joined, "\t");
    StringAppend(&joined, mHeadings[i]);
  }
  return joined;
}

void CommonListbox::ListSetHeadingText(int32_t column, TULOstring text) {
  if (column < -1 || column >= kListMaxColumns) return;
  if (column >= 0) {
    // The new reference is taken before SetHeading releases the old one, so passing a column's
    // present heading works.
    SetHeading(&mHeadings[column], StringLength(text) == 0 ? ColumnNumberText(column) : StringShare(text));
  } else {
    const uint32_t length = StringLength(text);
    const uint8_t* bytes = StringBytes(&text);
    uint32_t end = 0;
    while (end < length && bytes[end] != '\r') ++end;
    TULOstring line = StringLeftBytes(text, static_cast<int32_t>(end));
    TULOstring tab = StringFromLiteral("\t");
    for (int32_t i = 0; i < mColumnCount; ++i) {
      TULOstring field = nullptr;
      // Fields count from 1 and columns from 0. With three columns, "Name" and "Size" separated by
      // a tab fill columns 0 and 1, and column 2 gets "2".
      StringNthFieldCore(&field, &line, &tab, i + 1);
      if (StringLength(field) == 0) {
        StringRelease(field);
        field = ColumnNumberText(i);
      }
      // The slot now owns the field, so it is not released here.
      SetHeading(&mHeadings[i], field);
    }
    StringRelease(tab);
    StringRelease(line);
  }
  if (mHeaderPresent) {
    // The edges come first because the rebuild places the buttons by them.
    ListComputeColumnPositions();
    ListRebuildHeader();
  }
}

void CommonListbox::ListSetHeaderType(int32_t column, int32_t type) {
  if (column < -1 || column >= kListMaxColumns) return;
  if (column == -1) {
    // Covers the columns in use; a single column beyond the count may also be set and keeps its
    // type until it is shown.
    for (int32_t i = 0; i < mColumnCount; ++i) mColumns[i].headerType = type;
  } else {
    mColumns[column].headerType = type;
  }
  if (mHeaderPresent) ListRebuildHeader();
}

namespace {

// The button of a column: the entry after the left filler counts as column 0.
BevelButton* ColumnButton(CommonListboxHeader* chain, int32_t column) {
  // Gives nil when there is no chain, or when the column lies past the last heading and the walk
  // ends on the filler or runs out.
  CommonListboxHeader* entry = chain ? chain->mNext : nullptr;
  for (int32_t i = 0; entry && i < column; ++i) entry = entry->mNext;
  return entry && !entry->mFiller ? entry->mButton : nullptr;
}

}  // namespace

void CommonListbox::ListSetColumnSortDirection(int32_t column, int32_t direction, bool force) {
  if (!force && mSortDirections[column] == direction) return;
  // Recorded even when the column has no button at present. The index is not checked here, so the
  // caller must keep it within 0 to 63.
  mSortDirections[column] = direction;
  BevelButton* button = ColumnButton(mHeader, column);
  if (!button) return;
  button->SetSortDirection(direction);
  if (button->GetValue() != 0) button->RedrawNow();
}

void CommonListbox::ListSetPressedHeading(int32_t column) {
  // When the column is already the pressed one, or there is no header, the buttons are left alone,
  // but HeadingPressed is still called below.
  if (column != mPressedHeading && mHeader) {
    int32_t position = -1;
    for (CommonListboxHeader* entry = mHeader; entry; entry = entry->mNext, ++position) {
      if (entry->mFiller) continue;
      if (position == column) {
        entry->mButton->SetValue(1);
        mSortDirections[column] = entry->mButton->SortDirection();
      } else if (entry->mButton->GetValue() != 0) {
        entry->mButton->SetValue(0);
      }
    }
  }
  // A column outside the used range, such as -1, can release the pressed headings above but does
  // not count as a press.
  if (column >= 0 && column < mColumnCount) HeadingPressed(column);
  mWidthsValid = 0;
}

}  // namespace kq
