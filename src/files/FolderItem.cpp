#include "files/FolderItem.h"

#include <cstring>

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {
namespace {

FolderItemObject* AsFolderItem(RuntimeObjectHeader* item) { return reinterpret_cast<FolderItemObject*>(item); }

ObjectDefinition* BuildFolderItemClass() {
  ObjectDefinition* definition = NewBuiltDefinition("FolderItem", nullptr, sizeof(FolderItemObject));
  definition->finalizer = FunctionRecordOf(CodeAddress(&FolderItemFinalizer), "FolderItemFinalizer");
  return definition;
}

}  // namespace

ObjectDefinition* FolderItemClassDefinition() {
  static ObjectDefinition* const definition = BuildFolderItemClass();
  return definition;
}

RuntimeObjectHeader* NewFolderItemForPath(const char* path) {
  RuntimeObjectHeader* item = ObjectDefinitionNewInstance(FolderItemClassDefinition());
  if (item) AsFolderItem(item)->path = StringFromBytes(path, std::strlen(path), kEncodingUTF8);
  return item;
}

void FolderItemFinalizer(RuntimeObjectHeader* item) {
  if (!item) return;
  FolderItemObject* folderItem = AsFolderItem(item);
  RuntimeUnlockString(folderItem->path);
  folderItem->path = nullptr;
}

}  // namespace kq
