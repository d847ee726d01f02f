// A byte stream over a MemoryBlock, which it holds a reference to: writes grow
// an owned block ahead of the data, and closing cuts it to the bytes written.
// A block made from a Ptr is read and written without bounds.
#pragma once

#include <cstdint>

#include "files/RandomAccessMechanism.h"
#include "lang/MemoryBlock.h"

namespace kq {

class MemoryBlockMechanism final : public RandomAccessMechanism {
 public:
  MemoryBlockMechanism() = default;
  MemoryBlockMechanism(const MemoryBlockMechanism&) = delete;
  MemoryBlockMechanism& operator=(const MemoryBlockMechanism&) = delete;
  ~MemoryBlockMechanism() override;

  // Closes the present block and streams over this one from its start; nil raises NilObjectException.
  void Attach(MemoryBlockObject* block);

  bool Read(void* buffer, uint32_t count, uint32_t* got) override;
  bool Write(const void* buffer, uint32_t count) override;
  bool Close() override;
  bool IsEOF() override;
  bool SetPosition(int64_t position) override;
  int64_t Length() override;
  bool SetLength(int64_t length) override;
  int64_t Position() override;

 private:
  bool GrowFor(uint64_t end);

  MemoryBlockObject* mBlock = nullptr;
  uint32_t mPosition = 0;
  uint32_t mLength = 0;
};

}  // namespace kq
