/*
 * Copies payload blocks into memory that outlasts the source's file mapping: code into fresh
 * anonymous pages, other blocks onto the heap.
 */
#include <sys/mman.h>

#include <cerrno>
#include <cstring>

#include "kernel/loader/LoaderMemory.h"

namespace kq {

uint8_t* PlaceCode(ByteView code, std::string* error) {
  // mmap refuses length 0, so an empty code block has to be turned away before this call.
  void* pages = mmap(nullptr, code.size, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) {
    *error = "cannot get executable memory for the application's code (error #" + std::to_string(errno) + ")";
    return nullptr;
  }
  std::memcpy(pages, code.bytes, code.size);
  return static_cast<uint8_t*>(pages);
}

uint8_t* KeepBlock(ByteView block) {
  auto* copy = new uint8_t[block.size];
  // An empty view may hold a nil pointer, which memcpy must not be given.
  if (block.size) std::memcpy(copy, block.bytes, block.size);
  return copy;
}

}  // namespace kq
