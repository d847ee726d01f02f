// Keys reach a SubPane's delegate as one-character strings.
#include "kernel/strings/TextEncoding.h"
#include "ui/Pane.h"

namespace kq {

namespace {

TULOstring OneByteString(uint8_t byte, TextEncodingCode encoding) { return StringFromBytes(&byte, 1, encoding); }

TULOstring CharacterString(uint32_t character) {
  return character > 127 ? StringFromCodePoint(character, kEncodingUTF8)
                         : OneByteString(static_cast<uint8_t>(character), kEncodingUTF8);
}

// The pane is held around the delegate's call: a pane that the handler
// closes is deleted after the call, and the key counts as handled.
enum class KeyDirection { kDown, kUp };

bool OfferKey(SubPane* pane, TULOstring key, KeyDirection direction) {
  pane->Retain();
  PaneDelegate* delegate = pane->mDelegate;
  const bool handled = direction == KeyDirection::kDown ? delegate->KeyDown(pane, key) : delegate->KeyUp(pane, key);
  const bool closing = pane->mClosing;
  StringRelease(key);
  if (pane->Release()) return true;
  return handled || closing;
}

}  // namespace

bool SubPane::KeyDown(uint32_t character, int32_t, uint16_t) {
  if (!mDelegate) return false;
  return OfferKey(this, OneByteString(static_cast<uint8_t>(character), DefaultTextEncoding()),
                  KeyDirection::kDown);
}

bool SubPane::KeyDownCode(uint32_t code, int32_t keyCode, uint16_t modifiers) {
  if (code < 128) return KeyDown(code, keyCode, modifiers);
  if (!mDelegate) return false;
  return OfferKey(this, StringFromCodePoint(code, kEncodingUTF8), KeyDirection::kDown);
}

bool SubPane::KeyUp(uint32_t character) {
  if (!mDelegate) return false;
  return OfferKey(this, CharacterString(character), KeyDirection::kUp);
}

bool SubPane::ForwardKeyToParent(uint32_t character, int32_t keyCode, uint16_t modifiers) {
  SubPane* parent = GetParent();
  return parent && parent->ForwardKeyToParent(character, keyCode, modifiers);
}

}  // namespace kq
