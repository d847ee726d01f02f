/*
 * Maps the executable and looks for a payload section in it, falling back to loose files in the
 * same folder only when there is none or the executable cannot be opened. A damaged section ends
 * the search at once. The blocks are views into the mappings that the source owns, so they end
 * with it.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "kernel/loader/LoaderPayloadSource.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/runtimeloader";

// The loose files are read in this order.
constexpr PayloadBlock kLooseFileOrder[kPayloadBlockCount] = {kBlockImports,   kBlockCode,    kBlockData,
                                                              kBlockResources, kBlockOptions, kBlockSymbols};

// "/opt/app/run" gives "/opt/app", "/run" gives "/", and a bare "run" gives ".".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

MappedFile::~MappedFile() {
  if (mBytes) munmap(mBytes, mSize);
}

int MappedFile::Open(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return errno;
  struct stat status;
  int error = 0;
  if (fstat(descriptor, &status) != 0) {
    error = errno;
  } else if (S_ISDIR(status.st_mode)) {
    // Opening a folder read-only succeeds, so it has to be told apart here.
    error = EISDIR;
  } else if (uint64_t(status.st_size) > UINT32_MAX) {
    error = EFBIG;
  } else if (status.st_size > 0) {
    // An empty file never gets here, as mmap refuses length 0; it keeps a nil, empty view and
    // still counts as success.
    void* bytes = mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (bytes == MAP_FAILED) {
      error = errno;
    } else {
      mBytes = bytes;
      mSize = uint32_t(status.st_size);
    }
  }
  // The mapping stays valid without the descriptor, and the error was saved before close could
  // change errno.
  close(descriptor);
  return error;
}

bool PayloadSource::Read(const std::string& executablePath, std::string* error) {
  if (mExecutable.Open(executablePath) != 0) {
    ReportFailure(kSourcePath, 0, "exeFile", ("Can't open executable " + executablePath).c_str());
  } else {
    switch (ReadPayloadFromImage(mExecutable.View(), &mBlocks, error)) {
      case PayloadSearch::kFound:
        return true;
      case PayloadSearch::kDamaged:
        return false;
      case PayloadSearch::kAbsent:
        break;
    }
  }
  return ReadLooseFiles(FolderOf(executablePath), error);
}

// A missing file is an empty block.
bool PayloadSource::ReadLooseFiles(const std::string& folder, std::string* error) {
  // The resources base returns to 0 as well, since a loose resources file starts with its first
  // resource byte.
  mBlocks = PayloadBlocks{};
  for (PayloadBlock which : kLooseFileOrder) {
    const std::string path = folder + "/" + kPayloadFileNames[which];
    const int failure = mFiles[which].Open(path);
    // Only a file that does not exist may be skipped; one that exists but cannot be read, for lack
    // of permission for instance, stops the load.
    if (failure != 0 && failure != ENOENT) {
      *error = "cannot read " + path + ": " + std::strerror(failure);
      return false;
    }
    mBlocks.blocks[which] = mFiles[which].View();
  }
  return true;
}

}  // namespace kq
