// Offsets and codes as they appear in messages and dumps: 0x1b.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace kq {

inline std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", unsigned(value));
  return text;
}

}  // namespace kq
