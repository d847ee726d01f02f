// A function as the plain code address that the records compiled code reads
// (class items, method tables) store.
#pragma once

namespace kq {

template <typename Function>
void* CodeAddress(Function function) {
  return reinterpret_cast<void*>(function);
}

}  // namespace kq
