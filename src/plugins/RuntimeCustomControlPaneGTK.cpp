// Every callback that may run application code (a plug-in may call back into
// it) runs with the pane chain and the control held, so that a callback that
// closes its own window frees the pane only once it has returned.
#include "plugins/RuntimeCustomControlPane.h"

#include "graphics/Graphics.h"
#include "graphics/GraphicsObject.h"
#include "kernel/application/BackgroundTask.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/GTKHelpers.h"
#include "ui/PaneChainHold.h"
#include "ui/PaneSlots.h"
#include "ui/SignalConnectGTK.h"
#include "ui/SubPaneDrawTree.h"
#include "ui/Window.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/plugin";
constexpr int32_t kIdlePeriodTicks = 10;
constexpr int16_t kRefreshMargin = 4;
constexpr int32_t kStateEnabled = 2;
constexpr int32_t kStateVisible = 4;
constexpr int32_t kStateBounds = 8;
constexpr int32_t kCheckOwnerState = 1000;
constexpr int32_t kPluginBroadcastState = 2000;

class RuntimeCustomControlPane;

// Calls the idle entry every period while the pane exists. The pane's Close
// may come from the call itself: the task then outlives it until the call
// has returned.
class pluginBackgroundTask final : public BackgroundTask {
 public:
  explicit pluginBackgroundTask(RuntimeCustomControlPane* pane) : BackgroundTask(kIdlePeriodTicks), mPane(pane) {}
  void Run() override;
  // Deletes the task now, or after the call that runs.
  void Discard() {
    Stop();
    if (mRunning) {
      mDiscarded = true;
    } else {
      delete this;
    }
  }

 private:
  RuntimeCustomControlPane* mPane;
  bool mRunning = false;
  bool mDiscarded = false;
};

class RuntimeCustomControlPane final : public SubPane {
 public:
  RuntimeCustomControlPane(RuntimeObjectHeader* control, LoadedControl* loaded, const Rect& bounds);
  ~RuntimeCustomControlPane() override { DiscardIdleTask(); }

  void Forget(RuntimeObjectHeader* control) {
    if (mControl == control) mControl = nullptr;
  }
  bool Closing() const { return mClosing != 0; }
  // The behaviour while the pane shows a control; nil afterwards.
  const PluginControlBehaviour* Behaviour() const {
    return mControl && mLoaded->record->behaviour ? mLoaded->record->behaviour : nullptr;
  }
  void RunIdle();

  void Draw(Graphics* graphics) override { Paint(graphics, Behaviour() ? Behaviour()->draw : nullptr); }
  void DrawInto(Graphics* graphics) override;
  bool MouseDown(int32_t x, int32_t y, uint16_t modifiers) override;
  void MouseDrag(int32_t x, int32_t y) override;
  void MouseUp(int32_t x, int32_t y) override;
  void MouseMove(int32_t x, int32_t y) override;
  void MouseEnter() override { CallHeld(Behaviour() ? Behaviour()->mouseEnter : nullptr); }
  void MouseExit() override { CallHeld(Behaviour() ? Behaviour()->mouseExit : nullptr); }
  bool HoldChain() override;
  bool ReleaseChain() override;
  void LostFocus() override { CallCurrent(Behaviour() ? Behaviour()->lostFocus : nullptr); }
  void GotFocus() override;
  bool AcceptsFocus() override;
  // The children's panes may close the control or the window on the way.
  void SetBounds(const Rect& rect, bool redraw) override {
    PaneChainHold hold(this);
    SubPane::SetBounds(rect, redraw);
    if (!hold.Closing()) TellStateChanged(kStateBounds);
  }
  bool KeyDown(uint32_t character, int32_t keyCode, uint16_t modifiers) override;
  bool KeyUp(uint32_t character) override;
  void BroadcastState(int32_t code) override;
  bool AdjustCursor(int32_t x, int32_t y) override {
    return (mLoaded->record->flags & kPluginControlSetsCursor) || SubPane::AdjustCursor(x, y);
  }
  void Refresh(bool erase) override;
  void EnableMenuItems() override;
  bool MenuItemAction(Menu* item) override;
  void Close() override;
  // The children's panes may close the control or the window on the way.
  void SetEnabled(bool enabled, bool redraw) override {
    PaneChainHold hold(this);
    SubPane::SetEnabled(enabled, redraw);
    if (!hold.ClosedMeanwhile()) TellStateChanged(kStateEnabled);
  }
  void Show(bool visible) override {
    PaneChainHold hold(this);
    SubPane::Show(visible);
    if (!hold.ClosedMeanwhile()) TellStateChanged(kStateVisible);
  }
  bool MouseWheel(int32_t x, int32_t y, int32_t dx, int32_t dy) override;

 private:
  static gboolean Exposed(GtkWidget*, GdkEventExpose*, gpointer data);
  void Paint(Graphics* graphics, void (*entry)(void*, void*));
  void CallCurrent(void (*entry)(void*));
  void CallHeld(void (*entry)(void*));
  void CallHeldAt(void (*entry)(void*, int32_t, int32_t), int32_t x, int32_t y);
  // The callback may close the control and so free the pane: whoever called
  // the state operation holds the pane if it goes on using it.
  void TellStateChanged(int32_t change) {
    auto entry = Behaviour() ? Behaviour()->stateChanged : nullptr;
    if (!entry || !HoldChain()) return;
    entry(mControl, change);
    ReleaseChain();
  }
  void DiscardIdleTask() {
    if (mIdle) mIdle->Discard();
    mIdle = nullptr;
  }

  RuntimeObjectHeader* mControl;  // not held; cleared by the control's destructor
  LoadedControl* mLoaded;
  pluginBackgroundTask* mIdle = nullptr;
  SimpleVector<RuntimeObjectHeader*> mHeldControls;  // one per hold, innermost last
  uint8_t mClosed = 0;                               // the plug-in has heard of the closing
};

RuntimeCustomControlPane::RuntimeCustomControlPane(RuntimeObjectHeader* control, LoadedControl* loaded,
                                                   const Rect& bounds)
    : SubPane(AsControlObject(control)->windowPane, AsControlObject(control)->tabPanelIndex, bounds),
      mControl(control),
      mLoaded(loaded) {
  mEnabled = 1;
  if (Behaviour() && Behaviour()->idle) mIdle = new pluginBackgroundTask(this);
  void* handle = Behaviour() && Behaviour()->nativeHandle ? Behaviour()->nativeHandle(mControl) : nullptr;
  mWidget = handle ? static_cast<GtkWidget*>(handle) : gtk_drawing_area_new();
  PanePutInWindow(this, true);
  SignalConnectBridged<&RuntimeCustomControlPane::Exposed>(mWidget, "expose-event", static_cast<Pane*>(this));
}

gboolean RuntimeCustomControlPane::Exposed(GtkWidget*, GdkEventExpose*, gpointer data) {
  auto* self = static_cast<RuntimeCustomControlPane*>(static_cast<Pane*>(data));
  if (!self->HoldChain()) return FALSE;
  if (Graphics* graphics = self->NewGraphics()) {
    self->Draw(graphics);
    GraphicsDelete(graphics);
  }
  self->ReleaseChain();
  return FALSE;
}

// The plug-in's Graphics borrows the drawing context for the call only.
void RuntimeCustomControlPane::Paint(Graphics* graphics, void (*entry)(void*, void*)) {
  if (!entry || !graphics) return;
  RuntimeObjectHeader* object = NewGraphicsObject(graphics);
  if (!object) return;
  entry(mControl, object);
  GraphicsObjectTakeGraphics(object);
  RuntimeUnlockObject(object);
}

// The plug-in draws its picture once, by its DrawInto entry when it has one,
// else by its draw entry; the children follow.
void RuntimeCustomControlPane::DrawInto(Graphics* graphics) {
  if (!Behaviour() || !Behaviour()->drawInto) {
    SubPane::DrawInto(graphics);
    return;
  }
  SubPaneDrawTreeInto(this, graphics, [](SubPane* pane, Graphics* g) {
    auto* self = static_cast<RuntimeCustomControlPane*>(pane);
    self->Paint(g, self->Behaviour() ? self->Behaviour()->drawInto : nullptr);
  });
}

bool RuntimeCustomControlPane::HoldChain() {
  if (!SubPane::HoldChain()) return false;
  RuntimeLockObject(mControl);
  mHeldControls.Append(mControl);
  return true;
}

// The control is let go first: its destructor may still ask the pane to close.
bool RuntimeCustomControlPane::ReleaseChain() {
  bool ended = !mControl || mClosing;
  if (mHeldControls.Count() > 0) {
    RuntimeObjectHeader* held = mHeldControls[mHeldControls.Count() - 1];
    mHeldControls.RemoveAt(mHeldControls.Count() - 1);
    RuntimeUnlockObject(held);
  }
  return SubPane::ReleaseChain() || ended;
}

bool RuntimeCustomControlPane::MouseDown(int32_t x, int32_t y, uint16_t modifiers) {
  if (!Behaviour() || !Behaviour()->mouseDown) return false;
  auto entry = Behaviour()->mouseDown;
  PaneSetFocus(this);
  if (!HoldChain()) return true;
  const bool handled = entry(mControl, x - mBounds.left, y - mBounds.top, modifiers);
  if (ReleaseChain()) return true;
  if (!handled) return false;
  RuntimeSetMouseDownPane(this);
  return true;
}

void RuntimeCustomControlPane::CallHeldAt(void (*entry)(void*, int32_t, int32_t), int32_t x, int32_t y) {
  if (!entry) return;
  PaneSetFocus(this);
  if (!HoldChain()) return;
  entry(mControl, x, y);
  ReleaseChain();
}

void RuntimeCustomControlPane::MouseDrag(int32_t x, int32_t y) {
  CallHeldAt(Behaviour() ? Behaviour()->mouseDrag : nullptr, x - mBounds.left, y - mBounds.top);
}

void RuntimeCustomControlPane::MouseUp(int32_t x, int32_t y) {
  CallHeldAt(Behaviour() ? Behaviour()->mouseUp : nullptr, x - mBounds.left, y - mBounds.top);
}

// The plug-in hears the point in window coordinates.
void RuntimeCustomControlPane::MouseMove(int32_t x, int32_t y) {
  CallHeldAt(Behaviour() ? Behaviour()->mouseMove : nullptr, x, y);
}

void RuntimeCustomControlPane::CallHeld(void (*entry)(void*)) {
  if (!entry) return;
  PaneSetFocus(this);
  if (!HoldChain()) return;
  entry(mControl);
  ReleaseChain();
}

// A closing pane cannot be held, and still tells the plug-in.
void RuntimeCustomControlPane::CallCurrent(void (*entry)(void*)) {
  PaneSetFocus(this);
  if (!entry) return;
  const bool held = HoldChain();
  entry(mControl);
  if (held) ReleaseChain();
}

// Keys reach the window's routing, not a GTK widget the window may focus.
void RuntimeCustomControlPane::GotFocus() {
  if (Window* window = PaneGetWindow(this)) gtk_window_set_focus(window->GetGtkWindow(), nullptr);
  CallCurrent(Behaviour() ? Behaviour()->gotFocus : nullptr);
}

bool RuntimeCustomControlPane::AcceptsFocus() {
  if (!IsVisible() || !mEnabled) return false;
  if (mLoaded->record->flags & kPluginControlAlwaysFocusable) return true;
  if (mLoaded->record->version < kPluginControlFocusQueryVersion || !Behaviour() || !Behaviour()->acceptsFocus) {
    return false;
  }
  auto entry = Behaviour()->acceptsFocus;
  if (!HoldChain()) return false;
  const bool accepts = entry(mControl);
  return !ReleaseChain() && accepts;
}

bool RuntimeCustomControlPane::KeyDown(uint32_t character, int32_t keyCode, uint16_t modifiers) {
  if (SubPane::KeyDown(character, keyCode, modifiers)) return true;
  if (!Behaviour() || !Behaviour()->keyDown) return false;
  auto entry = Behaviour()->keyDown;
  PaneSetFocus(this);
  if (!HoldChain()) return true;
  const bool handled = entry(mControl, static_cast<int32_t>(character), keyCode, modifiers);
  return ReleaseChain() || handled;
}

// The framework's key-up carries the character only.
bool RuntimeCustomControlPane::KeyUp(uint32_t character) {
  if (SubPane::KeyUp(character)) return true;
  if (!Behaviour() || !Behaviour()->keyUp) return false;
  auto entry = Behaviour()->keyUp;
  PaneSetFocus(this);
  if (!HoldChain()) return true;
  const bool handled = entry(mControl, static_cast<int32_t>(character), 0, 0);
  return ReleaseChain() || handled;
}

// The state changes that the broadcast makes tell the plug-in, which may close
// the control: the pane lives on until the broadcast has passed its children.
void RuntimeCustomControlPane::BroadcastState(int32_t code) {
  if (code == kPluginBroadcastState) {
    auto entry = Behaviour() ? Behaviour()->stateBroadcast : nullptr;
    if (entry && HoldChain()) {
      entry(mControl, 0);
      ReleaseChain();
    }
    return;
  }
  if (code == kCheckOwnerState && !mControl) {
    ReportFailure(kSourcePath, 0, "mOwner and mOwner->mControl and mOwner->mControl->ctl");
  }
  const bool held = HoldChain();
  SubPane::BroadcastState(code);
  if (held) ReleaseChain();
}

void RuntimeCustomControlPane::Refresh(bool) {
  PaneSetFocus(this);
  Rect grown = mBounds;
  InsetRect(&grown, -kRefreshMargin, -kRefreshMargin);
  PaneInvalidateRect(this, grown);
}

// The parents are asked after the plug-in, which may close the control.
void RuntimeCustomControlPane::EnableMenuItems() {
  auto entry = Behaviour() ? Behaviour()->enableMenuItems : nullptr;
  if (!entry || !HoldChain()) {
    SubPane::EnableMenuItems();
    return;
  }
  entry(mControl);
  if (!ReleaseChain()) SubPane::EnableMenuItems();
}

// The plug-in may close the control or its window: a closed pane takes the
// command, and the parents are not asked.
bool RuntimeCustomControlPane::MenuItemAction(Menu* item) {
  auto entry = Behaviour() ? Behaviour()->menuItemAction : nullptr;
  if (!entry) return SubPane::MenuItemAction(item);
  if (!HoldChain()) return true;
  const bool handled = entry(mControl, item);
  return ReleaseChain() || handled;
}

// The base's Close lets go of the pane, so it runs once however often the
// pane is closed.
void RuntimeCustomControlPane::Close() {
  DiscardIdleTask();
  if (mClosed) return;
  mClosed = 1;
  mClosing = 1;
  CallCurrent(Behaviour() ? Behaviour()->close : nullptr);
  SubPane::Close();
}

bool RuntimeCustomControlPane::MouseWheel(int32_t x, int32_t y, int32_t, int32_t dy) {
  if (!Behaviour() || !Behaviour()->mouseWheel) return false;
  auto entry = Behaviour()->mouseWheel;
  PaneSetFocus(this);
  if (!HoldChain()) return false;
  const bool handled = entry(mControl, x, y, dy);
  return ReleaseChain() || handled;
}

void RuntimeCustomControlPane::RunIdle() {
  if (!Behaviour() || !Behaviour()->idle || !HoldChain()) return;
  PaneSetFocus(this);
  Behaviour()->idle(mControl);
  ReleaseChain();
}

void pluginBackgroundTask::Run() {
  mRunning = true;
  mPane->RunIdle();
  mRunning = false;
  if (mDiscarded) delete this;
}

}  // namespace

SubPane* NewRuntimeCustomControlPane(RuntimeObjectHeader* control, LoadedControl* loaded, const Rect& bounds) {
  return new RuntimeCustomControlPane(control, loaded, bounds);
}

bool RuntimeCustomControlPaneClosing(SubPane* pane) { return static_cast<RuntimeCustomControlPane*>(pane)->Closing(); }

void RuntimeCustomControlPaneForget(SubPane* pane, RuntimeObjectHeader* control) {
  static_cast<RuntimeCustomControlPane*>(pane)->Forget(control);
}

}  // namespace kq
