// The application's VirtualVolume: an object holding the file system of one
// virtual volume. Folder items inside the volume and its open streams keep
// the object alive, so the volume outlives them all.
#pragma once

#include <cstddef>

#include "files/VHFSVolume.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct VirtualVolumeObject {
  RuntimeObjectHeader header;
  VHFSVolume* volume;  // owned; nil when none
};
static_assert(sizeof(VirtualVolumeObject) == 28 && offsetof(VirtualVolumeObject, volume) == 24, "VirtualVolume");

ObjectDefinition* VirtualVolumeClassDefinition();

// A new VirtualVolume (one reference, the caller's) holding the volume.
VirtualVolumeObject* NewVirtualVolumeObject(VHFSVolume* volume);

// Exported.
void VirtVolDestructor(VirtualVolumeObject* object);
RuntimeObjectHeader* VirtVolRootGetter(VirtualVolumeObject* object, int32_t param);
void VirtVolFlush(VirtualVolumeObject* object);
VirtualVolumeObject* FolderItemCreateVirtualVolume(RuntimeObjectHeader* item);
VirtualVolumeObject* FolderItemOpenAsVirtualVolume(RuntimeObjectHeader* item);
VirtualVolumeObject* folderVirtVolGetter(RuntimeObjectHeader* item, int32_t param);

}  // namespace kq
