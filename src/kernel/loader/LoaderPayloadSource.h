// Where a payload's bytes come from: the executable's payload section or,
// without one, the six loose files in the executable's folder. The blocks stay
// valid while the source lives.
#pragma once

#include <string>

#include "kernel/loader/LoaderPayload.h"

namespace kq {

// A file's bytes, mapped read-only while the object lives.
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // 0, or the errno that kept the file from being mapped (EISDIR for a folder,
  // EFBIG beyond 4 GiB - 1 bytes).
  int Open(const std::string& path);
  ByteView View() const { return {static_cast<const uint8_t*>(mBytes), mSize}; }

 private:
  void* mBytes = nullptr;
  uint32_t mSize = 0;
};

class PayloadSource {
 public:
  // False with a one-line *error for a damaged payload section or an unreadable loose file.
  bool Read(const std::string& executablePath, std::string* error);
  const PayloadBlocks& Blocks() const { return mBlocks; }

 private:
  bool ReadLooseFiles(const std::string& folder, std::string* error);

  MappedFile mExecutable;
  MappedFile mFiles[kPayloadBlockCount];
  PayloadBlocks mBlocks;
};

}  // namespace kq
