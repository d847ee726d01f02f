/*
 * Holds the base behaviour of panes. Most methods are neutral answers, such as false, null, the
 * pane itself or nothing done, for a pane without a widget, parent or children. The working parts
 * keep the bounds with their width and height, prepare a Graphics with the pane's font and clip
 * for drawing, cut the bounds down to what the ancestors show, and wait for the mouse to move.
 * Drawing at once runs from Update through RedrawNow and NewGraphics to Draw.
 */
#include "ui/Pane.h"

#include "graphics/Graphics.h"
#include "graphics/GraphicsState.h"
#include "kernel/application/MainLoopPump.h"
#include "ui/DragLoop.h"
#include "ui/PaneMouse.h"
#include "ui/PaneSlots.h"

namespace kq {

// StoreBounds is called although mBounds is already set, because it also works out the width and
// height.
Pane::Pane(const Rect& bounds) : mBounds(bounds), mLayoutBounds(bounds) { StoreBounds(bounds); }

// Each step removes a pointer to this pane that is held elsewhere. Derived parts are already
// destroyed here, so a virtual call made on the way reaches the versions of this class.
Pane::~Pane() {
  if (PaneCurrentPane() == this) PaneClearFocus();
  GraphicsForgetOwner(this);
  PaneNotifyDeath(this);
  PaneSlotsForget(this);
  StringRelease(mFontName);
}

// Sets the three together so they cannot disagree: left 10 and right 110 give a width of 100.
// Nothing is clamped, so a reversed rectangle gives a negative size.
void Pane::StoreBounds(const Rect& rect) {
  mBounds = rect;
  mWidth = rect.right - rect.left;
  mHeight = rect.bottom - rect.top;
}

void Pane::SetTextSize(float size) { mTextSize = size; }

void Pane::SetTextUnit(uint8_t unit) { mTextUnit = unit; }

void Pane::BecomeCurrentPane() {}

void Pane::CurrentPaneChanged() {}

void Pane::ResignCurrentPane() {}

void Pane::Draw(Graphics*) {}

void Pane::RedrawNow() {
  Graphics* graphics = NewGraphics();
  // Without a Graphics nothing is drawn.
  if (graphics) Draw(graphics);
  GraphicsDelete(graphics);
}

bool Pane::MouseDown(int32_t, int32_t, uint16_t) { return false; }

bool Pane::ContextualClick(int32_t, int32_t, uint16_t) { return false; }

void Pane::MouseDrag(int32_t, int32_t) {}

void Pane::MouseMove(int32_t, int32_t) {}

void Pane::MouseUp(int32_t, int32_t) {}

void Pane::MouseEnter() {}

void Pane::MouseExit() {}

void Pane::PaneCreated() {}

// The caller owns the result and ends it with GraphicsDelete. Text settings are passed on at each
// call, so a later change to the pane shows up in the next Graphics, not in one already made.
Graphics* Pane::NewGraphics() {
  Graphics* graphics = NewGraphicsGTK(this);
  graphics->SetTextFont(mFontName);
  graphics->SetTextSize(mTextSize);
  graphics->SetTextFace(mTextFace);
  graphics->SetTextUnit(mTextUnit);
  // Keeps drawing from spilling outside the pane.
  graphics->SetClipRect(mBounds);
  return graphics;
}

// A printed page starts a new page instead.
void Pane::NextPage() {
  Graphics* graphics = NewGraphics();
  if (graphics) graphics->EraseRect(mBounds);
  GraphicsDelete(graphics);
}

void Pane::ValidateBounds() { ValidateRect(mBounds); }

void Pane::ValidateRect(const Rect&) {}

GdkGC* Pane::CreateGC() { return nullptr; }

void Pane::ReleaseGC() {}

// In GTK+ 2 a widget's window is null until it is realized, so null can mean no widget or one that
// is not realized yet.
GdkWindow* Pane::GetGdkWindow() {
  GtkWidget* widget = GetWidget();
  return widget ? widget->window : nullptr;
}

bool Pane::HoldChain() { return true; }

bool Pane::ReleaseChain() { return false; }

Pane* Pane::GetOwnerPane() { return this; }

Pane* Pane::GetContentPane() { return this; }

// Null ends the walks up the ancestors in GetVisibleBounds and IsInsideTabPanel.
SubPane* Pane::GetParent() { return nullptr; }

bool Pane::HasChild(Pane*, bool) { return false; }

bool Pane::ContainsPane(SubPane*, bool, bool) { return false; }

void Pane::Activate() {}

void Pane::Deactivate() {}

void Pane::DropObject(int32_t, int32_t) {}

// Dragging is delivered to no pane yet.
DragItem* Pane::CurrentDragItem() { return DragCurrentItem(); }

bool Pane::IsWindow() { return false; }

void Pane::LostFocus() {}

void Pane::GotFocus() {}

Pane* Pane::GetSelfPane() { return this; }

bool Pane::AcceptsFocus() { return false; }

// Leaves mLayoutBounds as it was, so the bounds given at construction are still there after a
// move.
void Pane::SetBounds(const Rect& rect, bool) { StoreBounds(rect); }

bool Pane::KeyDown(uint32_t, int32_t, uint16_t) { return false; }

bool Pane::ForwardKeyToParent(uint32_t, int32_t, uint16_t) { return false; }

bool Pane::KeyUp(uint32_t) { return false; }

bool Pane::KeyDownCode(uint32_t, int32_t, uint16_t) { return false; }

void Pane::TabFocused() {}

void Pane::BroadcastState(int32_t) {}

void Pane::Idle() {}

void Pane::BoundsChanged() {}

void Pane::Update() { RedrawNow(); }

bool Pane::AdjustCursor(int32_t, int32_t) { return false; }

void Pane::Refresh(bool) {}

void Pane::EnableMenuItems() {}

bool Pane::MenuItemQuery(Menu*) { return false; }

bool Pane::MenuItemAction(Menu*) { return false; }

void Pane::Close() {}

bool Pane::GetBaseline(int32_t*) { return false; }

Pane* Pane::GetSelfPaneB() { return this; }

void Pane::SetEnabled(bool, bool) {}

void Pane::Show(bool) {}

void Pane::SetPanelShown(bool) {}

void Pane::ApplyVisibility(bool) {}

Pane* Pane::GetDefaultButton() { return nullptr; }

Pane* Pane::GetCancelButton() { return nullptr; }

void Pane::Push() {}

// A plain pane is its own single leaf, and the callback's answer becomes the result.
bool Pane::ForEachLeaf(PaneLeafCallback callback, void* argument) { return callback(this, argument); }

void Pane::AcceptRawDataType(TULOstring) {}

void Pane::AcceptFileType(TULOstring) {}

bool Pane::AcceptsCurrentDrag() { return false; }

void Pane::SetAcceptsCurrentDrag(bool) {}

bool Pane::AdjustInvalidRect(Rect*) { return false; }

void Pane::GetBounds(Rect* rect) { *rect = mBounds; }

// Cuts the bounds by those of each ancestor in turn. A pane from 0 to 100 in a parent from 50 to
// 200 is visible from 50 to 100. No offsets are added, so the bounds must share one coordinate
// system. The rectangle is written even when the result is false.
bool Pane::GetVisibleBounds(Rect* rect) {
  GetBounds(rect);
  AdjustInvalidRect(rect);
  // Tested after AdjustInvalidRect, which may have changed the rectangle.
  bool nonEmpty = rect->right > rect->left && rect->bottom > rect->top;
  for (Pane* ancestor = GetParent(); ancestor && nonEmpty; ancestor = ancestor->GetParent()) {
    Rect bounds;
    ancestor->GetBounds(&bounds);
    nonEmpty = SectRect(rect, &bounds, rect);
  }
  return nonEmpty;
}

// Draws into a Graphics that belongs to someone else, so its state is saved before Draw and put
// back afterwards.
void Pane::DrawInto(Graphics* graphics) {
  GraphicsState state;
  GraphicsStateSave(&state, graphics);
  Draw(graphics);
  GraphicsStateRestore(&state);
}

void Pane::DrawIntoAt(Graphics*, int32_t, int32_t) {}

// Retain and Release keep no count here and so have no effect on how long the pane lives.
Pane* Pane::Retain() { return this; }

bool Pane::Release() { return false; }

void Pane::SetHelpTag(TULOstring) {}

bool Pane::AddChild(SubPane*) { return false; }

void Pane::RemoveChild(SubPane*) {}

void Pane::SetPanelIndex(int32_t) {}

bool Pane::HasFocusableExcept(Pane* pane) { return this != pane && AcceptsFocus(); }

void Pane::Detach() {}

bool Pane::DragOver(int32_t, int32_t, DragItem*) { return true; }

// Tells a press that is held or dragged from a click. It returns true if the button is still down
// once the mouse has moved, by even one pixel, or 30 ticks have passed, and false if it was let
// go.
bool Pane::WaitMouseMoved() {
  const uint32_t start = TickCount();
  Window* window = PaneGetWindow(this);
  const Point origin = WindowMousePosition(window);
  while (PaneIsMouseButtonDown(this)) {
    const Point position = WindowMousePosition(window);
    // The unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to
    // 0x0000000E is 30.
    if (position.h != origin.h || position.v != origin.v || TickCount() - start >= 30) break;
    // Lets the main loop work during the wait, instead of blocking it until the button changes.
    MainLoopPumpGTK(false);
  }
  // Asked again because the loop can end with the button up or down.
  return PaneIsMouseButtonDown(this);
}

bool Pane::IsPagePanel() { return false; }

bool Pane::IsTabPanel() { return false; }

bool Pane::IsInsideTabPanel() {
  // Starts at the parent, so a tab panel does not count as being inside itself.
  for (Pane* ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    if (ancestor->IsTabPanel()) return true;
  }
  return false;
}

Pane* Pane::FindDropTarget(int32_t, int32_t, DragItem*) { return nullptr; }

bool Pane::DragEnter(DragItem*) { return false; }

void Pane::DragExit(DragItem*) {}

// The caller's flag is dropped; SetBounds is given true in each case.
void Pane::MoveTo(const Rect& rect, bool) { SetBounds(rect, true); }

void Pane::SetParent(SubPane*) {}

bool Pane::MouseWheel(int32_t, int32_t, int32_t, int32_t) { return false; }

void Pane::Paint(Graphics* graphics, bool draw) {
  if (draw) Draw(graphics);
}

GtkWidget* Pane::GetWidget() { return nullptr; }

bool Pane::PassesClicksThrough() { return false; }

int32_t Pane::GetOrderIndex() { return -1; }

// The index is not kept, so GetOrderIndex still answers -1 afterwards.
void Pane::SetOrderIndex(int32_t) {}

void Pane::SetTabStop(bool) {}

bool Pane::IsTabStop() { return false; }

Pane* Pane::FindFocusable(bool) { return nullptr; }

// Stays true after Show(false), since Show and ApplyVisibility store nothing here.
bool Pane::IsVisible() { return true; }

bool Pane::FireMouseEnter() { return false; }

bool Pane::FireMouseExit() { return false; }

bool Pane::FireMouseMove(int32_t, int32_t) { return false; }

bool Pane::FireMouseWheel(int32_t, int32_t, int32_t, int32_t) { return false; }

void Pane::ScrollPixels(const Rect&, int32_t, int32_t) {}

int32_t Pane::PanelCurrentPage() { return -1; }

bool Pane::KeyFilterAllows(uint32_t, int32_t, uint16_t) { return true; }

bool Pane::HandlesKeysItself() { return false; }

bool Pane::WantsTabCharacters() { return false; }

void Pane::EndPendingEdit() {}

}  // namespace kq
