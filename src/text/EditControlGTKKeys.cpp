// Keys and focus of the GTK edit pane. A key goes to the delegate first;
// tabs (when accepted) and line ends the pane inserts itself; every other
// edit a key would make is offered to the delegate, which may refuse it.
#include "kernel/strings/TextEncoding.h"
#include "text/EditControlGTK.h"
#include "ui/Window.h"

namespace kq {

namespace {

constexpr uint32_t kBackspace = 8;
constexpr uint32_t kTab = 9;
constexpr uint32_t kReturn = 13;
constexpr uint32_t kFirstPrintable = 32;
constexpr uint32_t kDelete = 127;

bool WindowClosing(Window* window) { return window && window->mClosing; }

}  // namespace

void EditControlGTK::GotFocus() {
  if (mMultiLine) {
    if (!GTK_WIDGET_HAS_FOCUS(GTK_WIDGET(mTextView))) gtk_widget_grab_focus(GTK_WIDGET(mTextView));
  } else {
    RemoveCueText();
  }
  if (mEditDelegate && !mClosing && HoldChain()) {
    mEditDelegate->GotFocus(this);
    if (ReleaseChain()) return;
  }
  mSavedSelStart = SelStart();
  mSavedSelLength = SelLength();
}

void EditControlGTK::LostFocus() {
  if (!mMultiLine) {
    BlockChanged();
    if (!mShowingCue) {
      const char* text = gtk_entry_get_text(GTK_ENTRY(mWidget));
      TULOstring typed = StringFromBytes(text, static_cast<uint32_t>(std::char_traits<char>::length(text)),
                                         kEncodingUTF8);
      StringAssign(&mStoredText, &typed);
      StringRelease(typed);
    }
    if (!StringLength(mStoredText)) ShowCueText();
    UnblockChanged();
  }
  if (mEditDelegate && !mClosing && HoldChain()) {
    mEditDelegate->LostFocus(this);
    ReleaseChain();
  }
}

// True consumes the key, so GTK never sees it.
bool EditControlGTK::KeyDown(uint32_t character, int32_t, uint16_t modifiers) {
  mRunCacheStale = 1;
  Window* window = PaneGetWindow(this);
  if (mEditDelegate) {
    if (!HoldChain()) return true;
    const bool consumed = mEditDelegate->KeyDownByte(this, static_cast<uint8_t>(character), modifiers, 0);
    if (ReleaseChain() || consumed || WindowClosing(window)) return true;
    CheckSelChange();
  }
  if (mClosing || WindowClosing(window)) return true;
  // Nothing typed changes a read-only field; GTK still moves the caret.
  if (IsReadOnly()) return false;
  if (character == kTab && mAcceptTabs) {
    Clear();
    InsertAtCaret("\t", 1);
    return true;
  }
  if (mMultiLine && character == kReturn) {
    Clear();
    InsertAtCaret("\n", 1);
    return true;
  }
  if (!mEditDelegate) return false;
  if (character < kFirstPrintable && character != kBackspace) return false;
  TULOstring typed = nullptr;
  if (character != kBackspace && character != kDelete) {
    const uint8_t byte = static_cast<uint8_t>(character);
    typed = StringFromBytes(&byte, 1, DefaultTextEncoding());
  }
  const bool refused = OfferEdit(character, typed);
  StringRelease(typed);
  return refused;
}

// Characters above 127 arrive as code points: the delegate sees them as
// UTF-8 strings, and the edit they make is offered as for any other key.
bool EditControlGTK::KeyDownCode(uint32_t code, int32_t keyCode, uint16_t modifiers) {
  if (code < 128) return KeyDown(code, keyCode, modifiers);
  mRunCacheStale = 1;
  if (!mEditDelegate) return false;
  Window* window = PaneGetWindow(this);
  TULOstring typed = StringFromCodePoint(code, kEncodingUTF8);
  bool consumed = true;
  if (HoldChain()) {
    consumed = mEditDelegate->KeyDownString(this, typed, modifiers, 0);
    if (ReleaseChain() || WindowClosing(window)) consumed = true;
  }
  if (!consumed) {
    CheckSelChange();
    consumed = !IsReadOnly() && OfferEdit(code, typed);
  }
  StringRelease(typed);
  return consumed;
}

// The edit the key would make: the selection, or the character before
// (Backspace) or after (Delete) the caret, replaced by the typed text.
bool EditControlGTK::OfferEdit(uint32_t character, TULOstring typed) {
  const int32_t start = SelStart();
  const int32_t length = SelLength();
  int32_t from = start;
  int32_t count = length;
  if (!length && character == kBackspace) {
    from = start - 1;
    count = 1;
  } else if (!length && character == kDelete) {
    count = 1;
  }
  if (!HoldChain()) return true;
  const bool refused = mEditDelegate->ProcessEdit(this, from, count, from, typed, false);
  return ReleaseChain() || refused;
}

// Pasted text passes a Mask as typed text does; without one it replaces
// the selection as GTK would paste it.
void EditControlGTK::PasteText(const char* text) {
  const auto length = static_cast<uint32_t>(std::char_traits<char>::length(text));
  TULOstring pasted = StringFromBytes(text, length, kEncodingUTF8);
  const int32_t start = SelStart();
  bool handled = true;
  if (mEditDelegate && HoldChain()) {
    handled = mEditDelegate->ProcessEdit(this, start, SelLength(), start, pasted, false);
    if (ReleaseChain()) handled = true;
  }
  StringRelease(pasted);
  if (handled || IsReadOnly()) return;
  RemoveCueText();
  Clear();
  InsertAtCaret(text, static_cast<int32_t>(length));
}

}  // namespace kq
