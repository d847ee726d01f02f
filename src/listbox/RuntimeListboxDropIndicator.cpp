// The line that shows where reordered rows would go: across the gap at the
// top of the target row, from the text start of the target depth to the
// right end of the rows, with a tick two pixels wide at each end. Black
// where the rows may go, grey where they may not (under one of themselves).
#include "graphics/Graphics.h"
#include "graphics/GraphicsState.h"
#include "graphics/ShortCoordinate.h"
#include "listbox/ListCellGeometry.h"
#include "listbox/RuntimeListbox.h"

namespace kq {
namespace {

constexpr RGBColor kRefusedDropColor = {136 * 257, 136 * 257, 136 * 257};
constexpr int32_t kIndicatorThickness = 2;

void PaintPixels(Graphics* graphics, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Rect r{};
  SetRect(&r, ShortCoordinate(left), ShortCoordinate(top), ShortCoordinate(right), ShortCoordinate(bottom));
  graphics->PaintRect(r);
}

// A tick's outer column spans y - 2 to y + 3, its inner one y - 1 to y + 2.
void PaintTick(Graphics* graphics, int32_t outer, int32_t inner, int32_t y) {
  PaintPixels(graphics, outer, y - 2, outer + 1, y + 4);
  PaintPixels(graphics, inner, y - 1, inner + 1, y + 3);
}

}  // namespace

void RuntimeListbox::DrawDropIndicator(Graphics* graphics) {
  Rect content{};
  GetContentRect(&content);
  const int32_t y = RowBand(mReorder.position).top;
  if (y < content.top || y > content.bottom) return;
  const int32_t left = ListCellTextStart(CellLeft(0), 0, mReorder.depth, mHierarchical != 0);
  // The right end lies outside the line, 2 pixels left of the bar or the edge.
  const int32_t right = (IsVerticalBarShown() ? VerticalBarRect().left : mBounds.right) - 2;
  if (right - left < 4) return;
  const int32_t parent = ListReorderParent(mStore, mReorder.position, mReorder.depth);
  GraphicsClipSaver clip;
  GraphicsClipSaverInit(&clip, graphics);
  graphics->SetClipRect(content);
  graphics->SetForeColor(ListReorderAllowed(mStore, mReorder.rows, parent) ? kBlackColor : kRefusedDropColor);
  PaintTick(graphics, left, left + 1, y);
  PaintTick(graphics, right - 1, right - 2, y);
  PaintPixels(graphics, left + 2, y, right - 2, y + kIndicatorThickness);
  GraphicsClipSaverRestore(&clip);
}

}  // namespace kq
