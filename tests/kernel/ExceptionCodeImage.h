// Hand-assembled compiled functions with exception markers, loaded through
// the loader for the exception tests. Each function takes (function, argument),
// calls function(argument) and returns what its handler gives (0 when none ran).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kernel/LoaderPayloadImage.h"

namespace kq::test {

class CodeImage {
 public:
  size_t Here() const { return code_.size(); }
  const Bytes& Code() const { return code_; }
  const std::vector<std::pair<uint32_t, std::string>>& Symbols() const { return symbols_; }

  void Label(const std::string& name) { symbols_.push_back({uint32_t(Here()), name}); }
  // push ebp; mov ebp, esp; two zeroed locals at -4 and -8
  void Function(const std::string& name) {
    Label(name);
    Emit({0x55, 0x89, 0xE5, 0x83, 0xEC, 0x08, 0xC7, 0x45, 0xFC, 0, 0, 0, 0, 0xC7, 0x45, 0xF8, 0, 0, 0, 0});
  }
  // push argument; call *function; add esp, 4
  void CallArgument() { Emit({0xFF, 0x75, 0x0C, 0xFF, 0x55, 0x08, 0x83, 0xC4, 0x04}); }
  // push argument; push function; call name; add esp, 8
  void CallCompiled(const std::string& name) {
    Emit({0xFF, 0x75, 0x0C, 0xFF, 0x75, 0x08, 0xE8});
    PutU32(code_, uint32_t(Address(name) - (Here() + 4)));
    Emit({0x83, 0xC4, 0x08});
  }
  void Marker(uint8_t jump, uint32_t value) {
    Emit({jump});
    if (jump == 0xE9) PutU32(code_, 4); else Emit({7, 0, 0, 0});
    PutU32(code_, value);
  }
  // The handler marker; returns where to patch the jump past the handler.
  size_t Handler(uint8_t jump, int16_t variable) {
    const size_t at = Here();
    Emit({jump});
    if (jump == 0xE9) PutU32(code_, 0); else Emit({0, 0, 0, 0});
    PutU32(code_, 0x411);
    PutU16(code_, 0);
    PutU16(code_, uint16_t(variable));
    return at;
  }
  void JumpHere(size_t handler) {
    if (code_[handler] == 0xE9) StoreU32(code_, handler + 1, uint32_t(Here() - (handler + 5)));
    else code_[handler + 1] = uint8_t(Here() - (handler + 2));
  }
  void LoadVariable(int8_t offset) { Emit({0x8B, 0x45, uint8_t(offset)}); }
  void LoadValue(uint32_t value) {
    Emit({0xB8});
    PutU32(code_, value);
  }
  // The normal path's result (0) and the shared epilogue, leave; ret.
  void Finish(const std::vector<size_t>& handlerJumps, const std::vector<size_t>& exitJumps) {
    for (size_t handler : handlerJumps) JumpHere(handler);
    Emit({0x31, 0xC0});
    for (size_t jump : exitJumps) StoreU32(code_, jump, uint32_t(Here() - (jump + 4)));
    Emit({0xC9, 0xC3});
  }
  // jmp to the epilogue; returns the site to patch.
  size_t JumpToExit() {
    Emit({0xE9});
    PutU32(code_, 0);
    return Here() - 4;
  }
  void Emit(const Bytes& bytes) { PutBytes(code_, bytes); }

  uint32_t Address(const std::string& name) const {
    for (const auto& [offset, symbol] : symbols_) {
      if (symbol == name) return offset;
    }
    return 0;
  }

 private:
  Bytes code_{0xC3};  // the entry returns at once
  std::vector<std::pair<uint32_t, std::string>> symbols_;
};

}  // namespace kq::test
