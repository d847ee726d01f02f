// Whole-file input and output with messages that name the file.
#pragma once

#include <string>

#include "ByteWriter.h"

namespace kq {

Bytes ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const Bytes& bytes);

}  // namespace kq
