// The check box's pane over a GtkCheckButton; the indeterminate state is the
// button's inconsistent look over an active button.
#include "controls/CheckBox.h"
#include "controls/ControlTextStyle.h"
#include "controls/WidgetPaint.h"
#include "ui/ControlWidgetSignalsGTK.h"
#include "ui/GTKHelpers.h"
#include "ui/GTKHelpersFonts.h"
#include "ui/PaneSlots.h"
#include "ui/SignalConnectGTK.h"

namespace kq {

CheckBox::CheckBox(SubPane* parent, int32_t panelIndex, const Rect& bounds) : SubPane(parent, panelIndex, bounds) {
  DataSourceBindingInit(&mBinding, nullptr, kBoundPartCheckBox);
}

CheckBox::~CheckBox() { DataSourceBindingDestroy(&mBinding); }

namespace {

constexpr int32_t kIndicatorWidth = 18;
constexpr int32_t kLabelOffset = 20;

class CheckBoxGTK final : public CheckBox {
 public:
  CheckBoxGTK(CheckBoxDelegate* delegate, const TextStyle& style, SubPane* parent, int32_t panelIndex,
              const Rect& bounds, TULOstring caption, int32_t state);
  ~CheckBoxGTK() override;

  bool MouseDown(int32_t x, int32_t y, uint16_t modifiers) override;
  void MouseUp(int32_t x, int32_t y) override;
  void GotFocus() override;
  void LostFocus() override;
  void DrawInto(Graphics* graphics) override;

  void SetState(int32_t state) override;
  int32_t GetState() override;
  void SetValue(bool value) override { gtk_toggle_button_set_active(Button(), value); }
  bool GetValue() override { return gtk_toggle_button_get_active(Button()); }
  void SetCaption(TULOstring caption) override;
  void SetTextStyle(const TextStyle& style) override;

 private:
  static void Toggled(GtkToggleButton* button, gpointer data);
  GtkToggleButton* Button() const { return GTK_TOGGLE_BUTTON(mWidget); }
  GtkLabel* Label() const { return GTK_LABEL(gtk_bin_get_child(GTK_BIN(mWidget))); }

  TULOstring mCaption = nullptr;
  CheckBoxDelegate* mBoxDelegate;
  TextStyle mStyle{};
  uint8_t mSettingState = 0;
};

CheckBoxGTK::CheckBoxGTK(CheckBoxDelegate* delegate, const TextStyle& style, SubPane* parent, int32_t panelIndex,
                         const Rect& bounds, TULOstring caption, int32_t state)
    : CheckBox(parent, panelIndex, bounds), mBoxDelegate(delegate) {
  mWidget = gtk_check_button_new_with_label("");
  PanePutInWindow(this, true);
  SetTextStyle(style);
  SetCaption(caption);
  SetState(state);
  ConnectControlMouseSignals(mWidget, this);
  SignalConnectBridged<&CheckBoxGTK::Toggled>(mWidget, "toggled", static_cast<Pane*>(this));
  ConnectControlFocusSignal(mWidget, this);
}

CheckBoxGTK::~CheckBoxGTK() {
  StringRelease(mCaption);
  StringRelease(mStyle.fontName);
}

// A click on an indeterminate box unchecks it.
void CheckBoxGTK::Toggled(GtkToggleButton* button, gpointer data) {
  auto* self = static_cast<CheckBoxGTK*>(static_cast<Pane*>(data));
  if (!self->mSettingState && gtk_toggle_button_get_inconsistent(button)) {
    gtk_toggle_button_set_active(button, FALSE);
    gtk_toggle_button_set_inconsistent(button, FALSE);
  }
  if (self->mBoxDelegate) self->mBoxDelegate->ValueChanged(self);
}

void CheckBoxGTK::SetState(int32_t state) {
  if (state == kCheckBoxIndeterminate) {
    mSettingState = 1;
    gtk_toggle_button_set_inconsistent(Button(), TRUE);
    gtk_toggle_button_set_active(Button(), TRUE);
    mSettingState = 0;
    return;
  }
  gtk_toggle_button_set_inconsistent(Button(), FALSE);
  gtk_toggle_button_set_active(Button(), state == kCheckBoxChecked);
}

int32_t CheckBoxGTK::GetState() {
  if (gtk_toggle_button_get_inconsistent(Button())) return kCheckBoxIndeterminate;
  return gtk_toggle_button_get_active(Button()) ? kCheckBoxChecked : kCheckBoxUnchecked;
}

bool CheckBoxGTK::MouseDown(int32_t x, int32_t y, uint16_t) {
  if (!mEnabled || !mBoxDelegate) return false;
  if (!HoldChain()) return true;
  const bool claimed = mBoxDelegate->MouseDown(this, x - mBounds.left, y - mBounds.top);
  if (ReleaseChain()) return true;
  if (claimed) RuntimeSetMouseDownPane(this);
  return claimed;
}

void CheckBoxGTK::MouseUp(int32_t x, int32_t y) {
  if (!mBoxDelegate || !HoldChain()) return;
  mBoxDelegate->MouseUp(this, x - mBounds.left, y - mBounds.top);
  ReleaseChain();
}

void CheckBoxGTK::GotFocus() {
  if (!mClosing && mBoxDelegate) mBoxDelegate->GotFocus(this);
}

void CheckBoxGTK::LostFocus() {
  if (!mClosing && mBoxDelegate) mBoxDelegate->LostFocus(this);
}

void CheckBoxGTK::SetCaption(TULOstring caption) {
  LabelSetTextWithMnemonic(Label(), caption, mStyle);
  StringAssign(&mCaption, &caption);
}

void CheckBoxGTK::SetTextStyle(const TextStyle& style) {
  PaneStyleAssign(&mStyle, style);
  WidgetApplyTextStyle(GTK_WIDGET(Label()), mStyle);
}

void CheckBoxGTK::DrawInto(Graphics* graphics) {
  WidgetPaintTarget target(graphics, this);
  if (target.drawable) {
    const GtkStateType state = mEnabled ? GTK_STATE_NORMAL : GTK_STATE_INSENSITIVE;
    static const GtkShadowType kShadows[] = {GTK_SHADOW_OUT, GTK_SHADOW_IN, GTK_SHADOW_ETCHED_IN};
    gtk_paint_check(mWidget->style, target.drawable, state, kShadows[GetState()], &target.area, mWidget, "checkbox",
                    target.area.x, target.area.y, kIndicatorWidth, target.area.height);
    graphics->SetTextStyle(mStyle);
    const int32_t textY = (mHeight - graphics->TextHeight()) / 2 + target.area.y;
    WidgetPaintLabel(GTK_WIDGET(Label()), target, target.area.x + kLabelOffset, textY);
  }
  SubPane::DrawInto(graphics);
}

}  // namespace

CheckBox* NewCheckBoxGTK(CheckBoxDelegate* delegate, const TextStyle& style, SubPane* parent, int32_t panelIndex,
                         const Rect& bounds, TULOstring caption, int32_t state) {
  return new CheckBoxGTK(delegate, style, parent, panelIndex, bounds, caption, state);
}

}  // namespace kq
