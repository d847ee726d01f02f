// The canvas's pane: a GtkFixed whose exposures draw the Backdrop and then
// run the application's Paint handler; it forwards the mouse, keys and focus
// to the canvas's own handlers.
#include "controls/Canvas.h"
#include "controls/HandlerCalls.h"
#include "graphics/GraphicsObject.h"
#include "graphics/GraphicsState.h"
#include "graphics/Picture.h"
#include "ui/DrawablePane.h"
#include "ui/EmbeddedWindowControlSeam.h"
#include "ui/GTKHelpers.h"
#include "ui/PaneAccessors.h"
#include "ui/PaneSlots.h"
#include "ui/SignalConnectGTK.h"
#include "ui/Window.h"
#include "ui/WindowClass.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

constexpr uint32_t kTabCharacter = 9;
constexpr int32_t kBufferDepth = 32;
constexpr int32_t kWindowBackgroundColor = 1;

using PointHandler = void (*)(RuntimeObjectHeader*, int32_t, int32_t);
using PaintHandler = void (*)(RuntimeObjectHeader*, RuntimeObjectHeader*);

// The owner is borrowed and can be cleared while the pane lives on, so drawing, focus and handler
// look-up test mOwner first. Handlers can close the window, so the mouse and focus paths hold the
// pane's chain around the call, and Exposed retains the pane while it draws.
class RuntimeCanvas final : public SubPane {
 public:
  RuntimeCanvas(RuntimeObjectHeader* owner, SubPane* parent, int32_t panelIndex, const Rect& bounds)
      : SubPane(parent, panelIndex, bounds), mOwner(owner), mShown(AsControlObject(owner)->visible) {
    mWidget = gtk_fixed_new();
    PanePutInWindow(this, true);
    SignalConnectBridged<&RuntimeCanvas::Exposed>(mWidget, "expose-event", static_cast<Pane*>(this));
  }
  // After Close the owner is already null and ForgetGraphics does nothing; it matters when the
  // pane is deleted without having been closed.
  ~RuntimeCanvas() override {
    ForgetGraphics();
    if (mBuffer) DrawableUnlock(mBuffer);
  }

  void ForgetOwner() {
    // This must come before mOwner is cleared, because the cached Graphics is found through the
    // owner.
    ForgetGraphics();
    mOwner = nullptr;
  }
  // The pane's delegate may hold the canvas's last reference and drop it
  // while the pane closes: the pane lets go of its owner first.
  void Close() override {
    ForgetOwner();
    SubPane::Close();
  }

  void Draw(Graphics* graphics) override;
  void DrawInto(Graphics* graphics) override;
  bool MouseDown(int32_t x, int32_t y, uint16_t modifiers) override;
  void MouseDrag(int32_t x, int32_t y) override { CallPointHandler(kCanvasMouseDrag, x, y); }
  void MouseUp(int32_t x, int32_t y) override { CallPointHandler(kCanvasMouseUp, x, y); }
  bool KeyDown(uint32_t character, int32_t keyCode, uint16_t modifiers) override;
  bool AcceptsFocus() override { return mOwner && AsCanvas(mOwner)->acceptFocus && mEnabled && IsVisible(); }
  void GotFocus() override;
  void LostFocus() override { CallHeldHandler(kCanvasLostFocus); }
  void EnableMenuItems() override {
    CallHeldHandler(kCanvasEnableMenuItems);
    SubPane::EnableMenuItems();
  }
  void BroadcastState(int32_t code) override;
  bool PassesClicksThrough() override { return true; }
  void Activate() override {
    // The base activates first and the embedded window hears of it afterwards; Deactivate runs in
    // the reverse order, so the window's event fires before the base deactivates.
    SubPane::Activate();
    FireShownWindowEvent(kWindowActivate);
  }
  void Deactivate() override {
    FireShownWindowEvent(kWindowDeactivate);
    SubPane::Deactivate();
  }

 private:
  static gboolean Exposed(GtkWidget*, GdkEventExpose*, gpointer data);
  // Null when the owner is gone or has no handler for the event, so one test by the caller covers
  // both cases.
  void* Handler(CanvasEvent event) const {
    return mOwner ? ObjectEventHandler(mOwner, CanvasEventHook(event)) : nullptr;
  }
  void CallPointHandler(CanvasEvent event, int32_t x, int32_t y);
  void CallHeldHandler(CanvasEvent event);
  // An embedded window that is shown hears its control's activation.
  void FireShownWindowEvent(WindowEvent event) {
    RuntimeObjectHeader* shown = EmbeddedTemplateWindow(mOwner);
    if (shown && IsVisible()) WindowFireEvent(shown, event);
  }
  void DrawBackdrop(Graphics* graphics, int32_t x, int32_t y, int32_t maxWidth, int32_t maxHeight);
  void KeepBuffer(bool buffered);
  void DrawBuffered(Graphics* graphics);
  void FillWithBackground(Graphics* buffer);
  void FillWithShownWindowColor(Graphics* graphics, const Rect& visible);
  void Paint(Graphics* graphics, PaintHandler handler);
  // The application's cached Graphics draws on this pane: it draws nothing
  // once the pane is gone.
  void ForgetGraphics() {
    RuntimeObjectHeader* cached = mOwner ? AsCanvas(mOwner)->graphics : nullptr;
    // The cached object may by now draw on something else; only a Graphics made for this pane is
    // taken out and deleted.
    if (cached && GraphicsOf(cached) && GraphicsOf(cached)->mOwner == this) {
      GraphicsDelete(GraphicsObjectTakeGraphics(cached));
    }
  }

  DrawablePane* mBuffer = nullptr;  // one lock held
  RuntimeObjectHeader* mOwner;      // not held; cleared by the control's destructor
  int32_t mNesting = 0;             // Paint handlers drawing into the buffer
  uint8_t mShown;
};

gboolean RuntimeCanvas::Exposed(GtkWidget*, GdkEventExpose*, gpointer data) {
  auto* self = static_cast<RuntimeCanvas*>(static_cast<Pane*>(data));
  if (self->mClosing) return FALSE;
  Graphics* graphics = self->NewGraphics();
  // A Paint handler may drop the pane's other references. The retain keeps the pane valid until
  // the Graphics made from it has been deleted, so Release comes last. Returning FALSE lets GTK go
  // on with its own expose handling for the widget.
  self->Retain();
  self->Draw(graphics);
  GraphicsDelete(graphics);
  self->Release();
  return FALSE;
}

void RuntimeCanvas::DrawBackdrop(Graphics* graphics, int32_t x, int32_t y, int32_t maxWidth, int32_t maxHeight) {
  RuntimeObjectHeader* backdrop = mOwner ? AsCanvas(mOwner)->backdrop : nullptr;
  auto* picture = reinterpret_cast<PictureObject*>(backdrop);
  if (!picture || !picture->drawable) return;
  int32_t width = 0;
  int32_t height = 0;
  picture->drawable->GetSize(&width, &height);
  // A negative limit means no limit. The picture is cropped and not scaled, since source and
  // target sizes are the same: a 300 by 200 picture with limits of 100 and 250 draws its left 100
  // columns at the full height of 200.
  if (maxWidth >= 0 && width > maxWidth) width = maxWidth;
  if (maxHeight >= 0 && height > maxHeight) height = maxHeight;
  graphics->DrawDrawable(x, y, width, height, picture->drawable, 0, 0, width, height, picture->transparent != 0);
}

// The handler's Graphics borrows the context for the event only.
void RuntimeCanvas::Paint(Graphics* graphics, PaintHandler handler) {
  RuntimeObjectHeader* object = NewGraphicsObject(graphics);
  if (!object) return;
  handler(mOwner, object);
  // The context is taken back out before the unlock, because the caller goes on using or deleting
  // it. An application that keeps the object past the event is left with one that no longer has
  // this context.
  GraphicsObjectTakeGraphics(object);
  RuntimeUnlockObject(object);
}

void RuntimeCanvas::Draw(Graphics* graphics) {
  Rect visible;
  if (!mOwner || !IsVisible() || !GetVisibleBounds(&visible)) return;
  graphics->SetClipRect(visible);
  // This may make, replace or drop mBuffer, so it has to run before the test that chooses between
  // buffered and direct drawing.
  KeepBuffer(AsCanvas(mOwner)->buffered != 0);
  FillWithShownWindowColor(graphics, visible);
  if (mBuffer) {
    DrawBuffered(graphics);
    return;
  }
  DrawBackdrop(graphics, mBounds.left, mBounds.top, -1, -1);
  auto handler = reinterpret_cast<PaintHandler>(Handler(kCanvasPaint));
  if (!handler) return;
  // The handler gets a Graphics of its own, so the colours or clip it changes do not carry over
  // into the caller's context. It needs the visible clip set again for the same reason.
  Graphics* own = NewGraphics();
  own->SetClipRect(visible);
  Paint(own, handler);
  GraphicsDelete(own);
}

// The buffer is made again only while no Paint handler draws into it.
void RuntimeCanvas::KeepBuffer(bool buffered) {
  // A handler that causes another Draw comes back here while the outer call still uses the buffer,
  // so the buffer stays as it is, even if the size or the setting has changed. The next Draw
  // outside a handler catches up: a 200 by 100 buffer for a pane now 220 wide is dropped and made
  // anew.
  if (mNesting) return;
  if (buffered && mBuffer && mBuffer->Width() == mWidth && mBuffer->Height() == mHeight) return;
  if (mBuffer) DrawableUnlock(mBuffer);
  mBuffer = nullptr;
  if (!buffered) return;
  Rect bounds;
  SetRect(&bounds, 0, 0, static_cast<int16_t>(mWidth), static_cast<int16_t>(mHeight));
  mBuffer = new DrawablePane(bounds, kBufferDepth);
  // Without a pixmap the buffer is useless: mBuffer goes back to null and Draw paints straight to
  // the screen.
  if (DrawablePaneHasPixmap(mBuffer)) return;
  DrawableUnlock(mBuffer);
  mBuffer = nullptr;
}

// The handler draws into the buffer over the window's background, and the
// whole buffer then reaches the screen at once.
void RuntimeCanvas::DrawBuffered(Graphics* graphics) {
  DrawablePane* buffer = mBuffer;
  // A second lock beside the one mBuffer stands for: the handler may make the pane let go of its
  // own, and the buffer is still needed for the copy and the final unlock.
  DrawableLock(buffer);
  ++mNesting;
  Graphics* own = buffer->NewGraphics();
  if (own) {
    FillWithBackground(own);
    DrawBackdrop(own, 0, 0, -1, -1);
    if (auto handler = reinterpret_cast<PaintHandler>(Handler(kCanvasPaint))) Paint(own, handler);
    GraphicsDelete(own);
    // The buffer's coordinates start at 0, 0, while the screen copy is placed at the pane's
    // bounds. This waits until the handler has returned, so half-finished drawing is not copied by
    // this call.
    graphics->DrawDrawable(mBounds.left, mBounds.top, buffer->Width(), buffer->Height(), buffer, 0, 0,
                           buffer->Width(), buffer->Height(), false);
  }
  --mNesting;
  DrawableUnlock(buffer);
}

// The window's own background colour, else the theme's window background.
void RuntimeCanvas::FillWithBackground(Graphics* buffer) {
  Window* window = PaneGetWindow(this);
  RGBColor color;
  if (window && window->mHasBackColor) {
    color = RGBColorFromRGB(window->mBackColor);
  } else {
    ThemeRGB theme{};
    uint32_t packed = 0;
    RuntimeSystemColor(kWindowBackgroundColor, &theme, &packed);
    color = RGBColor{theme.red, theme.green, theme.blue};
  }
  // The same Graphics goes on to the Paint handler, which should find the foreground colour it
  // would have had without the fill.
  const RGBColor fore = buffer->mForeColor;
  buffer->SetForeColor(color);
  Rect whole;
  SetRect(&whole, 0, 0, static_cast<int16_t>(mWidth), static_cast<int16_t>(mHeight));
  buffer->FillRect(whole);
  buffer->SetForeColor(fore);
}

// An embedded window with a background colour of its own shows it.
void RuntimeCanvas::FillWithShownWindowColor(Graphics* graphics, const Rect& visible) {
  RuntimeObjectHeader* shown = EmbeddedTemplateWindow(mOwner);
  if (!shown || !AsWindowObject(shown)->hasBackColor) return;
  // The caller draws on with this Graphics, so the fill colour must not stay behind in it.
  GraphicsState state;
  GraphicsStateSave(&state, graphics);
  graphics->SetForeColor(RGBColorFromRGB(AsWindowObject(shown)->backColor));
  graphics->FillRect(visible);
  GraphicsStateRestore(&state);
}

void RuntimeCanvas::DrawInto(Graphics* graphics) {
  if (mOwner && IsVisible()) {
    // Here the Backdrop is limited to the pane's size, because the pane's clip is set only
    // afterwards and only for the handler.
    DrawBackdrop(graphics, mBounds.left, mBounds.top, mWidth, mHeight);
    if (auto handler = reinterpret_cast<PaintHandler>(Handler(kCanvasPaint))) {
      GraphicsClipSaver clip;
      GraphicsClipSaverInit(&clip, graphics);
      // The clip is set before the origin moves, since mBounds is in the coordinates of the
      // unshifted Graphics. For a pane at left 40 and top 25 the origin becomes -40, -25, so the
      // handler can draw from 0, 0 as it does on screen. Origin and clip are then put back in
      // reverse order for whatever is drawn next.
      graphics->SetClipRect(mBounds);
      const int32_t originX = graphics->mOriginX;
      const int32_t originY = graphics->mOriginY;
      GraphicsSetOrigin(graphics, -mBounds.left, -mBounds.top);
      Paint(graphics, handler);
      GraphicsSetOrigin(graphics, originX, originY);
      GraphicsClipSaverRestore(&clip);
    }
  }
  SubPane::DrawInto(graphics);
}

bool RuntimeCanvas::MouseDown(int32_t x, int32_t y, uint16_t) {
  if (!mEnabled || !Handler(kCanvasMouseDown)) return false;
  RuntimeObjectHeader* owner = mOwner;
  // When the chain cannot be held the click counts as handled, and no handler runs.
  if (!HoldChain()) return true;
  // Handlers get coordinates relative to the canvas: with bounds at left 40 and top 25, a click at
  // 52, 30 arrives as 12, 5.
  const bool claimed = FirePointHandler(owner, CanvasEventHook(kCanvasMouseDown), x - mBounds.left, y - mBounds.top);
  // A true result means that the pane was closed during the handler, so it must not be recorded as
  // the mouse-down pane. That is also skipped when the handler does not claim the click.
  if (ReleaseChain()) return true;
  if (!claimed) return false;
  RuntimeSetMouseDownPane(this);
  return true;
}

void RuntimeCanvas::CallPointHandler(CanvasEvent event, int32_t x, int32_t y) {
  auto handler = reinterpret_cast<PointHandler>(Handler(event));
  if (!handler || !HoldChain()) return;
  handler(mOwner, x - mBounds.left, y - mBounds.top);
  // Nothing may touch the pane after this, as the release can give up the last hold on it.
  ReleaseChain();
}

void RuntimeCanvas::CallHeldHandler(CanvasEvent event) {
  auto handler = reinterpret_cast<void (*)(RuntimeObjectHeader*)>(Handler(event));
  if (!handler || !HoldChain()) return;
  handler(mOwner);
  ReleaseChain();
}

// Tab moves the focus on unless the canvas takes tabs.
bool RuntimeCanvas::KeyDown(uint32_t character, int32_t keyCode, uint16_t modifiers) {
  if (character == kTabCharacter && !(mOwner && AsCanvas(mOwner)->acceptTabs)) return false;
  return SubPane::KeyDown(character, keyCode, modifiers);
}

void RuntimeCanvas::GotFocus() {
  // Clearing GTK's focus widget keeps the previous widget from receiving the keys. It is done
  // before the handler runs, so that a handler which moves the focus elsewhere does not have its
  // choice undone.
  if (Window* window = PaneGetWindow(this)) gtk_window_set_focus(window->GetGtkWindow(), nullptr);
  CallHeldHandler(kCanvasGotFocus);
}

void RuntimeCanvas::BroadcastState(int32_t code) {
  // Only a real change of state refreshes: a show sent to a canvas already shown leaves mShown at
  // 1 and draws nothing extra. Each code is still passed on to the base.
  const bool wasShown = mShown;
  if (code == kPaneStateShow) mShown = 1;
  if (code == kPaneStateHide) mShown = 0;
  if (wasShown != static_cast<bool>(mShown)) Refresh(true);
  SubPane::BroadcastState(code);
}

}  // namespace

SubPane* NewRuntimeCanvas(RuntimeObjectHeader* owner, SubPane* parent, int32_t panelIndex, const Rect& bounds) {
  return new RuntimeCanvas(owner, parent, panelIndex, bounds);
}

// The cast is unchecked, so the pane must be one that NewRuntimeCanvas made.
void RuntimeCanvasForgetOwner(SubPane* pane) { static_cast<RuntimeCanvas*>(pane)->ForgetOwner(); }

}  // namespace kq
