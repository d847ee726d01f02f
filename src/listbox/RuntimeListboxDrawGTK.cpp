// How a list-box pane draws itself: rows and cells in white or the theme's
// selection colour, the text's first line, check boxes and disclosure
// triangles painted by the theme, pictures, cell borders in black, the
// focus rectangle and the frame. The application may paint a cell's
// background and text itself.
#include <gtk/gtk.h>

#include <algorithm>
#include <clocale>
#include <cstring>

#include "graphics/GraphicsGDKCoordinates.h"
#include "graphics/GraphicsObject.h"
#include "graphics/GraphicsState.h"
#include "graphics/Picture.h"
#include "graphics/ShortCoordinate.h"
#include "kernel/strings/Unicode.h"
#include "listbox/ListCellEditor.h"
#include "listbox/ListCellGeometry.h"
#include "listbox/RuntimeListbox.h"

namespace kq {
namespace {

using CellBackgroundHandler = int32_t (*)(RuntimeObjectHeader*, RuntimeObjectHeader*, int32_t, int32_t);
using CellTextHandler = int32_t (*)(RuntimeObjectHeader*, RuntimeObjectHeader*, int32_t, int32_t, int32_t, int32_t);

// Values handed to SetStdPattern. PatternOf gives 0 for a solid line, and 0 is also what
// DrawCellBorders sets to end a pattern.
constexpr int32_t kGreyPattern = 1;
constexpr int32_t kRowStripes = 2;
constexpr int32_t kColumnStripes = 3;

RGBColor ColorOf(const GdkColor& color) { return RGBColor{color.red, color.green, color.blue}; }

Rect Intersection(const Rect& a, const Rect& b) {
  Rect out{};
  SectRect(&a, &b, &out);
  return out;
}

bool IsEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// An exposed region is in the drawable's coordinates, so the rectangle is converted before the
// test. A partial overlap counts as a meeting.
bool Meets(Graphics* graphics, const Rect& r, const GdkRegion* region) {
  const DeviceRect device = GraphicsRectToDrawable(graphics, r, false);
  const GdkRectangle area{device.left, device.top, device.Width(), device.Height()};
  return gdk_region_rect_in(region, &area) != GDK_OVERLAP_RECTANGLE_OUT;
}

// The theme draws a tree view's expander only for a tree view.
GtkWidget* HiddenTreeView() {
  // Made at the first call and kept for the life of the process. Sinking the floating reference
  // makes this static its owner, as no container adopts it.
  static GtkWidget* const tree = [] {
    GtkWidget* made = gtk_tree_view_new();
    g_object_ref_sink(made);
    return made;
  }();
  return tree;
}

GdkDrawable* DrawableOf(Graphics* graphics) {
  return reinterpret_cast<GdkDrawable*>(graphics->GetHandle(kHandleDrawable));
}

// The theme paints straight into the drawable: below a menu bar the window's
// content starts lower down.
GdkRectangle DeviceArea(Graphics* graphics, const Rect& r) {
  // Rect holds edges and GDK wants an origin with a size, so the converted edges become a width
  // and height here.
  const DeviceRect device = GraphicsRectToDrawable(graphics, r, false);
  return GdkRectangle{device.left, device.top, device.Width(), device.Height()};
}

// No character takes more than four bytes, and none a cell shows is narrower
// than a quarter pixel: bytes past this many a pixel of the cell cannot show,
// so a long line is neither measured nor laid out whole.
constexpr uint32_t kMostBytesPerPixel = 16;

// The text of the first line, cut where it could no longer show in the width;
// a new reference.
TULOstring FirstLine(TULOstring text, int32_t width) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(StringCStringConst(&text));
  const uint32_t length = StringLength(text);
  // A cell 100 pixels wide allows (100 + 1) * 16 = 1616 bytes. A negative width counts as 0 and
  // still leaves 16.
  const uint32_t room = (static_cast<uint32_t>(std::max(width, 0)) + 1) * kMostBytesPerPixel;
  uint32_t first = ListFirstLineLength(bytes, std::min(length, room));
  // A result equal to the limit may mean the limit stopped the scan in the middle of a character,
  // so a UTF-8 text is cut again at a place that suits its encoding.
  if (first == room && StringEncoding(text) == kEncodingUTF8) first = UTF8CutLength(bytes, length, room);
  // Nothing was cut: the text is shared and not copied. On both paths the caller owes one
  // StringRelease.
  if (first == length) return StringShare(text);
  return StringFromBytes(bytes, first, StringEncoding(text));
}

// The width of the text before the monetary decimal point; -1 without one.
int32_t DecimalWidth(Graphics* graphics, TULOstring text) {
  const lconv* conventions = std::localeconv();
  // The "C" locale has an empty monetary point, which would match at once at offset 0; a full stop
  // stands in for it.
  const char* point = conventions && conventions->mon_decimal_point && *conventions->mon_decimal_point
                          ? conventions->mon_decimal_point
                          : ".";
  const char* bytes = StringCStringConst(&text);
  const uint32_t length = StringLength(text);
  const size_t pointLength = std::strlen(point);
  // The sum stays on the left because the lengths are unsigned: length - pointLength would wrap
  // for a text shorter than the point. The first match decides, so "12.50" gives the width of
  // "12".
  for (uint32_t i = 0; i + pointLength <= length; ++i) {
    if (std::memcmp(bytes + i, point, pointLength) != 0) continue;
    TULOstring before = StringFromBytes(bytes, i, StringEncoding(text));
    const int32_t width = static_cast<int32_t>(graphics->StringWidth(before));
    StringRelease(before);
    return width;
  }
  return -1;
}

// A double line is one rectangle filled with stripes that run along it: rows for a horizontal
// side, columns for a vertical one. Styles not named here are solid.
int32_t PatternOf(int32_t style, bool horizontal) {
  if (style == BorderThinDotted) return kGreyPattern;
  if (style == BorderDoubleThinSolid) return horizontal ? kRowStripes : kColumnStripes;
  return 0;
}

}  // namespace

// A null region means that no row is skipped.
void RuntimeListbox::Draw(Graphics* graphics) { DrawExposed(graphics, nullptr); }

// Paints from back to front: the rows, then the drop indicator, the focus ring and the frame,
// which would be covered if drawn earlier. The text settings made here are the list's own, and
// DrawCellText returns to this size and face after a cell that changed them.
void RuntimeListbox::DrawExposed(Graphics* graphics, const GdkRegion* exposed) {
  if (!IsVisible()) return;
  // Cleared after the visibility test, so a redraw asked for while the pane is hidden stays
  // pending.
  mFullRedrawPending = 0;
  graphics->SetTextFont(mFontName);
  graphics->SetTextSize(mTextSize);
  graphics->SetTextUnit(mTextUnit);
  graphics->SetTextFace(mTextFace);
  DrawRows(graphics, exposed);
  if (mReorder.item && mReorder.position >= 0) DrawDropIndicator(graphics);
  if (mHasFocus && mDrawFocusRing) DrawFocusRing(graphics);
  if (mHasBorder) DrawFrame(graphics);
}

// Goes down band by band from the top row to the bottom of the content, past the last row too,
// where DrawBand paints empty cells.
void RuntimeListbox::DrawRows(Graphics* graphics, const GdkRegion* exposed) {
  Rect content{};
  GetContentRect(&content);
  if (IsEmpty(content)) return;
  // DrawBand narrows the clip to its own row, so the clip found here is saved and put back after
  // the loop.
  GraphicsClipSaver clip;
  GraphicsClipSaverInit(&clip, graphics);
  EraseArea(graphics, content);
  const int32_t height = std::max(RowHeight(-1), 1);
  int32_t row = std::max(mTopRow, 0);
  for (Rect band = RowBand(row); band.top < content.bottom; band = RowBand(++row)) {
    if (!exposed || Meets(graphics, band, exposed)) DrawBand(graphics, row, band, content);
    // A band lower than a full row is the last. As height is at least 1, an empty band also ends
    // the loop, even if its top no longer advances.
    if (band.bottom - band.top < height) break;
  }
  GraphicsClipSaverRestore(&clip);
}

// A row, or the cells of an empty row below the last, in the band across the content.
void RuntimeListbox::DrawBand(Graphics* graphics, int32_t row, Rect band, const Rect& content) {
  graphics->SetClipRect(Intersection(band, content));
  band.right = content.right;
  if (row < mRowCount) {
    DrawRow(graphics, row, band, NuListboxIsRowSelected(row));
    return;
  }
  // Runs one past the last column: with 3 columns the indexes are 0 to 3, and DrawRow also treats
  // index 3 as an empty cell. The second test keeps the index below the column limit.
  for (int32_t column = 0; column <= mColumnCount && column < kListMaxColumns; ++column) {
    const Rect cell = ListboxCellRect(row, column);
    if (cell.right > cell.left && cell.right > content.left && cell.left < content.right) {
      DrawEmptyCell(graphics, cell, row, column);
    }
  }
}

void RuntimeListbox::EraseArea(Graphics* graphics, const Rect& area) {
  graphics->SetForeColor(kWhiteColor);
  graphics->PaintRect(area);
}

// For a row painted outside a full draw: the Graphics is made for this row and deleted after it,
// so its settings reach no later drawing.
void RuntimeListbox::DrawRowOwnContext(int32_t row, const Rect& rect, bool selected) {
  Graphics* graphics = NewGraphics();
  DrawRow(graphics, row, rect, selected);
  GraphicsDelete(graphics);
}

// Paints the strip right of the columns first, then the cells from left to right. The cells take
// their sides from the column and their top and bottom from rect.
void RuntimeListbox::DrawRow(Graphics* graphics, int32_t row, const Rect& rect, bool selected) {
  Rect content{};
  GetContentRect(&content);
  // A bound row is fetched once, and DrawBoundCell then reads the fields of its cells from
  // mDrawnRow.
  if (IsBound()) mDrawnRow.Fetch(AsListbox(mOwner)->boundData, row);
  Rect rest = rect;
  // If the columns end at 150 in a row from 10 to 200, the strip is 150 to 200. Columns scrolled
  // so far that they end left of the row are held to the row's left edge.
  rest.left = ShortCoordinate(std::max<int32_t>(CellLeft(mColumnCount), rect.left));
  if (rest.left < rest.right) DrawRowBackground(graphics, rest, selected);
  for (int32_t column = 0; column <= mColumnCount && column < kListMaxColumns; ++column) {
    if (mColumns[column].width <= 0) continue;
    Rect cell = ListboxCellRect(row, column);
    cell.top = rect.top;
    cell.bottom = rect.bottom;
    // Cells scrolled out of view sideways are skipped whole, so the application gets no paint
    // events for them.
    if (cell.right <= content.left || cell.left >= content.right) continue;
    if (column == mColumnCount) {
      DrawEmptyCell(graphics, cell, row, column);
    } else {
      DrawCell(graphics, cell, row, column, selected);
    }
  }
  // Must follow the last cell, because DrawBoundCell takes its text from the fetched row.
  mDrawnRow.Drop();
}

bool RuntimeListbox::SelectionHasFocus() const { return mEnabled && mHasFocus; }

// White unless the row is selected and the widget has a style. DrawCellText chooses its colour by
// the same SelectionHasFocus state, and the two must agree for selected text to stand out from its
// background.
void RuntimeListbox::DrawRowBackground(Graphics* graphics, const Rect& rect, bool selected) {
  if (!selected || !mWidget || !mWidget->style) {
    graphics->SetForeColor(kWhiteColor);
  } else {
    GtkStyle* style = mWidget->style;
    graphics->SetForeColor(ColorOf(style->bg[SelectionHasFocus() ? GTK_STATE_SELECTED : GTK_STATE_INSENSITIVE]));
  }
  graphics->PaintRect(rect);
}

// Lends the Graphics to an application handler, wrapped in a runtime object, with the cell posing
// as the pane. The result tells whether the handler answered True; callers use it to leave out
// their own painting.
bool RuntimeListbox::FireCellPaint(Graphics* graphics, const Rect& cell,
                                   const std::function<int32_t(RuntimeObjectHeader*)>& call) {
  Rect content{};
  GetContentRect(&content);
  GraphicsClipSaver clip;
  GraphicsClipSaverInit(&clip, graphics);
  const Rect bounds = mBounds;
  const int32_t width = mWidth, height = mHeight;
  RuntimeObjectHeader* object = NewGraphicsObject(graphics);
  if (!object) return false;
  // The handler may paint in the visible part of the cell, and within a clip set earlier, but not
  // over its neighbours.
  graphics->SetClipRect(Intersection(Intersection(cell, content), clip.clip ? *clip.clip : content));
  // The application's Graphics measures and places itself by its pane.
  mBounds = cell;
  mWidth = cell.right - cell.left;
  mHeight = cell.bottom - cell.top;
  // The handler may drop the pane's last reference, and the members still have to be written back
  // after the call.
  Retain();
  // The handler returns a compiled Boolean, of which the low byte alone counts.
  const bool took = static_cast<uint8_t>(call(object)) != 0;
  mBounds = bounds;
  mWidth = width;
  mHeight = height;
  // The caller goes on drawing with this Graphics, so it is taken from the object before the
  // object's reference is given up.
  GraphicsObjectTakeGraphics(object);
  RuntimeUnlockObject(object);
  GraphicsClipSaverRestore(&clip);
  // Comes after the members and the clip are restored, since it may free the pane; the value
  // returned is a local.
  Release();
  return took;
}

// Painted as unselected even in a selected row. The handler's answer is ignored because there is
// no text to hold back, and it may be given a row past the last or a column equal to the column
// count.
void RuntimeListbox::DrawEmptyCell(Graphics* graphics, const Rect& cell, int32_t row, int32_t column) {
  DrawRowBackground(graphics, cell, false);
  if (auto handler = reinterpret_cast<CellBackgroundHandler>(Handler(kListboxCellBackgroundPaint))) {
    FireCellPaint(graphics, cell, [&](RuntimeObjectHeader* g) { return handler(mOwner, g, row, column); });
  }
  DrawCellBorders(graphics, cell, row, column);
}

// Layers the cell: background, the application's background, triangle, check box, picture, text,
// and the borders on top. A row without a record goes to DrawBoundCell if the list is bound, which
// draws the later layers itself.
void RuntimeListbox::DrawCell(Graphics* graphics, const Rect& cell, int32_t row, int32_t column, bool selected) {
  DrawRowBackground(graphics, cell, selected);
  bool backgroundByApplication = false;
  if (auto handler = reinterpret_cast<CellBackgroundHandler>(Handler(kListboxCellBackgroundPaint))) {
    backgroundByApplication =
        FireCellPaint(graphics, cell, [&](RuntimeObjectHeader* g) { return handler(mOwner, g, row, column); });
    // A handler that answered False may still have painted, so the selection colour is laid down
    // again. A hierarchical list keeps what the handler painted.
    if (!backgroundByApplication && selected && !mHierarchical) DrawRowBackground(graphics, cell, selected);
  }
  RowEntry* entry = mStore.RowAt(row);
  if (!entry) {
    if (IsBound()) DrawBoundCell(graphics, cell, row, column, selected, backgroundByApplication);
    return;
  }
  // Rect lists top, left, bottom, right. The band starts at the first column's left edge, from
  // which the triangle is placed by depth.
  const Rect band{cell.top, ShortCoordinate(CellLeft(0)), cell.bottom, cell.right};
  if (column == 0 && mHierarchical && entry->expandState != RowPlain) {
    DrawDisclosure(graphics, band, entry->depth, entry->expandState == RowExpanded);
  }
  // May be null for a cell without a record: it still gets its check box, unchecked, and its
  // borders, but no text and no text event.
  CellEntry* cellEntry = RowCellOfColumn(entry, column);
  const bool checkbox = mStore.EffectiveCellType(row, column) == TypeCheckbox;
  const bool picture = cellEntry && cellEntry->picture;
  const ListCellSlots slots = ListCellSlotStarts(ListCellTextStart(cell.left, column, entry->depth, mHierarchical != 0),
                                                 checkbox, picture);
  if (checkbox) DrawCellCheckbox(graphics, cell, slots.checkbox, cellEntry ? cellEntry->checkState : CheckUnchecked);
  if (picture) DrawCellPicture(graphics, cell, slots.picture, cellEntry->picture);
  const int32_t textStart = slots.text;
  if (cellEntry) {
    // Stored even while the cell is being edited and its text is left undrawn.
    cellEntry->textRect = ListCellTextRect(cell, textStart, mStore.EffectiveAlignmentOffset(row, column));
    // The editor shows the text of the cell it edits.
    if (!mCellEditor || !mCellEditor->Edits(row, column)) {
      DrawCellText(graphics, cell, row, column, cellEntry, textStart, selected, backgroundByApplication);
    }
  }
  DrawCellBorders(graphics, cell, row, column);
}

// Measures the first line, works out its left edge and baseline, offers both to the application,
// and draws the text if that declines. The entry may be DrawBoundCell's temporary one.
void RuntimeListbox::DrawCellText(Graphics* graphics, const Rect& cell, int32_t row, int32_t column,
                                  CellEntry* entry, int32_t textStart, bool selected, bool backgroundByApplication) {
  TULOstring line = FirstLine(entry->text, cell.right - cell.left);
  const float size = mStore.EffectiveTextSize(row, column);
  graphics->SetTextSize(size > 0 ? size : mTextSize);
  // The cell's style bits are added to the list's: a cell can turn bold on but cannot turn off a
  // bold the list has.
  graphics->SetTextFace(static_cast<uint8_t>(entry->styleBits | mTextFace));
  const int32_t width = static_cast<int32_t>(graphics->StringWidth(line));
  const int32_t alignment = mStore.EffectiveAlignment(row, column);
  const int32_t offset = mStore.EffectiveAlignmentOffset(row, column);
  const int32_t decimal = alignment == AlignDecimal ? DecimalWidth(graphics, line) : -1;
  const int32_t x = ListTextLeft(alignment, offset, textStart, cell.right, width, decimal);
  // Centres the line in the cell: from 40 to 60 with a text height of 14 and an ascent of 11, the
  // baseline is 40 + 3 + 11 = 54.
  const int32_t baseline = cell.top + (cell.bottom - cell.top - graphics->TextHeight()) / 2 + graphics->TextAscent();
  bool drawn = false;
  if (auto handler = reinterpret_cast<CellTextHandler>(Handler(kListboxCellTextPaint))) {
    drawn = FireCellPaint(graphics, cell, [&](RuntimeObjectHeader* g) {
      // The position is relative to the cell, to match the bounds FireCellPaint sets. The event
      // fires for an empty line too.
      return handler(mOwner, g, row, column, x - cell.left, baseline - cell.top);
    });
  }
  if (!drawn && StringLength(line) > 0) {
    RGBColor colour = selected ? kWhiteColor : kBlackColor;
    // The theme's colour goes with the theme's background. Where the application painted its own,
    // or there is no style, selected text is white.
    if (selected && !backgroundByApplication && mWidget && mWidget->style) {
      colour = ColorOf(mWidget->style->text[SelectionHasFocus() ? GTK_STATE_SELECTED : GTK_STATE_INSENSITIVE]);
    }
    graphics->SetForeColor(colour);
    if (width <= cell.right - x) {
      graphics->DrawText(line, x, baseline);  // measured already: it fits
    } else {
      TULOstring ellipsis = StringFromLiteral("...");
      // Takes the line by address and may replace it, so the release below is of whatever line
      // then holds. With x at 30 and the cell ending at 100, a text wider than 70 comes here.
      GraphicsTruncateToWidth(graphics, &line, x, baseline, cell.right - x, ellipsis);
      StringRelease(ellipsis);
    }
  }
  StringRelease(line);
  graphics->SetTextSize(mTextSize);
  graphics->SetTextFace(mTextFace);
}

void RuntimeListbox::DrawCellBorders(Graphics* graphics, const Rect& cell, int32_t row, int32_t column) {
  int32_t styles[4] = {};
  int32_t widths[4] = {};
  for (int32_t side = 0; side < 4; ++side) {
    // The four widths are gathered before a line is drawn, because ListBorderLineRect takes them
    // together to place one side.
    styles[side] = mStore.EffectiveBorder(side, row, column, true);
    widths[side] = ListBorderLineWidth(styles[side]);
  }
  Rect content{};
  GetContentRect(&content);
  GraphicsClipSaver clip;
  GraphicsClipSaverInit(&clip, graphics);
  graphics->SetClipRect(Intersection(content, clip.clip ? *clip.clip : content));
  graphics->SetForeColor(kBlackColor);
  for (int32_t side = 0; side < 4; ++side) {
    // Relies on the order of the border constants: styles below BorderThinDotted draw no line.
    if (styles[side] < BorderThinDotted) continue;
    // The first column has no left line and the first row no top line.
    if ((side == BorderSideLeft && column == 0) || (side == BorderSideTop && row == 0)) continue;
    const Rect line = ListBorderLineRect(cell, side, widths);
    const bool horizontal = side == BorderSideTop || side == BorderSideBottom;
    const int32_t pattern = PatternOf(styles[side], horizontal);
    if (pattern) {
      // Patterned lines of neighbouring cells meet in step.
      GraphicsSetPatternPhase(graphics, horizontal ? 0 : (line.left & 1), horizontal ? (line.top & 1) : 0);
      graphics->SetStdPattern(pattern);
    }
    graphics->PaintRect(line);
    if (pattern) {
      // Patterns stay set on the Graphics, so without this reset the next solid side would come
      // out patterned.
      graphics->SetStdPattern(0);
      GraphicsSetPatternPhase(graphics, 0, 0);
    }
  }
  GraphicsClipSaverRestore(&clip);
}

// DrawCell and DrawBoundCell pass the start of the check box's slot as textStart, not that of the
// text.
void RuntimeListbox::DrawCellCheckbox(Graphics* graphics, const Rect& row, int32_t textStart, int32_t checkState) {
  GdkDrawable* drawable = DrawableOf(graphics);
  if (!drawable || !mWidget || !mWidget->style) return;
  Rect content{};
  GetContentRect(&content);
  const Rect glyph = ListCheckboxGlyph(ListCheckboxArea(row, textStart));
  const Rect visible = Intersection(glyph, content);
  if (IsEmpty(visible)) return;
  const GtkShadowType shadow = checkState == CheckChecked         ? GTK_SHADOW_IN
                               : checkState == CheckIndeterminate ? GTK_SHADOW_ETCHED_IN
                                                                  : GTK_SHADOW_OUT;
  GdkRectangle area = DeviceArea(graphics, visible);
  const GdkRectangle box = DeviceArea(graphics, glyph);
  // The box keeps its full size and the visible part serves as the clip, so a glyph half scrolled
  // away is cut and not squeezed.
  gtk_paint_check(mWidget->style, drawable, GTK_STATE_NORMAL, shadow, &area, mWidget, "cellcheck", box.x, box.y,
                  box.width, box.height);
}

void RuntimeListbox::DrawDisclosure(Graphics* graphics, const Rect& row, int32_t depth, bool expanded) {
  GdkDrawable* drawable = DrawableOf(graphics);
  if (!drawable || !mWidget || !mWidget->style) return;
  Rect content{};
  GetContentRect(&content);
  const Rect triangle = kq::ListDisclosureRect(row, depth);
  const Rect visible = Intersection(triangle, content);
  if (IsEmpty(visible)) return;
  GdkRectangle area = DeviceArea(graphics, visible);
  const GdkRectangle box = DeviceArea(graphics, triangle);
  // GTK places an expander by its centre, hence the halves: a box at 20 that is 11 wide gives 25.
  gtk_paint_expander(mWidget->style, drawable, mEnabled ? GTK_STATE_NORMAL : GTK_STATE_INSENSITIVE, &area,
                     HiddenTreeView(), "treeview", box.x + box.width / 2, box.y + box.height / 2,
                     expanded ? GTK_EXPANDER_EXPANDED : GTK_EXPANDER_COLLAPSED);
}

void RuntimeListbox::DrawCellPicture(Graphics* graphics, const Rect& row, int32_t textStart,
                                     RuntimeObjectHeader* picture) {
  auto* object = reinterpret_cast<PictureObject*>(picture);
  if (!object->drawable) return;
  int32_t width = 0, height = 0;
  object->drawable->GetSize(&width, &height);
  // Centred in its slot, then moved 2 pixels left. It is drawn at its own size, so a picture
  // larger than the slot is limited by the clip alone.
  const int32_t left = textStart + kListSlotWidth / 2 - 2 - width / 2;
  const int32_t top = (row.top + row.bottom) / 2 - height / 2;
  graphics->DrawDrawable(left, top, width, height, object->drawable, 0, 0, width, height, object->transparent != 0);
}

// The ring goes round the anchor row across the whole content, in a list that is not hierarchical
// and has the focus.
void RuntimeListbox::DrawFocusRing(Graphics* graphics) {
  if (!mHasFocus || mHierarchical || mAnchor < 0 || mAnchor >= mRowCount || !mDrawFocusRing) return;
  GdkDrawable* drawable = DrawableOf(graphics);
  if (!drawable || !mWidget || !mWidget->style) return;
  Rect content{};
  GetContentRect(&content);
  Rect band = RowBand(mAnchor);
  band.left = content.left;
  band.right = content.right;
  const Rect visible = Intersection(band, content);
  if (IsEmpty(visible)) return;
  // Recorded once the row is known to be in view, so the field names a row whose ring is really
  // drawn.
  mFocusRingRow = mAnchor;
  GdkRectangle area = DeviceArea(graphics, visible);
  const GdkRectangle box = DeviceArea(graphics, band);
  gtk_paint_focus(mWidget->style, drawable, GTK_STATE_NORMAL, &area, mWidget, nullptr, box.x, box.y, box.width,
                  box.height);
}

void RuntimeListbox::DrawFrame(Graphics* graphics) {
  if (!mWidget || !mWidget->style) return;
  GtkStyle* style = mWidget->style;
  graphics->SetForeColor(ColorOf(style->fg[GTK_STATE_INSENSITIVE]));
  graphics->FrameRect(mBounds);
  // The right and bottom edges are drawn again in the light colour, which makes the frame look
  // sunken. Right and bottom lie just outside the rectangle, so bounds ending at 100 have their
  // last pixel at 99.
  graphics->SetForeColor(ColorOf(style->light[GTK_STATE_NORMAL]));
  graphics->MoveTo(mBounds.right - 1, mBounds.top);
  graphics->LineTo(mBounds.right - 1, mBounds.bottom - 1);
  graphics->LineTo(mBounds.left, mBounds.bottom - 1);
}

}  // namespace kq
