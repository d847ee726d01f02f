#include "files/FolderItemWriteProbe.h"

#include <memory>

#include "files/FolderItemImpUnix.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/StringUTF8Text.h"

namespace kq {
namespace {

constexpr int32_t kProbeRetryTicks = 10;

// Writes the first byte back over itself; a file without bytes is writeable
// when it opened for writing without error.
bool ProbeFile(FolderItemImp* item) {
  const LocalTime modified = item->Modification();
  std::unique_ptr<RandomAccessMechanism> stream(item->OpenStream(true, true));
  if (!stream) return false;
  uint8_t byte = 0;
  uint32_t got = 0;
  if (stream->Read(&byte, 1, &got) && got == 1) {
    const bool written = stream->SetPosition(0) && stream->Write(&byte, 1);
    stream->Close();
    stream.reset();
    item->SetModification(modified);
    return written;
  }
  stream->Close();
  return stream->lastErrorCode == 0;
}

bool IsTaken(FolderItemImp* child) { return child->Exists() || child->Alias(); }

// A disk file is made only where nothing is: a file that appeared since its
// name was found free belongs to someone else and is never emptied. Why it
// could not be made goes to *error.
bool MakeProbeFile(FolderItemImp* child, int32_t* error) {
  if (auto* disk = dynamic_cast<FolderItemImpUnix*>(child)) {
    const bool made = disk->CreateEmptyFileExclusively();
    *error = disk->LastError();
    return made;
  }
  TULOstring type = StringFromUTF8Text("????");
  std::unique_ptr<RandomAccessMechanism> stream(child->CreateFile(type));
  StringRelease(type);
  *error = child->LastError();
  if (!stream) return false;
  stream->Close();
  return true;
}

// Creates a file of a name not yet taken inside the container and deletes it
// again. A link takes its name even when it points nowhere: creating through
// it would make a file where the link points, and deleting would remove only
// the link. Why no file could be made goes to *error.
bool ProbeFolder(FolderItemImp* container, std::string name, int32_t* error) {
  std::unique_ptr<FolderItemImp> child(ChildNamed(container, name.c_str(), 0));
  for (;;) {
    while (child && IsTaken(child.get())) {
      name += "0";
      child.reset(ChildNamed(container, name.c_str(), 0));
    }
    if (!child) return false;
    if (MakeProbeFile(child.get(), error)) break;
    if (!IsTaken(child.get())) return false;
  }
  if (!child->Delete() && child->LastError() != 0) new TempFileDeleter(child.release());
  return true;
}

}  // namespace

bool ProbeWriteable(FolderItemImp* item) {
  const bool folder = item->Directory();
  if (item->Exists() && !folder) return ProbeFile(item);
  std::unique_ptr<FolderItemImp> container(folder ? item->Clone() : item->Parent());
  if (!container) return false;
  std::string name = "TestFile";
  if (!folder) {
    TULOstring own = item->Name();
    name = StringUTF8Text(own);
    StringRelease(own);
  }
  const LocalTime modified = container->Modification();
  int32_t error = 0;
  const bool writeable = ProbeFolder(container.get(), name, &error);
  container->SetModification(modified);
  // The item's last error tells why (no write permission, a read-only file
  // system), not what a look at the missing item left.
  if (!writeable && error != 0) item->SetLastError(error);
  return writeable;
}

TempFileDeleter::TempFileDeleter(FolderItemImp* item) : BackgroundTask(kProbeRetryTicks), mItem(item) {}

TempFileDeleter::~TempFileDeleter() { delete mItem; }

void TempFileDeleter::Run() {
  if (mItem->Delete() || !mItem->Exists()) delete this;
}

}  // namespace kq
