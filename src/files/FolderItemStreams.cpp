#include "files/FileStreams.h"
#include "files/FolderItemAccess.h"
#include "files/FolderItemExports.h"
#include "kernel/strings/ExportedStrings.h"

namespace kq {
namespace {

// Nil for a locked item, which is left untouched.
RandomAccessMechanism* CreatedUnlessLocked(FolderItemImp* imp, TULOstring type) {
  if (!imp || imp->Locked()) return nullptr;
  return imp->CreateFile(type);
}

RuntimeObjectHeader* NewTextFile(FolderItemImp* imp) {
  TULOstring type = StringFromLiteral("text");
  RandomAccessMechanism* mechanism = CreatedUnlessLocked(imp, type);
  StringRelease(type);
  return NewTextOutputStream(mechanism);
}

}  // namespace

RuntimeObjectHeader* FolderItemOpenTextFile(RuntimeObjectHeader* item) {
  FolderItemImp* imp = CheckedImp(item);
  return imp ? NewTextInputStream(imp->OpenStream(true, false)) : nullptr;
}

RuntimeObjectHeader* FolderItemAppendTextFile(RuntimeObjectHeader* item) {
  FolderItemImp* imp = CheckedImp(item);
  if (!imp || imp->Locked()) return nullptr;
  const bool existed = imp->Exists();
  // A file whose end is unknown (a device, a pipe, a file of the kernel's)
  // has no end to move to: it is written where it opens.
  if (RandomAccessMechanism* mechanism = imp->OpenStream(true, true)) {
    const int64_t end = mechanism->Length();
    if (end >= 0) mechanism->SetPosition(end);
    return NewTextOutputStream(mechanism);
  }
  return existed ? nullptr : NewTextFile(imp);
}

RuntimeObjectHeader* FolderItemCreateTextFile(RuntimeObjectHeader* item) { return NewTextFile(CheckedImp(item)); }

RuntimeObjectHeader* FolderItemOpenBinaryFile(RuntimeObjectHeader* item, bool readWrite) {
  FolderItemImp* imp = CheckedImp(item);
  return imp ? NewBinaryStream(imp->OpenStream(true, readWrite)) : nullptr;
}

RuntimeObjectHeader* FolderItemCreateBinaryFile(RuntimeObjectHeader* item, TULOstring type) {
  return NewBinaryStream(CreatedUnlessLocked(CheckedImp(item), type));
}

}  // namespace kq
