/*
 * Opens or creates a virtual volume in the host file of a folder item and wraps it in a runtime
 * object. Either way a stream comes from the item, is switched to big-endian and goes to a
 * VHFSVolume that owns it. The volume in turn passes to a VirtualVolumeObject, whose destructor
 * deletes it. Failures answer nil.
 */
#include "files/VirtualVolume.h"

#include <cerrno>
#include <vector>

#include "files/FolderItem.h"
#include "files/FolderItemImpVirtual.h"

namespace kq {
namespace {

// Host files are big-endian in both integers and doubles.
void SwapBothOrders(RandomAccessMechanism* stream) {
  // Done before a volume is built on the stream, so that the volume never meets a number in the
  // wrong byte order.
  stream->SwapBytesOn();
  stream->swapDoubles = 1;
}

// Takes over volume: it ends up in the new object or is deleted.
VirtualVolumeObject* HoldOpenVolume(VHFSVolume* volume) {
  if (!volume) return nullptr;
  if (!volume->IsOpen()) {
    delete volume;
    return nullptr;
  }
  return NewVirtualVolumeObject(volume);
}

}  // namespace

VirtualVolumeObject* NewVirtualVolumeObject(VHFSVolume* volume) {
  auto* object = reinterpret_cast<VirtualVolumeObject*>(ObjectDefinitionNewInstance(VirtualVolumeClassDefinition()));
  if (!object) {
    // The volume was handed over with the call, so it goes even when no object can hold it.
    delete volume;
    return nullptr;
  }
  object->volume = volume;
  return object;
}

void VirtVolDestructor(VirtualVolumeObject* object) {
  if (!object) return;
  delete object->volume;
  object->volume = nullptr;
}

RuntimeObjectHeader* VirtVolRootGetter(VirtualVolumeObject* object, int32_t) {
  if (!object || !object->volume) return nullptr;
  VHFSItemRef root = object->volume->RootRef();
  // Type 0 marks a reference to nothing.
  if (root.type == 0) return nullptr;
  return NewFolderItemForImp(new FolderItemImpVirtual(object, root));
}

void VirtVolFlush(VirtualVolumeObject* object) {
  if (object && object->volume) object->volume->Flush();
}

VirtualVolumeObject* FolderItemOpenAsVirtualVolume(RuntimeObjectHeader* item) {
  FolderItemImp* imp = FolderItemGetImp(item);
  if (!imp) return nullptr;
  // Writing is tried first; a host file that refuses it is opened again for reading only, and the
  // volume is marked to match.
  RandomAccessMechanism* stream = imp->OpenStream(true, true);
  const bool readOnly = !stream;
  if (readOnly) stream = imp->OpenStream(true, false);
  if (!stream) return nullptr;
  SwapBothOrders(stream);
  VHFSVolume* volume = new VHFSVolume(stream, true);
  if (readOnly) volume->SetReadOnly();
  // A host file cut short or damaged where the tree starts holds no volume
  // that could be trusted to be whole.
  VHFSItemRef root = volume->IsOpen() ? volume->RootRef() : VHFSItemRef();
  std::vector<VHFSItemRef> children;
  // The list is read only to prove that it can be; the children are not used.
  if (!root.IsFolder() || !volume->ListFolder(root, &children)) {
    delete volume;
    imp->SetLastError(EIO);
    return nullptr;
  }
  imp->SetLastError(0);
  return HoldOpenVolume(volume);
}

VirtualVolumeObject* FolderItemCreateVirtualVolume(RuntimeObjectHeader* item) {
  FolderItemImp* imp = FolderItemGetImp(item);
  if (!imp || imp->Locked()) return nullptr;
  TULOstring typeName = imp->Type();
  RandomAccessMechanism* stream = imp->CreateFile(typeName);
  StringRelease(typeName);
  if (!stream) return nullptr;
  SwapBothOrders(stream);
  return HoldOpenVolume(VHFSVolume::Create(stream, true));
}

VirtualVolumeObject* folderVirtVolGetter(RuntimeObjectHeader* item, int32_t) {
  FolderItemImp* imp = FolderItemGetImp(item);
  if (!imp || !imp->IsVirtual()) return nullptr;
  VirtualVolumeObject* object = static_cast<FolderItemImpVirtual*>(imp)->VolumeObject();
  // This reference is the caller's, apart from the one the folder item keeps.
  if (object) RuntimeLockObject(&object->header);
  return object;
}

}  // namespace kq
