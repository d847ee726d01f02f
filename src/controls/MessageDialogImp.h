// The alert window that the run-time draws for a message dialog: a window of
// its own with the icon at the top left, the message and the explanation
// wrapped beside it and a centred row of push buttons, whose presses it hears
// as their delegate. Each show builds one and closes it before returning.
#pragma once

#include <cstdint>

#include "controls/MessageDialog.h"
#include "controls/PushButton.h"
#include "graphics/TextStyle.h"
#include "ui/Window.h"

namespace kq {

struct MessageDialog {
  class Imp;
};

class MessageDialog::Imp final : public Window, public PushButtonDelegate {
 public:
  // Lays the window out for the dialog, placed in the middle of the screen
  // and not yet shown. Empty captions become the default ones in the dialog.
  explicit Imp(MessageDialogObject* dialog);
  ~Imp() override;

  void Draw(Graphics* graphics) override;
  // The close box counts as the cancel button, shown or not.
  bool CloseRequest() override;

  // Records which button ended the run and hides the window, which ends it.
  void ButtonPressed(SubPane* button);

  void Action(SubPane* pane) override { ButtonPressed(pane); }
  bool MouseDown(SubPane*, int32_t, int32_t) override { return false; }
  bool MouseUp(SubPane*, int32_t, int32_t) override { return false; }
  void GotFocus(SubPane*) override {}
  void LostFocus(SubPane*) override {}

  // -1 until a button ends the run, then its code. A run of its own: an
  // alert shown from a handler while this one waits has another window.
  int32_t Result() const { return mResult; }

  MessageDialogObject* mDialog;
  PushButton* mActionButton = nullptr;
  PushButton* mCancelButton = nullptr;     // nil when not shown
  PushButton* mAlternateButton = nullptr;  // nil when not shown
  int32_t mIconLeft = 10;
  int32_t mIconTop = 12;
  int32_t mIconSize = 32;
  Rect mMessageRect{};
  Rect mExplanationRect{};
  TextStyle mMessageStyle{};
  TextStyle mExplanationStyle{};
  TextStyle mButtonStyle{};

 private:
  int32_t mResult = kMessageDialogNoButton;
};

}  // namespace kq
