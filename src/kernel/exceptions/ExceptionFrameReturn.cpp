#include "kernel/exceptions/ExceptionFrameReturn.h"

namespace kq {
namespace {

// A function called with less stack alignment than it needs keeps a pointer to
// its incoming arguments (saved below its frame pointer, after at most three
// callee-saved registers), moves the stack down to the next aligned address,
// pushes a copy of the return address and builds its frame there. It returns
// through the word below that pointer, which for up to 32-byte alignment lies
// at most seven words above the copy's neighbour.
constexpr uintptr_t kWord = sizeof(uintptr_t);
constexpr uintptr_t kSavedPointerWords = 4;
constexpr uintptr_t kRealignPaddingWords = 7;

// The caller's original return-address word of a realigned frame; nil for an
// ordinary one. It reads the frame's raw words, padding and saved registers
// included, which are none of this function's own objects.
__attribute__((no_sanitize_address)) uint8_t** OriginalReturnWord(StackFrame* frame) {
  const auto base = reinterpret_cast<uintptr_t>(frame);
  const uintptr_t lowest = base + 2 * kWord;
  for (uintptr_t saved = 1; saved <= kSavedPointerWords; ++saved) {
    const uintptr_t original = *reinterpret_cast<const uintptr_t*>(base - saved * kWord) - kWord;
    if (original < lowest || original > lowest + kRealignPaddingWords * kWord || original % kWord != 0) continue;
    auto** word = reinterpret_cast<uint8_t**>(original);
    if (*word == frame->returnAddress) return word;
  }
  return nullptr;
}

}  // namespace

void RedirectFrameReturn(StackFrame* frame, uint8_t* address) {
  if (uint8_t** original = OriginalReturnWord(frame)) *original = address;
  frame->returnAddress = address;
}

}  // namespace kq
