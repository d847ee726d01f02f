#include "files/FolderItem.h"
#include "kernel/objects/ClassDefBuilder.h"

namespace kq {
namespace {

ObjectDefinition* BuildFolderItemClass() {
  ObjectDefinition* definition = NewBuiltDefinition("FolderItem", nullptr, sizeof(FolderItemObject));
  definition->finalizer = FunctionRecordOf(CodeAddress(&FolderItemDestructor), "FolderItemDestructor");
  return definition;
}

}  // namespace

ObjectDefinition* FolderItemClassDefinition() {
  static ObjectDefinition* const definition = BuildFolderItemClass();
  return definition;
}

}  // namespace kq
