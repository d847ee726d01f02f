// The canvas's pane: a GtkFixed whose exposures draw the Backdrop and then
// run the application's Paint handler; it forwards the mouse, keys and focus
// to the canvas's own handlers.
#include "controls/Canvas.h"
#include "controls/HandlerCalls.h"
#include "graphics/DrawablePane.h"
#include "graphics/GraphicsObject.h"
#include "graphics/GraphicsState.h"
#include "graphics/Picture.h"
#include "ui/GTKHelpers.h"
#include "ui/PaneSlots.h"
#include "ui/SignalConnectGTK.h"
#include "ui/Window.h"

namespace kq {
namespace {

constexpr uint32_t kTabCharacter = 9;

using PointHandler = void (*)(RuntimeObjectHeader*, int32_t, int32_t);
using PaintHandler = void (*)(RuntimeObjectHeader*, RuntimeObjectHeader*);

class RuntimeCanvas final : public SubPane {
 public:
  RuntimeCanvas(RuntimeObjectHeader* owner, SubPane* parent, int32_t panelIndex, const Rect& bounds)
      : SubPane(parent, panelIndex, bounds), mOwner(owner), mShown(AsControlObject(owner)->visible) {
    mWidget = gtk_fixed_new();
    PanePutInWindow(this, true);
    SignalConnectBridged<&RuntimeCanvas::Exposed>(mWidget, "expose-event", static_cast<Pane*>(this));
  }
  ~RuntimeCanvas() override { ForgetGraphics(); }

  void ForgetOwner() {
    ForgetGraphics();
    mOwner = nullptr;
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

 private:
  static gboolean Exposed(GtkWidget*, GdkEventExpose*, gpointer data);
  void* Handler(CanvasEvent event) const {
    return mOwner ? ObjectEventHandler(mOwner, CanvasEventHook(event)) : nullptr;
  }
  void CallPointHandler(CanvasEvent event, int32_t x, int32_t y);
  void CallHeldHandler(CanvasEvent event);
  void DrawBackdrop(Graphics* graphics, int32_t maxWidth, int32_t maxHeight);
  void Paint(Graphics* graphics, PaintHandler handler);
  // The application's cached Graphics draws on this pane: it draws nothing
  // once the pane is gone.
  void ForgetGraphics() {
    RuntimeObjectHeader* cached = mOwner ? AsCanvas(mOwner)->graphics : nullptr;
    if (cached && GraphicsOf(cached) && GraphicsOf(cached)->mOwner == this) {
      GraphicsDelete(GraphicsObjectTakeGraphics(cached));
    }
  }

  RuntimeObjectHeader* mOwner;  // not held; cleared by the control's destructor
  uint8_t mShown;
};

gboolean RuntimeCanvas::Exposed(GtkWidget*, GdkEventExpose*, gpointer data) {
  auto* self = static_cast<RuntimeCanvas*>(static_cast<Pane*>(data));
  if (self->mClosing) return FALSE;
  Graphics* graphics = self->NewGraphics();
  self->Retain();
  self->Draw(graphics);
  GraphicsDelete(graphics);
  self->Release();
  return FALSE;
}

void RuntimeCanvas::DrawBackdrop(Graphics* graphics, int32_t maxWidth, int32_t maxHeight) {
  RuntimeObjectHeader* backdrop = mOwner ? AsCanvas(mOwner)->backdrop : nullptr;
  auto* picture = reinterpret_cast<PictureObject*>(backdrop);
  if (!picture || !picture->drawable) return;
  int32_t width = 0;
  int32_t height = 0;
  picture->drawable->GetSize(&width, &height);
  if (maxWidth >= 0 && width > maxWidth) width = maxWidth;
  if (maxHeight >= 0 && height > maxHeight) height = maxHeight;
  graphics->DrawDrawable(mBounds.left, mBounds.top, width, height, picture->drawable, 0, 0, width, height,
                         picture->transparent != 0);
}

// The handler's Graphics borrows the context for the event only.
void RuntimeCanvas::Paint(Graphics* graphics, PaintHandler handler) {
  RuntimeObjectHeader* object = NewGraphicsObject(graphics);
  if (!object) return;
  handler(mOwner, object);
  GraphicsObjectTakeGraphics(object);
  RuntimeUnlockObject(object);
}

void RuntimeCanvas::Draw(Graphics* graphics) {
  Rect visible;
  if (!mOwner || !IsVisible() || !GetVisibleBounds(&visible)) return;
  graphics->SetClipRect(visible);
  DrawBackdrop(graphics, -1, -1);
  auto handler = reinterpret_cast<PaintHandler>(Handler(kCanvasPaint));
  if (!handler) return;
  Graphics* own = NewGraphics();
  own->SetClipRect(visible);
  Paint(own, handler);
  GraphicsDelete(own);
}

void RuntimeCanvas::DrawInto(Graphics* graphics) {
  if (mOwner && IsVisible()) {
    DrawBackdrop(graphics, mWidth, mHeight);
    if (auto handler = reinterpret_cast<PaintHandler>(Handler(kCanvasPaint))) {
      GraphicsClipSaver clip;
      GraphicsClipSaverInit(&clip, graphics);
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
  if (!HoldChain()) return true;
  const bool claimed = FirePointHandler(owner, CanvasEventHook(kCanvasMouseDown), x - mBounds.left, y - mBounds.top);
  if (ReleaseChain()) return true;
  if (!claimed) return false;
  RuntimeSetMouseDownPane(this);
  return true;
}

void RuntimeCanvas::CallPointHandler(CanvasEvent event, int32_t x, int32_t y) {
  auto handler = reinterpret_cast<PointHandler>(Handler(event));
  if (!handler || !HoldChain()) return;
  handler(mOwner, x - mBounds.left, y - mBounds.top);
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
  if (Window* window = PaneGetWindow(this)) gtk_window_set_focus(window->GetGtkWindow(), nullptr);
  CallHeldHandler(kCanvasGotFocus);
}

void RuntimeCanvas::BroadcastState(int32_t code) {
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

void RuntimeCanvasForgetOwner(SubPane* pane) { static_cast<RuntimeCanvas*>(pane)->ForgetOwner(); }

}  // namespace kq
