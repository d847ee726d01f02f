// Opens a damaged virtual volume and uses it the way an application would:
// list every folder, read every file, write one, flush and close. Every case
// must end, whatever the host file holds.
#include <memory>
#include <unordered_set>
#include <vector>

#include "FuzzInput.h"
#include "files/MechanismFileHandle.h"
#include "files/VFile.h"
#include "files/VHFSVolume.h"

namespace {

// Reads to the end in 4096-byte pieces and throws the data away. A file that can't be opened is
// skipped.
void ReadAll(kq::VHFSVolume& volume, const kq::VHFSItemRef& file) {
  std::unique_ptr<kq::VFile> stream(volume.OpenData(file, nullptr, true));
  if (!stream) return;
  uint8_t buffer[4096];
  uint32_t got = 0;
  // A failed read or one that yields no bytes also ends the loop, so it doesn't depend on IsEOF
  // alone.
  while (!stream->IsEOF() && stream->Read(buffer, sizeof buffer, &got) && got > 0) {
  }
}

void Walk(kq::VHFSVolume& volume, const kq::VHFSItemRef& folder, std::unordered_set<uint32_t>& seen,
          kq::VHFSItemRef* someFile) {
  // Folders and files share one set of IDs, so a folder that lists itself or an ancestor is
  // entered once and the recursion ends.
  if (!seen.insert(folder.fileID).second) return;
  std::vector<kq::VHFSItemRef> children;
  if (!volume.ListFolder(folder, &children)) return;
  for (const kq::VHFSItemRef& child : children) {
    if (child.IsFolder()) {
      Walk(volume, child, seen, someFile);
    } else if (seen.insert(child.fileID).second) {
      ReadAll(volume, child);
      *someFile = child;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kq::fuzz::PrepareRuntime();
  auto* disk = new kq::FileHandle();
  disk->Reset();
  disk->Write(data, static_cast<uint32_t>(size));
  disk->SwapBytesOn();
  disk->swapDoubles = 1;
  kq::VHFSVolume volume(disk, true);
  if (!volume.IsOpen()) return 0;
  kq::VHFSItemRef root = volume.RootRef();
  kq::VHFSItemRef someFile;
  std::unordered_set<uint32_t> seen;
  Walk(volume, root, seen, &someFile);
  // With no file found, someFile is still the default reference; otherwise it names the last file
  // Walk read.
  if (std::unique_ptr<kq::VFile> stream{volume.OpenData(someFile, nullptr, false)}) {
    static const char kText[] = "written by the fuzzer";
    stream->SetPosition(stream->Length());
    // sizeof counts the closing NUL, so 22 bytes go in after the current end.
    stream->Write(kText, sizeof kText);
    stream->Close();
  }
  volume.Flush();
  return 0;
}
