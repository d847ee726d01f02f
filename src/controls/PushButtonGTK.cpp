// The push button's pane over a GtkButton whose child label shows the caption.
#include "controls/ControlTextStyle.h"
#include "controls/PushButton.h"
#include "controls/WidgetPaint.h"
#include "graphics/Graphics.h"
#include "lang/StringFunctions.h"
#include "ui/ControlWidgetSignalsGTK.h"
#include "ui/GTKHelpers.h"
#include "ui/GTKHelpersFonts.h"
#include "ui/PaneSlots.h"
#include "ui/SignalConnectGTK.h"

namespace kq {
namespace {

// Clicks reach the delegate's Action by three routes: the widget's activate signal, a mouse
// release in MouseUp, and a call to Push.
class PushButtonGTK final : public PushButton {
 public:
  PushButtonGTK(PushButtonDelegate* delegate, const TextStyle& style, SubPane* parent, int32_t panelIndex,
                const Rect& bounds, TULOstring caption);
  ~PushButtonGTK() override;

  bool MouseDown(int32_t x, int32_t y, uint16_t modifiers) override;
  void MouseUp(int32_t x, int32_t y) override;
  void GotFocus() override;
  void LostFocus() override;
  Pane* GetDefaultButton() override { return ShownWithFlag(mDefault); }
  Pane* GetCancelButton() override { return ShownWithFlag(mCancel); }
  void Push() override { mButtonDelegate->Action(this); }
  void DrawInto(Graphics* graphics) override;

  void SetDefault(bool isDefault) override;
  void SetCancel(bool isCancel) override { mCancel = isCancel; }
  void SetCaption(TULOstring caption) override;
  void SetTextStyle(const TextStyle& style) override;

 private:
  static void Activated(GtkWidget*, gpointer data);
  // Answers with this pane only when the flag is set and the button is enabled and visible, so a
  // hidden or disabled default button is not offered.
  Pane* ShownWithFlag(uint8_t flag) { return flag && mEnabled && IsVisible() ? this : nullptr; }
  // Fetches the button's only child on each call; the casts hold because the constructor makes the
  // button with a label inside.
  GtkLabel* Label() const { return GTK_LABEL(gtk_bin_get_child(GTK_BIN(mWidget))); }

  // Own reference to the caption as given, ampersands included; DrawInto measures from it.
  TULOstring mCaption = nullptr;
  uint8_t mCancel = 0;
  uint8_t mDefault = 0;
  PushButtonDelegate* mButtonDelegate;
  TextStyle mStyle{};
  int32_t mPressed = 0;  // the application's MouseDown claimed the current click
};

// The order matters. The widget is made with an empty label so that Label() has something to find,
// and the style is set before the caption because SetCaption passes mStyle on to the label.
PushButtonGTK::PushButtonGTK(PushButtonDelegate* delegate, const TextStyle& style, SubPane* parent,
                             int32_t panelIndex, const Rect& bounds, TULOstring caption)
    : PushButton(parent, panelIndex, bounds), mButtonDelegate(delegate) {
  mWidget = gtk_button_new_with_label("");
  PanePutInWindow(this, true);
  SetTextStyle(style);
  SetCaption(caption);
  // The pointer is turned into a Pane* before it becomes untyped data, because Activated casts it
  // back from exactly that type.
  SignalConnectBridged<&PushButtonGTK::Activated>(mWidget, "activate", static_cast<Pane*>(this));
  ConnectControlWidgetSignals(mWidget, this);
}

PushButtonGTK::~PushButtonGTK() {
  StringRelease(mCaption);
  StringRelease(mStyle.fontName);
}

void PushButtonGTK::Activated(GtkWidget*, gpointer data) {
  auto* self = static_cast<PushButtonGTK*>(static_cast<Pane*>(data));
  if (self->mButtonDelegate) self->mButtonDelegate->Action(self);
}

// Returns true when the click is dealt with. The handler may close the window, so the chain is
// held around the call, and a true result from ReleaseChain leaves before any member is touched.
bool PushButtonGTK::MouseDown(int32_t x, int32_t y, uint16_t) {
  if (!mEnabled || !mButtonDelegate) return false;
  if (!HoldChain()) return true;
  // The delegate gets coordinates relative to the button: with left at 100, an x of 130 arrives as
  // 30.
  const bool pressed = mButtonDelegate->MouseDown(this, x - mBounds.left, y - mBounds.top);
  if (ReleaseChain()) return true;
  mPressed = pressed;
  RuntimeSetMouseDownPane(this);
  return pressed;
}

// Ends a click in one of two ways. If the application claimed the press it gets MouseUp; otherwise
// a release of button 1 inside the bounds becomes Action.
void PushButtonGTK::MouseUp(int32_t x, int32_t y) {
  if (!mButtonDelegate) {
    mPressed = 0;
    return;
  }
  if (!HoldChain()) return;
  if (mPressed) {
    mButtonDelegate->MouseUp(this, x - mBounds.left, y - mBounds.top);
  } else if (GdkEvent* event = gtk_get_current_event()) {
    // The right and bottom edges are outside: with left 100 and right 180, x from 100 to 179
    // counts and 180 does not.
    const bool inside = x >= mBounds.left && x < mBounds.right && y >= mBounds.top && y < mBounds.bottom;
    if (event->type == GDK_BUTTON_RELEASE && event->button.button == 1 && inside) mButtonDelegate->Action(this);
    // gtk_get_current_event returns a copy that the caller must free.
    gdk_event_free(event);
  }
  if (ReleaseChain()) return;
  mPressed = 0;
}

void PushButtonGTK::GotFocus() {
  if (!mClosing && mButtonDelegate) mButtonDelegate->GotFocus(this);
}

void PushButtonGTK::LostFocus() {
  if (!mClosing && mButtonDelegate) mButtonDelegate->LostFocus(this);
}

// GTK lets a widget grab the default only once it carries GTK_CAN_DEFAULT, so the flag is set
// first.
void PushButtonGTK::SetDefault(bool isDefault) {
  if (isDefault) {
    GTK_WIDGET_SET_FLAGS(mWidget, GTK_CAN_DEFAULT);
    gtk_widget_grab_default(mWidget);
  } else {
    GTK_WIDGET_UNSET_FLAGS(mWidget, GTK_CAN_DEFAULT);
  }
  mDefault = isDefault;
}

void PushButtonGTK::SetCaption(TULOstring caption) {
  LabelSetTextWithMnemonic(Label(), caption, mStyle);
  StringAssign(&mCaption, &caption);
}

// The style is copied into mStyle first and applied from there, since later captions and painting
// use it too.
void PushButtonGTK::SetTextStyle(const TextStyle& style) {
  PaneStyleAssign(&mStyle, style);
  WidgetApplyTextStyle(GTK_WIDGET(Label()), mStyle);
}

// Paints the button into a Graphics: the themed box first, then the label on top, then whatever
// the base class draws.
void PushButtonGTK::DrawInto(Graphics* graphics) {
  WidgetPaintTarget target(graphics, this);
  if (target.drawable) {
    gtk_paint_box(mWidget->style, target.drawable, static_cast<GtkStateType>(GTK_WIDGET_STATE(mWidget)), GTK_SHADOW_OUT, &target.area, mWidget,
                  mDefault ? "buttondefault" : "button", target.area.x, target.area.y, target.area.width,
                  target.area.height);
    // The font must be set before the text is measured below.
    graphics->SetTextStyle(mStyle);
    TULOstring shown = CaptionWithConvertedAmpersands(mCaption);
    // Centres the text. A width of 80 and text of 50 give 15; a width of 40 gives -5, which the
    // next step raises to 0 so that long text starts at the left edge.
    const int32_t offset = static_cast<int32_t>((mWidth - graphics->StringWidth(shown)) * 0.5);
    StringRelease(shown);
    const int32_t textX = (offset < 0 ? 0 : offset) + target.area.x;
    const int32_t textY = (mHeight - graphics->TextHeight()) / 2 + target.area.y;
    WidgetPaintLabel(GTK_WIDGET(Label()), target, textX, textY);
  }
  SubPane::DrawInto(graphics);
}

}  // namespace

// The one way to make this pane from outside, as the class itself is local to the file.
PushButton* PushButtonNew(PushButtonDelegate* delegate, const TextStyle& style, SubPane* parent, int32_t panelIndex,
                          const Rect& bounds, TULOstring caption) {
  return new PushButtonGTK(delegate, style, parent, panelIndex, bounds, caption);
}

}  // namespace kq
