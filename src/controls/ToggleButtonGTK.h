// What the check box's and the radio button's panes share: a GtkToggleButton
// whose mnemonic label takes the caption and text style, and whose presses
// and focus changes go to the control's click delegate.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "controls/ClickRouter.h"
#include "controls/ControlTextStyle.h"
#include "controls/WidgetPaint.h"
#include "graphics/Graphics.h"
#include "ui/GTKHelpers.h"
#include "ui/GTKHelpersFonts.h"
#include "ui/PaneSlots.h"

namespace kq {

// Base must be a SubPane whose mWidget is a toggle button with a label as its child. That widget
// has to exist before SetCaption or SetTextStyle is called, as both reach the label through it.
template <typename Base>
class ToggleButtonGTK : public Base {
 public:
  template <typename... BaseArguments>
  explicit ToggleButtonGTK(ClickDelegate* delegate, BaseArguments... arguments)
      : Base(arguments...), mClickDelegate(delegate) {}
  // Releases the two strings it owns; the click delegate is left to its owner.
  ~ToggleButtonGTK() override {
    StringRelease(mCaption);
    StringRelease(mStyle.fontName);
  }

  bool MouseDown(int32_t x, int32_t y, uint16_t) override {
    if (!this->mEnabled || !mClickDelegate) return false;
    // The delegate may run application code, so the pane is held across the call. When
    // ReleaseChain returns true the method leaves without touching a member.
    if (!this->HoldChain()) return true;
    const bool claimed = mClickDelegate->MouseDown(this, x - this->mBounds.left, y - this->mBounds.top);
    if (this->ReleaseChain()) return true;
    // Only a claimed press makes this the mouse-down pane.
    if (claimed) RuntimeSetMouseDownPane(this);
    return claimed;
  }
  // Not tested for the enabled state, so a control disabled during a press still reports its
  // release.
  void MouseUp(int32_t x, int32_t y) override {
    if (!mClickDelegate || !this->HoldChain()) return;
    mClickDelegate->MouseUp(this, x - this->mBounds.left, y - this->mBounds.top);
    this->ReleaseChain();
  }
  void GotFocus() override {
    if (!this->mClosing && mClickDelegate) mClickDelegate->GotFocus(this);
  }
  void LostFocus() override {
    if (!this->mClosing && mClickDelegate) mClickDelegate->LostFocus(this);
  }
  void SetCaption(TULOstring caption) override {
    LabelSetTextWithMnemonic(Label(), caption, mStyle);
    StringAssign(&mCaption, &caption);
  }
  void SetTextStyle(const TextStyle& style) override {
    PaneStyleAssign(&mStyle, style);
    WidgetApplyTextStyle(GTK_WIDGET(Label()), mStyle);
  }

 protected:
  static constexpr int32_t kIndicatorWidth = 18;
  static constexpr int32_t kLabelOffset = 20;

  GtkToggleButton* Button() const { return GTK_TOGGLE_BUTTON(this->mWidget); }
  GtkLabel* Label() const { return GTK_LABEL(gtk_bin_get_child(GTK_BIN(this->mWidget))); }
  GtkStateType PaintState() const { return this->mEnabled ? GTK_STATE_NORMAL : GTK_STATE_INSENSITIVE; }

  // The theme's indicator, drawn by paintIndicator(target), then the label
  // beside it, then the panes inside.
  template <typename PaintIndicator>
  void DrawIndicatorAndLabel(Graphics* graphics, PaintIndicator paintIndicator) {
    WidgetPaintTarget target(graphics, this);
    if (target.drawable) {
      paintIndicator(target);
      graphics->SetTextStyle(mStyle);
      // Centres the text in height: a pane 30 high with text 16 high in an area starting at y 5
      // gives 7 + 5 = 12.
      const int32_t textY = (this->mHeight - graphics->TextHeight()) / 2 + target.area.y;
      WidgetPaintLabel(GTK_WIDGET(Label()), target, target.area.x + kLabelOffset, textY);
    }
    // The qualified call is not virtual, so a DrawInto override that calls this method is not
    // entered again. It runs even without a drawable.
    this->SubPane::DrawInto(graphics);
  }

  TULOstring mCaption = nullptr;
  ClickDelegate* mClickDelegate;
  TextStyle mStyle{};
};

}  // namespace kq
