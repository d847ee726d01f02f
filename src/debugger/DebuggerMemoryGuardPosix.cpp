#include "debugger/DebuggerMemoryGuardPosix.h"

#include <setjmp.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace kq {
namespace {

// Only one thread runs run-time code at a time, and a guarded access calls
// nothing that could start another.
sigjmp_buf gFaultReturn;

void ReturnFromFault(int) { siglongjmp(gFaultReturn, 1); }

// The bytes are moved one by one without the sanitizer's checks: the address
// is the front end's, and only the fault handler may judge it.
__attribute__((no_sanitize("address", "undefined"), noinline)) void CopyBytes(volatile uint8_t* to,
                                                                            const volatile uint8_t* from,
                                                                            size_t count) {
  for (size_t i = 0; i < count; ++i) to[i] = from[i];
}

// Each page of the range is read and written back with its own value, so a
// read-only page is found before anything changes.
__attribute__((no_sanitize("address", "undefined"), noinline)) void TouchForWrite(volatile uint8_t* at,
                                                                                size_t count) {
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  for (size_t i = 0; i < count;) {
    at[i] = at[i];
    const uintptr_t next = (reinterpret_cast<uintptr_t>(at + i) / page + 1) * page;
    i = next - reinterpret_cast<uintptr_t>(at);
  }
  if (count) at[count - 1] = at[count - 1];
}

// Nests: a guarded call may read memory through the guard itself.
template <typename Access>
bool Guarded(Access&& access) {
  sigjmp_buf outer;
  std::memcpy(&outer, &gFaultReturn, sizeof outer);
  struct sigaction guard{};
  guard.sa_handler = ReturnFromFault;
  sigemptyset(&guard.sa_mask);
  struct sigaction savedSegv{};
  struct sigaction savedBus{};
  sigaction(SIGSEGV, &guard, &savedSegv);
  sigaction(SIGBUS, &guard, &savedBus);
  const bool faulted = sigsetjmp(gFaultReturn, 1) != 0;
  if (!faulted) access();
  sigaction(SIGSEGV, &savedSegv, nullptr);
  sigaction(SIGBUS, &savedBus, nullptr);
  std::memcpy(&gFaultReturn, &outer, sizeof outer);
  return !faulted;
}

// A text cut to the largest access, where a UTF-8 character starts.
size_t CutLength(const uint8_t* text, size_t length, TextEncodingCode encoding) {
  if (length <= kDebuggerLargestAccess) return length;
  size_t cut = kDebuggerLargestAccess;
  if (encoding == kEncodingUTF8) {
    while (cut > 0 && (text[cut] & 0xC0) == 0x80) --cut;
  }
  return cut;
}

bool RangeWraps(uintptr_t address, size_t count) { return count != 0 && address + count - 1 < address; }

}  // namespace

bool DebuggerReadMemory(uintptr_t address, void* out, size_t count) {
  if (RangeWraps(address, count)) return false;
  return Guarded([&] {
    CopyBytes(static_cast<uint8_t*>(out), reinterpret_cast<const uint8_t*>(address), count);
  });
}

bool DebuggerWriteMemory(uintptr_t address, const void* in, size_t count) {
  if (RangeWraps(address, count)) return false;
  if (!Guarded([&] { TouchForWrite(reinterpret_cast<uint8_t*>(address), count); })) return false;
  return Guarded([&] { CopyBytes(reinterpret_cast<uint8_t*>(address), static_cast<const uint8_t*>(in), count); });
}

bool DebuggerGuardedCall(void (*call)(void* argument), void* argument) {
  return Guarded([&] { call(argument); });
}

bool DebuggerReadStringRecord(uintptr_t address, TULOstring* copy) {
  *copy = nullptr;
  if (address == 0) return true;
  StringRecord header;
  if (!DebuggerReadValue(address, &header)) return false;
  // One byte past the cut, to find where a UTF-8 character starts.
  std::string text(std::min<size_t>(header.length, kDebuggerLargestAccess + 1), '\0');
  const uintptr_t bytes = reinterpret_cast<uintptr_t>(header.buffer) + 1;
  if (!DebuggerReadMemory(bytes, text.data(), text.size())) return false;
  const size_t length = CutLength(reinterpret_cast<const uint8_t*>(text.data()), header.length, header.encoding);
  *copy = StringFromBytes(text.data(), static_cast<uint32_t>(length), header.encoding);
  if (length < header.length) {
    TULOstring mark = StringFromBytes("\xE2\x80\xA6", 3, kEncodingUTF8);
    StringAppend(copy, mark);
    StringRelease(mark);
  }
  return true;
}

}  // namespace kq
