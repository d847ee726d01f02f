#include "unsupported/OLEContainerPane.h"

#include "graphics/Graphics.h"
#include "ui/DrawablePane.h"

namespace kq {
namespace {

constexpr int32_t kSurfaceDepth = 32;

}  // namespace

OLEContainer::OLEContainer(OLEContainerDelegate* delegate, RuntimeObjectHeader* control, SubPane* parent,
                           int32_t panelIndex, const Rect& bounds)
    : SubPane(parent, panelIndex, bounds), mOLEDelegate(delegate), mControl(control) {}

OLEContainer::~OLEContainer() {
  ClearContent();
  StringRelease(mText);
  delete mOLEDelegate;
}

void OLEContainer::GotFocus() {}

void OLEContainer::LostFocus() {}

void OLEContainer::SetBounds(const Rect& rect, bool redraw) {
  const bool moved = rect.top != mBounds.top || rect.left != mBounds.left;
  SubPane::SetBounds(rect, redraw);
  if (moved || redraw) Refresh(true);
}

// The object would draw itself onto a surface of the pane's size; with no
// object the blank surface is copied. A pane without area has nothing to
// copy, and GDK makes no surface of that size.
void OLEContainer::DrawInto(Graphics* graphics) {
  if (mWidth < 1 || mHeight < 1) return;
  Rect surfaceBounds;
  SetRect(&surfaceBounds, 0, 0, static_cast<int16_t>(mWidth), static_cast<int16_t>(mHeight));
  auto* surface = new DrawablePane(surfaceBounds, kSurfaceDepth);
  if (DrawablePaneHasPixmap(surface)) {
    graphics->DrawDrawable(mBounds.left, mBounds.top, mWidth, mHeight, surface, 0, 0, mWidth, mHeight, false);
  }
  DrawableUnlock(surface);
}

void OLEContainer::ClearContent() {
  StringRelease(mText);
  mText = StringFromLiteral("");
  RuntimeUnlockObject(mContent);
  mContent = nullptr;
  mObjectCreated = false;
}

RuntimeObjectHeader* OLEContainer::Content() {
  RuntimeLockObject(mContent);
  return mContent;
}

}  // namespace kq
