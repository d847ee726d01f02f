/*
 * Stores each block of a payload as a file of its own in one folder and reads the blocks back by
 * the same file names.
 */
#include "PayloadFiles.h"

#include <filesystem>
#include <system_error>

#include "FileBytes.h"
#include "PackError.h"

namespace kq {

namespace fs = std::filesystem;

void WritePayloadFiles(const std::string& folder, const Payload& payload) {
  std::error_code error;
  // The error-code overload lets a failure surface as a PackError; a folder that already exists is
  // no error.
  fs::create_directories(folder, error);
  if (error) throw PackError("cannot create " + folder + ": " + error.message());
  for (int block = 0; block < kPayloadBlockCount; ++block)
    WriteFileBytes((fs::path(folder) / kPayloadFileNames[block]).string(), payload.blocks[block]);
}

Payload ReadPayloadFiles(const std::string& folder) {
  Payload payload;
  for (int block = 0; block < kPayloadBlockCount; ++block) {
    fs::path file = fs::path(folder) / kPayloadFileNames[block];
    if (fs::exists(file)) payload.blocks[block] = ReadFileBytes(file.string());
  }
  return payload;
}

}  // namespace kq
