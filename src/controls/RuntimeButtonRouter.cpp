/*
 * Turns a push button pane's reports into its control's events: an action notifies the bound
 * receivers before the Action handler fires, while mouse and focus reports go straight to their
 * handlers, and the mouse handlers' answer is returned to the pane.
 */
#include "controls/HandlerCalls.h"
#include "controls/PushButton.h"
#include "ui/ActionInterfaces.h"

namespace kq {
namespace {

// These values are passed to PushButtonEventHook, so their order must match its events.
enum : int32_t { kAction = 0, kMouseDown, kMouseUp, kGotFocus, kLostFocus };

}  // namespace

void RuntimeButtonRouter::Action(SubPane*) {
  NotifyActionReceivers(AsPushButton(mOwner)->actionReceivers);
  FireHandler(mOwner, PushButtonEventHook(kAction));
}

bool RuntimeButtonRouter::MouseDown(SubPane*, int32_t x, int32_t y) {
  return FirePointHandler(mOwner, PushButtonEventHook(kMouseDown), x, y);
}

bool RuntimeButtonRouter::MouseUp(SubPane*, int32_t x, int32_t y) {
  return FirePointHandler(mOwner, PushButtonEventHook(kMouseUp), x, y);
}

void RuntimeButtonRouter::GotFocus(SubPane* pane) { FireFocusHandler(mOwner, PushButtonEventHook(kGotFocus), pane); }

void RuntimeButtonRouter::LostFocus(SubPane* pane) {
  FireFocusHandler(mOwner, PushButtonEventHook(kLostFocus), pane);
}

}  // namespace kq
