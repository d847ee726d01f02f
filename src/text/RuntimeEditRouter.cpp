// The router between an edit pane and its control: the pane's reports become
// the control's events, guarded against re-entry from the handlers.
#include "controls/HandlerCalls.h"
#include "text/EditField.h"
#include "text/TextCharacters.h"
#include "ui/ControlClass.h"

namespace kq {
namespace {

const ObjectHook* Hook(EditFieldEvent event) { return EditFieldEventHook(event); }

// Sets a guard for the length of one call and gives back what it was.
class GuardScope {
 public:
  explicit GuardScope(uint8_t* guard) : mGuard(guard), mWas(*guard) { *guard = 1; }
  ~GuardScope() { *mGuard = mWas; }
  GuardScope(const GuardScope&) = delete;
  GuardScope& operator=(const GuardScope&) = delete;

 private:
  uint8_t* mGuard;
  uint8_t mWas;
};

// The pane outlives a handler that closes its window until the call returns.
class PaneHold {
 public:
  explicit PaneHold(EditControl* pane) : mPane(pane) { pane->Retain(); }
  ~PaneHold() { mPane->Release(); }
  PaneHold(const PaneHold&) = delete;
  PaneHold& operator=(const PaneHold&) = delete;

 private:
  EditControl* mPane;
};

}  // namespace

void RuntimeEditRouter::TextChange(EditControl* pane) {
  EditFieldObject* self = AsEditField(mOwner);
  if (self->textChangeGuard) return;
  GuardScope guard(&self->textChangeGuard);
  PaneHold hold(pane);
  FireHandler(mOwner, Hook(kEditTextChange));
  if (self->dataNotifier && self->liveUpdate) EditPushToNotifier(mOwner);
  EditShowFormatted(mOwner, pane);
}

void RuntimeEditRouter::SelChange(EditControl* pane) {
  EditFieldObject* self = AsEditField(mOwner);
  if (self->selChangeGuard) return;
  GuardScope guard(&self->selChangeGuard);
  PaneHold hold(pane);
  FireHandler(mOwner, Hook(kEditSelChange));
}

bool RuntimeEditRouter::FormatSelection(EditControl*) {
  EditFieldObject* self = AsEditField(mOwner);
  if (StringLength(self->format) == 0) return false;
  self->savedSelStart = 0;
  self->savedSelEnd = TextCharacterCount(self->text);
  return true;
}

void RuntimeEditRouter::GotFocus(EditControl* pane) {
  EditShowRaw(mOwner, pane);
  FireFocusHandler(mOwner, Hook(kEditGotFocus), pane);
}

// The typed text is kept before the handler runs: the pane no longer has the
// focus, so Text answers the kept text rather than the pane's.
void RuntimeEditRouter::LostFocus(EditControl* pane) {
  PaneHold hold(pane);
  EditFieldObject* self = AsEditField(mOwner);
  if (StringLength(self->format)) {
    StringRelease(self->text);
    self->text = pane->GetTextUTF8();
  }
  FireFocusHandler(mOwner, Hook(kEditLostFocus), pane);
  if (AsEditField(mOwner)->dataNotifier) EditPushToNotifier(mOwner);
  EditShowFormatted(mOwner, pane);
}

bool RuntimeEditRouter::KeyDownByte(EditControl* pane, uint8_t key, uint16_t modifiers, int32_t extra) {
  TULOstring text = StringFromBytes(&key, 1, key < 0x80 ? kEncodingASCII : kEncodingMacRoman);
  const bool swallowed = KeyDownString(pane, text, modifiers, extra);
  StringRelease(text);
  return swallowed;
}

bool RuntimeEditRouter::KeyDownString(EditControl*, TULOstring key, uint16_t, int32_t) {
  return ControlFireKeyDown(mOwner, key);
}

void RuntimeEditRouter::EnableMenuItems(EditControl* pane) {
  EditMenuEnable(mOwner, pane);
  FireHandler(mOwner, Hook(kEditEnableMenuItems));
}

int32_t RuntimeEditRouter::ReservedQuery3(EditControl*) { return 0; }

bool RuntimeEditRouter::MenuItemAction(EditControl* pane, Menu* item) { return EditMenuPerform(mOwner, pane, item); }

int32_t RuntimeEditRouter::FocusCode(EditControl* pane, int32_t code) {
  if (code == 52) FireFocusHandler(mOwner, Hook(kEditGotFocus), pane);
  if (code == 53) FireFocusHandler(mOwner, Hook(kEditLostFocus), pane);
  return 0;
}

bool RuntimeEditRouter::MouseDown(EditControl*, int32_t x, int32_t y) {
  return FirePointHandler(mOwner, Hook(kEditMouseDown), x, y);
}

void RuntimeEditRouter::MouseUp(EditControl*, int32_t x, int32_t y) {
  using Handler = void (*)(RuntimeObjectHeader*, int32_t, int32_t);
  if (auto handler = reinterpret_cast<Handler>(ObjectEventHandler(mOwner, Hook(kEditMouseUp)))) handler(mOwner, x, y);
}

}  // namespace kq
