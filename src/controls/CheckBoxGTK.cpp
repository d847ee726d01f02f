// The check box's pane over a GtkCheckButton; the indeterminate state is the
// button's inconsistent look over an active button.
#include "controls/CheckBox.h"
#include "controls/ToggleButtonGTK.h"
#include "ui/ControlWidgetSignalsGTK.h"
#include "ui/SignalConnectGTK.h"

namespace kq {

// The binding starts with a null owner, which CheckBoxCreatePane sets once the pane has been made.
CheckBox::CheckBox(SubPane* parent, int32_t panelIndex, const Rect& bounds) : SubPane(parent, panelIndex, bounds) {
  DataSourceBindingInit(&mBinding, nullptr, kBoundPartCheckBox);
}

CheckBox::~CheckBox() { DataSourceBindingDestroy(&mBinding); }

namespace {

class CheckBoxGTK final : public ToggleButtonGTK<CheckBox> {
 public:
  CheckBoxGTK(CheckBoxDelegate* delegate, const TextStyle& style, SubPane* parent, int32_t panelIndex,
              const Rect& bounds, TULOstring caption, int32_t state);

  void DrawInto(Graphics* graphics) override;

  void SetState(int32_t state) override;
  int32_t GetState() override;
  // GTK emits "toggled" only when the active flag really changes, so setting the present value
  // again reports nothing to the delegate.
  void SetValue(bool value) override { gtk_toggle_button_set_active(Button(), value); }
  bool GetValue() override { return gtk_toggle_button_get_active(Button()); }

 private:
  static void Toggled(GtkToggleButton* button, gpointer data);

  CheckBoxDelegate* mBoxDelegate;
  // Non-zero only while SetState is making the button indeterminate; it tells Toggled that the
  // change is not a click.
  uint8_t mSettingState = 0;
};

CheckBoxGTK::CheckBoxGTK(CheckBoxDelegate* delegate, const TextStyle& style, SubPane* parent, int32_t panelIndex,
                         const Rect& bounds, TULOstring caption, int32_t state)
    : ToggleButtonGTK(delegate, parent, panelIndex, bounds), mBoxDelegate(delegate) {
  mWidget = gtk_check_button_new_with_label("");
  PanePutInWindow(this, true);
  SetTextStyle(style);
  SetCaption(caption);
  // Applied before "toggled" is connected, so the starting state does not reach the delegate as a
  // change.
  SetState(state);
  ConnectControlMouseSignals(mWidget, this);
  // The pointer is passed as a Pane* because Toggled casts the untyped data back to Pane* first;
  // both casts must name the same type.
  SignalConnectBridged<&CheckBoxGTK::Toggled>(mWidget, "toggled", static_cast<Pane*>(this));
  ConnectControlFocusSignal(mWidget, this);
}

// A click on an indeterminate box unchecks it.
void CheckBoxGTK::Toggled(GtkToggleButton* button, gpointer data) {
  auto* self = static_cast<CheckBoxGTK*>(static_cast<Pane*>(data));
  // An indeterminate button is active, so a click has already made it inactive here. Clearing the
  // inconsistent look completes the change, and ValueChanged then finds an unchecked box.
  if (!self->mSettingState && gtk_toggle_button_get_inconsistent(button)) {
    gtk_toggle_button_set_active(button, FALSE);
    gtk_toggle_button_set_inconsistent(button, FALSE);
  }
  if (self->mBoxDelegate) self->mBoxDelegate->ValueChanged(self);
}

void CheckBoxGTK::SetState(int32_t state) {
  if (state == kCheckBoxIndeterminate) {
    mSettingState = 1;
    // Set before the active flag, so a delegate called from the toggle already reads
    // indeterminate. From unchecked, the next call emits "toggled", and without the flag Toggled
    // would undo both settings. From checked, nothing is emitted.
    gtk_toggle_button_set_inconsistent(Button(), TRUE);
    gtk_toggle_button_set_active(Button(), TRUE);
    mSettingState = 0;
    return;
  }
  // Cleared first, so that Toggled sees an ordinary button. Going from indeterminate to checked
  // emits nothing, as the button is already active.
  gtk_toggle_button_set_inconsistent(Button(), FALSE);
  gtk_toggle_button_set_active(Button(), state == kCheckBoxChecked);
}

int32_t CheckBoxGTK::GetState() {
  // Tested first, because an indeterminate button is active too and would otherwise read as
  // checked.
  if (gtk_toggle_button_get_inconsistent(Button())) return kCheckBoxIndeterminate;
  return gtk_toggle_button_get_active(Button()) ? kCheckBoxChecked : kCheckBoxUnchecked;
}

void CheckBoxGTK::DrawInto(Graphics* graphics) {
  DrawIndicatorAndLabel(graphics, [this](const WidgetPaintTarget& target) {
    // Indexed by GetState, so the order must follow the values of the state constants: raised for
    // unchecked, sunken for checked, etched for indeterminate.
    static const GtkShadowType kShadows[] = {GTK_SHADOW_OUT, GTK_SHADOW_IN, GTK_SHADOW_ETCHED_IN};
    gtk_paint_check(mWidget->style, target.drawable, PaintState(), kShadows[GetState()], &target.area, mWidget,
                    "checkbox", target.area.x, target.area.y, kIndicatorWidth, target.area.height);
  });
}

}  // namespace

CheckBox* NewCheckBoxGTK(CheckBoxDelegate* delegate, const TextStyle& style, SubPane* parent, int32_t panelIndex,
                         const Rect& bounds, TULOstring caption, int32_t state) {
  return new CheckBoxGTK(delegate, style, parent, panelIndex, bounds, caption, state);
}

}  // namespace kq
