#include "kernel/exceptions/ForeignCodeEntry.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

#include "kernel/platform/JumpEntriesPosix.h"

extern "C" void kqForeignEntryCommon();
extern "C" uint8_t kqForeignEntryReturn[];

namespace kq {
namespace {

constexpr uintptr_t kNoFunction = ~uintptr_t{0};
constexpr uintptr_t kWord = sizeof(uintptr_t);

// One call through an entry that has not returned yet. frame is laid out as
// a saved frame, so the walk and the raise treat it as one: its link is the
// caller's frame, and a handler redirects its return address. The word before
// it stays 0: no realigned frame's saved pointer is read there.
struct ForeignCall {
  uintptr_t zero;
  StackFrame frame;
  uint8_t** slot;
};

// Each thread runs on its own stack, so each keeps its own calls, outermost
// first: their slots never rise.
thread_local std::vector<ForeignCall> tCalls;

// Calls whose slot lies below limit were left without returning (a thread's
// abandoned Run jumps past them).
void ForgetCallsBelow(uintptr_t limit) {
  while (!tCalls.empty() && reinterpret_cast<uintptr_t>(tCalls.back().slot) < limit) tCalls.pop_back();
}

}  // namespace

// One entry a function, whatever asks for it how often: the entry table is
// built again as plug-ins register, and the entries live as long as the
// process.
void* ForeignCodeEntry(void* function) {
  const auto address = reinterpret_cast<uintptr_t>(function);
  if (address == 0 || address == kNoFunction) return function;
  static std::mutex lock;
  static auto* entries = new std::unordered_map<uintptr_t, void*>();
  const std::lock_guard<std::mutex> held(lock);
  const auto known = entries->find(address);
  if (known != entries->end()) return known->second;
  void* entry = NewJumpEntry(static_cast<uint32_t>(address), reinterpret_cast<const void*>(&kqForeignEntryCommon));
  if (!entry) return function;
  try {
    entries->emplace(address, entry);
  } catch (const std::bad_alloc&) {
    // Not kept for the next call, which then makes an entry of its own.
  }
  return entry;
}

bool ForeignEntryAbove(const void* at, StackFrame** frame, const void** slot) {
  for (auto call = tCalls.rbegin(); call != tCalls.rend(); ++call) {
    if (static_cast<const void*>(call->slot) <= at) continue;
    *frame = &call->frame;
    *slot = call->slot;
    return true;
  }
  return false;
}

bool IsForeignEntryReturn(const void* address) { return address == kqForeignEntryReturn; }

}  // namespace kq

// Called by kqForeignEntryCommon with the slot of the caller's return address
// and the caller's frame; true when the call is noted and is to return
// through kqForeignEntryReturn. A function that jumped on into another entry
// returns through the first one's note.
extern "C" int kqForeignEntryEnter(uint8_t** slot, void* callerFrame) {
  if (*slot == kqForeignEntryReturn) return 0;
  kq::ForgetCallsBelow(reinterpret_cast<uintptr_t>(slot));
  try {
    kq::tCalls.push_back({0, {static_cast<kq::StackFrame*>(callerFrame), *slot}, slot});
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

// Called by kqForeignEntryReturn with the stack as the function left it: its
// return slot lies one word below, or two for a function that removed a
// hidden result pointer. Where the caller goes on.
extern "C" uint8_t* kqForeignEntryLeave(uint8_t* stack) {
  kq::ForgetCallsBelow(reinterpret_cast<uintptr_t>(stack) - 2 * kq::kWord);
  if (kq::tCalls.empty()) std::abort();
  uint8_t* returnAddress = kq::tCalls.back().frame.returnAddress;
  kq::tCalls.pop_back();
  return returnAddress;
}
