#include "kernel/platform/JumpEntriesPosix.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <mutex>

namespace kq {
namespace {

// movl $word, %eax; jmp tail
constexpr size_t kEntrySize = 10;
constexpr uint8_t kMovEax = 0xB8;
constexpr uint8_t kJmpRelative = 0xE9;

// Entries are carved from readable, writable and executable pages kept for
// the life of the process. Plug-ins may register from threads of their own.
uint8_t* NewEntrySpace() {
  static std::mutex lock;
  static uint8_t* next = nullptr;
  static uint8_t* end = nullptr;
  std::lock_guard<std::mutex> hold(lock);
  if (next == end) {
    const size_t pageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* page = mmap(nullptr, pageSize, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) return nullptr;
    next = static_cast<uint8_t*>(page);
    end = next + pageSize / kEntrySize * kEntrySize;
  }
  uint8_t* entry = next;
  next += kEntrySize;
  return entry;
}

void StoreWord(uint8_t* at, uint32_t word) { std::memcpy(at, &word, sizeof word); }

uint32_t AddressOf(const void* pointer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)); }

}  // namespace

void* NewJumpEntry(uint32_t word, const void* tail) {
  uint8_t* entry = NewEntrySpace();
  if (!entry) return nullptr;
  entry[0] = kMovEax;
  StoreWord(entry + 1, word);
  entry[5] = kJmpRelative;
  StoreWord(entry + 6, AddressOf(tail) - AddressOf(entry + kEntrySize));
  return entry;
}

}  // namespace kq
