#include "kernel/exceptions/ForeignFrameCaller.h"

#include <unwind.h>

#include <initializer_list>

namespace kq {
namespace {

constexpr uintptr_t kWord = sizeof(uintptr_t);
constexpr int kFramePointerRegister = 5;  // %ebp in the unwinder's numbering

// The copy of the frame found, laid out as a saved frame. The words below it
// stay 0: no realigned frame's saved pointer is read there.
struct FoundFrame {
  uintptr_t zero[4];
  StackFrame frame;
};
thread_local FoundFrame tFound;

struct Search {
  uintptr_t at;
  KeepsFrameChain keepsChain;
  // The stack's lowest address that the unwinder did not describe.
  uintptr_t reached;
  bool found;
  uintptr_t slot;
  uintptr_t link;
  uint8_t* returnAddress;
};

// Each context stands for a frame as its callee returns to it: its code
// address is the return address, its CFA the callee's (the return slot lies
// one word below), its %ebp the caller's own at the call.
_Unwind_Reason_Code Visit(_Unwind_Context* context, void* data) {
  auto* search = static_cast<Search*>(data);
  const uintptr_t cfa = _Unwind_GetCFA(context);
  auto* address = reinterpret_cast<uint8_t*>(_Unwind_GetIP(context));
  if (cfa <= kWord || !address || cfa < search->reached) return _URC_END_OF_STACK;
  search->reached = cfa;
  if (cfa - kWord <= search->at || !search->keepsChain(address)) return _URC_NO_REASON;
  search->found = true;
  search->slot = cfa - kWord;
  search->link = _Unwind_GetGR(context, kFramePointerRegister);
  search->returnAddress = address;
  return _URC_END_OF_STACK;
}

// True when the bytes before the return address are a call: direct, or
// through a register or memory operand (ModRM forms of "call /2").
bool FollowsCall(const uint8_t* address, KeepsFrameChain keepsChain) {
  auto byteBefore = [&](int distance, uint8_t* byte) {
    if (!keepsChain(address - distance)) return false;
    *byte = address[-distance];
    return true;
  };
  uint8_t opcode = 0;
  uint8_t modrm = 0;
  if (byteBefore(5, &opcode) && opcode == 0xE8) return true;
  for (const int length : {2, 3, 4, 6, 7}) {
    if (!byteBefore(length, &opcode) || opcode != 0xFF || !byteBefore(length - 1, &modrm)) continue;
    if ((modrm & 0x38) != 0x10) continue;  // not /2
    const uint8_t mod = modrm >> 6;
    const uint8_t rm = modrm & 7;
    const int sib = (mod != 3 && rm == 4) ? 1 : 0;
    const int displacement = mod == 1 ? 1 : mod == 2 ? 4 : (mod == 0 && rm == 5) ? 4 : 0;
    if (2 + sib + displacement == length) return true;
  }
  return false;
}

// A word that compiled code or the run-time would push as a return address.
bool IsReturnAddress(uintptr_t word, KeepsFrameChain keepsChain) {
  const auto* address = reinterpret_cast<const uint8_t*>(word);
  return keepsChain(address) && FollowsCall(address, keepsChain);
}

// Without unwind tables: the first return address into code that keeps the
// chain above from, and the first saved frame above it (a link above itself
// and a return address), which is the caller's. The link may lie beyond the
// limit: the walk ends there.
__attribute__((no_sanitize_address)) bool ScanForCaller(uintptr_t from, uintptr_t limit, KeepsFrameChain keepsChain,
                                                        Search* search) {
  uintptr_t slot = (from + kWord - 1) & ~(kWord - 1);
  while (slot + kWord <= limit && !IsReturnAddress(*reinterpret_cast<const uintptr_t*>(slot), keepsChain)) {
    slot += kWord;
  }
  for (uintptr_t frame = slot + kWord; frame + 2 * kWord <= limit; frame += kWord) {
    const auto* words = reinterpret_cast<const uintptr_t*>(frame);
    if (words[0] <= frame || !IsReturnAddress(words[1], keepsChain)) continue;
    search->slot = slot;
    search->link = frame;
    search->returnAddress = *reinterpret_cast<uint8_t* const*>(slot);
    return true;
  }
  return false;
}

}  // namespace

bool ForeignFrameCaller(const void* at, const void* limit, KeepsFrameChain keepsChain, StackFrame** frame,
                        const void** slot) {
  Search search{reinterpret_cast<uintptr_t>(at), keepsChain, 0, false, 0, 0, nullptr};
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  const auto top = reinterpret_cast<uintptr_t>(limit);
  // The unwinder reads the current thread's stack only.
  if (here < search.at && search.at < top) {
    _Unwind_Backtrace(Visit, &search);
  }
  if (search.reached <= search.at) search.reached = search.at + kWord;
  if (!search.found && !ScanForCaller(search.reached, top, keepsChain, &search)) return false;
  if (search.slot >= top) return false;
  tFound.frame.link = reinterpret_cast<StackFrame*>(search.link);
  tFound.frame.returnAddress = search.returnAddress;
  *frame = &tFound.frame;
  *slot = reinterpret_cast<const void*>(search.slot);
  return true;
}

}  // namespace kq
