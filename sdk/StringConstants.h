// String constants: string records that the application's objects define in
// their data under a name beginning with kStringConstantPrefix.
#pragma once

#include <cstdint>
#include <string>

#include "ByteWriter.h"

namespace kq {

inline constexpr char kStringConstantPrefix[] = "__kqstr_";

// So high that the application's own locks and unlocks never bring it to 0.
inline constexpr uint32_t kStringConstantReferenceCount = 0x40000000;

// Checks the record at a data offset and gives it the constants' reference count.
void SealStringConstant(Bytes& data, uint32_t offset, const std::string& name);

}  // namespace kq
