// The radio button's pane and the run-time's radio groups: the buttons of
// one parent pane and one panel page. As in GTK's own groups, any member
// takes the focus when clicked, Tab enters a group only at its checked
// member (its first when none is), and the arrow keys check the next or
// previous member, which takes the focus.
#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <vector>

#include "controls/RadioButton.h"
#include "controls/ToggleButtonGTK.h"
#include "ui/ControlWidgetSignalsGTK.h"
#include "ui/PaneChainHold.h"
#include "ui/SignalConnectGTK.h"

namespace kq {
namespace {

struct RadioGroup {
  SubPane* parent;
  int32_t panelIndex;
  std::vector<RadioButton*> members;
};

std::vector<RadioGroup>& Groups() {
  static std::vector<RadioGroup> groups;
  return groups;
}

RadioGroup* GroupOf(SubPane* parent, int32_t panelIndex) {
  for (RadioGroup& group : Groups()) {
    if (group.parent == parent && group.panelIndex == panelIndex) return &group;
  }
  return nullptr;
}

// Leaves whatever group holds the pane; groups left empty go when asked.
void Leave(RadioButton* pane, bool dropEmpty) {
  for (auto group = Groups().begin(); group != Groups().end(); ++group) {
    auto member = std::find(group->members.begin(), group->members.end(), pane);
    if (member == group->members.end()) continue;
    group->members.erase(member);
    if (dropEmpty && group->members.empty()) Groups().erase(group);
    return;
  }
}

void Join(RadioButton* pane) {
  SubPane* parent = pane->GetParent();
  if (RadioGroup* group = GroupOf(parent, pane->mPanelIndex)) {
    if (std::find(group->members.begin(), group->members.end(), pane) != group->members.end()) return;
  }
  Leave(pane, false);
  if (RadioGroup* group = GroupOf(parent, pane->mPanelIndex)) {
    group->members.push_back(pane);
  } else {
    Groups().push_back(RadioGroup{parent, pane->mPanelIndex, {pane}});
  }
}

class RadioButtonGTK final : public ToggleButtonGTK<RadioButton> {
 public:
  RadioButtonGTK(RadioButtonDelegate* delegate, const TextStyle& style, SubPane* parent, int32_t panelIndex,
                 const Rect& bounds, TULOstring caption, bool value);
  ~RadioButtonGTK() override;

  bool AcceptsFocus() override { return mEnabled && IsVisible() && !mClosing; }
  bool IsTabStop() override { return SubPane::IsTabStop() && IsGroupEntry(); }
  void SetParent(SubPane* parent) override {
    RadioButton::SetParent(parent);
    Join(this);
  }
  // Inserting or removing a panel page renumbers the pages after it.
  void SetPanelIndex(int32_t index) override {
    RadioButton::SetPanelIndex(index);
    Join(this);
  }
  void DrawInto(Graphics* graphics) override;

  void SetValue(bool value) override;
  bool GetValue() override { return gtk_toggle_button_get_active(Button()); }

 private:
  static void Toggled(GtkToggleButton* button, gpointer data);
  static gboolean KeyPressed(GtkWidget* widget, GdkEventKey* event, gpointer data);
  bool IsGroupEntry();
  void CheckNeighbour(bool forward);

  RadioButtonDelegate* mRadioDelegate;
  GtkWidget* mPartner;  // never shown; activating it switches the button off
};

RadioButtonGTK::RadioButtonGTK(RadioButtonDelegate* delegate, const TextStyle& style, SubPane* parent,
                               int32_t panelIndex, const Rect& bounds, TULOstring caption, bool value)
    : ToggleButtonGTK(delegate, parent, panelIndex, bounds), mRadioDelegate(delegate) {
  mPartner = gtk_radio_button_new_with_label(nullptr, "");
  g_object_ref_sink(mPartner);
  mWidget = gtk_radio_button_new_with_label(gtk_radio_button_get_group(GTK_RADIO_BUTTON(mPartner)), "");
  Join(this);
  PanePutInWindow(this, true);
  SetTextStyle(style);
  SetCaption(caption);
  if (value) gtk_toggle_button_set_active(Button(), TRUE);
  SignalConnectBridged<&RadioButtonGTK::Toggled>(mWidget, "toggled", static_cast<Pane*>(this));
  // Only the keys that the window and its KeyDown left to the widget.
  SignalConnectBridged<&RadioButtonGTK::KeyPressed>(mWidget, "key-press-event", static_cast<Pane*>(this));
  ConnectControlWidgetSignals(mWidget, this);
}

RadioButtonGTK::~RadioButtonGTK() {
  Leave(this, true);
  gtk_widget_destroy(mPartner);
  g_object_unref(mPartner);
}

// Switching off is reported too, for the receivers of that transition.
void RadioButtonGTK::Toggled(GtkToggleButton* button, gpointer data) {
  auto* self = static_cast<RadioButtonGTK*>(static_cast<Pane*>(data));
  if (!gtk_toggle_button_get_active(button)) {
    if (self->mRadioDelegate) self->mRadioDelegate->ValueChanged(self);
    return;
  }
  self->SetValue(true);
  if (self->mRadioDelegate) self->mRadioDelegate->Action(self);
}

// Each switch fires a handler, which may close this button or another of
// its group: the caller holds this one, and the others are held until the
// group is done.
void RadioButtonGTK::SetValue(bool value) {
  if (!value) {
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(mPartner), TRUE);
    return;
  }
  if (RadioGroup* group = GroupOf(GetParent(), mPanelIndex)) {
    const std::vector<RadioButton*> members = group->members;
    for (RadioButton* member : members) member->Retain();
    for (RadioButton* member : members) {
      if (member != this && !member->mClosing && !mClosing) member->SetValue(false);
    }
    for (RadioButton* member : members) member->Release();
  }
  if (!mClosing) gtk_toggle_button_set_active(Button(), TRUE);
}

// The checked member that can take the focus, else the first that can.
bool RadioButtonGTK::IsGroupEntry() {
  RadioGroup* group = GroupOf(GetParent(), mPanelIndex);
  if (!group) return true;
  RadioButton* first = nullptr;
  for (RadioButton* member : group->members) {
    if (!member->AcceptsFocus()) continue;
    if (member->GetValue()) return member == this;
    if (!first) first = member;
  }
  return first == this;
}

gboolean RadioButtonGTK::KeyPressed(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto* self = static_cast<RadioButtonGTK*>(static_cast<Pane*>(data));
  if (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SHIFT_MASK)) return FALSE;
  switch (event->keyval) {
    case GDK_Up: case GDK_KP_Up: case GDK_Left: case GDK_KP_Left:
      self->CheckNeighbour(false);
      return TRUE;
    case GDK_Down: case GDK_KP_Down: case GDK_Right: case GDK_KP_Right:
      self->CheckNeighbour(true);
      return TRUE;
    default:
      return FALSE;
  }
}

// The next (or previous) member that can take the focus, round the group's
// end, takes the focus and is checked, which fires its GotFocus and Action;
// either handler may close it or its window.
void RadioButtonGTK::CheckNeighbour(bool forward) {
  RadioGroup* group = GroupOf(GetParent(), mPanelIndex);
  if (!group) return;
  const std::vector<RadioButton*>& members = group->members;
  const auto at = std::find(members.begin(), members.end(), this);
  if (at == members.end()) return;
  const size_t count = members.size();
  const size_t self = static_cast<size_t>(at - members.begin());
  for (size_t step = 1; step < count; ++step) {
    RadioButton* member = members[(forward ? self + step : self + count - step) % count];
    if (!member->AcceptsFocus()) continue;
    PaneChainHold hold(member);
    PaneTakeFocus(member);
    if (!hold.ClosedMeanwhile() && !member->GetValue()) member->SetValue(true);
    return;
  }
}

void RadioButtonGTK::DrawInto(Graphics* graphics) {
  DrawIndicatorAndLabel(graphics, [this](const WidgetPaintTarget& target) {
    gtk_paint_option(mWidget->style, target.drawable, PaintState(), GetValue() ? GTK_SHADOW_IN : GTK_SHADOW_OUT,
                     &target.area, mWidget, "checkbox", target.area.x, target.area.y, kIndicatorWidth,
                     target.area.height);
  });
}

}  // namespace

RadioButton* RadioButtonNew(RadioButtonDelegate* delegate, const TextStyle& style, SubPane* parent, int32_t panelIndex,
                            const Rect& bounds, TULOstring caption, bool value) {
  return new RadioButtonGTK(delegate, style, parent, panelIndex, bounds, caption, value);
}

}  // namespace kq
