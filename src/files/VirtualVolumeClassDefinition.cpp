/*
 * Describes the VirtualVolume class to the runtime: its Root property, its Flush method and a
 * finalizer that deletes the file system along with its object.
 */
#include "files/FileStreamClassTables.h"
#include "files/FolderItem.h"
#include "files/VirtualVolume.h"

namespace kq {
namespace {

// Root's type, the FolderItem class, is filled in when the class is built.
ClassPropertyEntry gProperties[] = {
    {0, "Root", nullptr, KQ_STREAM_ACCESSOR(VirtVolRootGetter), nullptr, nullptr, 0, 0},
};

const ClassMethodEntry kMethods[] = {
    KQ_STREAM_METHOD0("Flush", nullptr, VirtVolFlush),
};

ObjectDefinition* BuildVirtualVolumeClass() {
  // The instance size is that of the whole struct, so the volume pointer has its room behind the
  // header.
  ObjectDefinition* definition = NewBuiltDefinition("VirtualVolume", nullptr, sizeof(VirtualVolumeObject));
  SetPropertyType(gProperties, "Root", FolderItemClassDefinition());
  definition->finalizer = FunctionRecordOf(KQ_STREAM_ACCESSOR(VirtVolDestructor));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gProperties, CountOf(gProperties)));
  ClassDefMethodsFromTable(definition, kMethods, CountOf(kMethods));
  return definition;
}

}  // namespace

ObjectDefinition* VirtualVolumeClassDefinition() {
  // Built on the first call; later calls share the same definition.
  static ObjectDefinition* const definition = BuildVirtualVolumeClass();
  return definition;
}

}  // namespace kq
