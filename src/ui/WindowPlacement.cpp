// Where a new window goes: the placement the application asked for, relative
// to the front window of the same kind or to a screen, then kept on its screen.
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/Screen.h"
#include "ui/WindowGeometry.h"

namespace kq {

namespace {

// Space left between a rectangle and the edge it was pushed back from.
constexpr int16_t kEdgeGap = 2;
constexpr int16_t kTitleBarGap = 25;

int32_t Width(const Rect& rect) { return rect.right - rect.left; }
int32_t Height(const Rect& rect) { return rect.bottom - rect.top; }

// Keeps the size: width and height are read before SetRect overwrites the rectangle. All four
// edges are cut to 16 bits.
void MoveTo(Rect* rect, int32_t left, int32_t top) {
  const int32_t width = Width(*rect);
  const int32_t height = Height(*rect);
  SetRect(rect, static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + width),
          static_cast<int16_t>(top + height));
}

// The product is taken in 64 bits because two 16-bit sides can overflow 32: 60000 by 60000 is
// 3,600,000,000.
int64_t IntersectionArea(const Rect& a, const Rect& b) {
  Rect common;
  if (!SectRect(&a, &b, &common)) return 0;
  return static_cast<int64_t>(Width(common)) * Height(common);
}

// Zero when the point lies on the screen. Right and bottom are exclusive, hence the + 1: with a
// right edge of 1920, x = 1920 is already a distance of 1.
int64_t DistanceSquared(const Rect& screen, int32_t x, int32_t y) {
  const int64_t dx = x < screen.left ? screen.left - x : (x >= screen.right ? x - screen.right + 1 : 0);
  const int64_t dy = y < screen.top ? screen.top - y : (y >= screen.bottom ? y - screen.bottom + 1 : 0);
  return dx * dx + dy * dy;
}

// The divisor sets how the spare height is split. For a window 300 high on a screen 900 high, 2
// leaves 300 above it and 3 leaves 200, a little above the middle.
void CenterOnScreen(Rect* rect, const Rect& screen, int32_t verticalDivisor) {
  MoveTo(rect, screen.left + (Width(screen) - Width(*rect)) / 2,
         screen.top + (Height(screen) - Height(*rect)) / verticalDivisor);
}

bool NextToReferenceFits(const Rect& reference, const Rect& available) {
  return reference.right + 20 <= available.right && reference.bottom + 20 <= available.bottom;
}

// The frame bounds of the frontmost window whose frame type places the same way.
const Rect* ReferenceFor(int32_t frameType) {
  // Kinds are compared, not frame types, so a window of type 7 can be the reference for one of
  // type 1.
  const int32_t kind = WindowPlacementKind(frameType);
  for (uint32_t i = 0; i < WindowListCount(); ++i) {
    Window* window = WindowListAt(i);
    if (WindowPlacementKind(window->mFrameType) == kind) return &window->mFrameBounds;
  }
  return nullptr;
}

}  // namespace

int32_t WindowPlacementKind(int32_t frameType) {
  switch (frameType) {
    case 1: case 7: case 9: return 0;
    case 2: case 3: case 4: case 5: case 10: return 1;
    case 12: return 3;
    default: return 2;
  }
}

// The screen with the largest overlap wins, and the earlier one on a tie. When nothing overlaps,
// the screen nearest to the top left corner is taken. An empty list also gives 0, so callers must
// check the count before they use the index.
uint32_t BestScreenIndex(const SimpleVector<ScreenArea>& screens, const Rect& rect) {
  uint32_t best = 0;
  int64_t bestArea = 0;
  for (uint32_t i = 0; i < screens.Count(); ++i) {
    const int64_t area = IntersectionArea(screens[i].bounds, rect);
    if (area > bestArea) {
      bestArea = area;
      best = i;
    }
  }
  if (bestArea > 0) return best;
  // A negative value marks that no distance has been measured yet, as 0 is a real result.
  int64_t bestDistance = -1;
  for (uint32_t i = 0; i < screens.Count(); ++i) {
    const int64_t distance = DistanceSquared(screens[i].bounds, rect.left, rect.top);
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

// Kind 0 moves the rectangle and keeps its size, kind 1 moves it and then trims what still sticks
// out, kind 2 trims the bottom edge and kind 3 the top edge. Other kinds change nothing.
void ConstrainToArea(Rect* rect, int32_t kind, const Rect& area) {
  int32_t left = rect->left;
  int32_t top = rect->top;
  const int32_t width = Width(*rect);
  const int32_t height = Height(*rect);
  switch (kind) {
    case 0:
      if (left < area.left) left = area.left + kEdgeGap;
      // With top 700, height 300 and an area ending at 900, the overhang is 100, so top drops by
      // 102 to 598 and the bottom lands on 898.
      if (top + height > area.bottom) top -= top + height - area.bottom + kEdgeGap;
      if (left + width > area.right) {
        left -= left + width - area.right + kEdgeGap;
        // A window wider than the area would now start left of it, so the left edge wins and the
        // right side hangs over.
        if (left < area.left) left = area.left + kEdgeGap;
      }
      // Done last so that the top edge wins over the bottom one when the window is too tall for
      // both.
      if (top < area.top + kTitleBarGap) top = area.top + kTitleBarGap;
      MoveTo(rect, left, top);
      return;
    case 1:
      if (left + width > area.right) left -= left + width - area.right + kEdgeGap;
      if (top + height > area.bottom) top -= top + height - area.bottom + kEdgeGap;
      if (left < area.left + kEdgeGap) left = area.left + kEdgeGap;
      if (top < area.top + kTitleBarGap) top = area.top + kTitleBarGap;
      MoveTo(rect, left, top);
      // In an area from 0 to 800, a window 900 wide has been moved to left 2 and ends at 902, so
      // its right edge is cut to 798.
      if (rect->right > area.right - kEdgeGap) rect->right = static_cast<int16_t>(area.right - kEdgeGap);
      if (rect->bottom > area.bottom - kEdgeGap) rect->bottom = static_cast<int16_t>(area.bottom - kEdgeGap);
      return;
    case 2:
      if (rect->bottom > area.bottom - kEdgeGap) rect->bottom = static_cast<int16_t>(area.bottom - kEdgeGap);
      return;
    case 3:
      if (rect->top < area.top + kEdgeGap) rect->top = static_cast<int16_t>(area.top + kEdgeGap);
      return;
    default:
      return;
  }
}

void PlaceInScreens(Rect* rect, int32_t placement, const Rect* reference, const SimpleVector<ScreenArea>& screens) {
  if (screens.Count() == 0) return;
  switch (placement) {
    case 0:
      // Cases 0 and 4 add to the position the rectangle already has, while the others set a new
      // one.
      OffsetRect(rect, 4, 100);
      break;
    case 1:
      if (reference) {
        MoveTo(rect, reference->left + (Width(*reference) - Width(*rect)) / 2, reference->top + 30);
        break;
      }
      CenterOnScreen(rect, screens[0].bounds, 3);
      break;
    case 2:
      CenterOnScreen(rect, screens[0].bounds, 3);
      break;
    case 3:
      CenterOnScreen(rect, screens[BestScreenIndex(screens, reference ? *reference : *rect)].bounds, 3);
      break;
    case 4:
      if (reference && NextToReferenceFits(*reference, screens[BestScreenIndex(screens, *reference)].available)) {
        // A rectangle that starts at 0, 0 lands 20 to the right of the reference and 20 below it.
        OffsetRect(rect, static_cast<int16_t>(reference->left + 20), static_cast<int16_t>(reference->top + 20));
      } else {
        OffsetRect(rect, 10, 50);
      }
      break;
    case 5:
      CenterOnScreen(rect, screens[BestScreenIndex(screens, *rect)].bounds, 2);
      break;
    default:
      break;
  }
  // The screen is looked up again because the placement may have moved the rectangle to another
  // one. An unknown placement gets this step too.
  ConstrainToArea(rect, 0, screens[BestScreenIndex(screens, *rect)].available);
}

// A null screen is skipped, so a position in the list need not equal the screen's own index.
void CollectScreens(SimpleVector<ScreenArea>* screens) {
  for (int32_t i = 0; i < getScreenCount(); ++i) {
    RuntimeObjectHeader* object = getScreen(i);
    if (!object) continue;
    const ScreenObject* screen = reinterpret_cast<const ScreenObject*>(object);
    Rect bounds;
    SetRect(&bounds, static_cast<int16_t>(screen->left), static_cast<int16_t>(screen->top),
            static_cast<int16_t>(screen->left + screen->width), static_cast<int16_t>(screen->top + screen->height));
    Rect available;
    SetRect(&available, static_cast<int16_t>(screen->availableLeft), static_cast<int16_t>(screen->availableTop),
            static_cast<int16_t>(screen->availableLeft + screen->availableWidth),
            static_cast<int16_t>(screen->availableTop + screen->availableHeight));
    screens->Append(ScreenArea{bounds, available});
    // Both rectangles have been copied by now, so nothing in the list points into the object.
    RuntimeUnlockObject(object);
  }
}

void WindowPlaceOnScreen(Rect* rect, int32_t placement, int32_t frameType) {
  if (!rect) {
    ReportFailure("../Common/ClassLib/Window", 1810, "rBounds");
    return;
  }
  SimpleVector<ScreenArea> screens;
  CollectScreens(&screens);
  PlaceInScreens(rect, placement, ReferenceFor(frameType), screens);
}

void WindowConstrainToScreen(Rect* rect, int32_t kind) {
  SimpleVector<ScreenArea> screens;
  CollectScreens(&screens);
  // Without a screen there is no entry to read, and the rectangle stays as it was.
  if (screens.Count() == 0) return;
  ConstrainToArea(rect, kind, screens[BestScreenIndex(screens, *rect)].available);
}

}  // namespace kq
