// The RegistryItem class: the Windows registry, which Linux does not have.
// No registry item can be made: both constructors raise
// RegistryAccessErrorException, and every member of an item answers with
// nothing (-1 for the counts and key types).
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

constexpr uint32_t kRegistryItemInstanceSize = 28;

ObjectDefinition* RegistryItemClassDefinition();

// Exported.
void RegistryItemPathCtor(RuntimeObjectHeader* item, TULOstring path, bool create);
void RegistryItemCopyCtor(RuntimeObjectHeader* item, RuntimeObjectHeader* source);
void RegistryItemDestructor(RuntimeObjectHeader* item);
RuntimeObjectHeader* RegistryParentGetter(RuntimeObjectHeader* item, int32_t param);
int32_t RegistryItemKeyCountGetter(RuntimeObjectHeader* item, int32_t param);
int32_t RegistryItemFolderCountGetter(RuntimeObjectHeader* item, int32_t param);
TULOstring RegistryItemPathGetter(RuntimeObjectHeader* item, int32_t param);
RuntimeObjectHeader* RegistryItemAddFolder(RuntimeObjectHeader* item, TULOstring name);
void RegistryItemDelete(RuntimeObjectHeader* item, TULOstring name);
RuntimeObjectHeader* RegistryItemValueGetter(RuntimeObjectHeader* item, TULOstring name);
void RegistryItemValueSetter(RuntimeObjectHeader* item, TULOstring name, RuntimeObjectHeader* value);
RuntimeObjectHeader* RegistryItemNumValueGetter(RuntimeObjectHeader* item, int32_t index);
void RegistryItemNumValueSetter(RuntimeObjectHeader* item, int32_t index, RuntimeObjectHeader* value);
RuntimeObjectHeader* RegistryItemDefaultValueGetter(RuntimeObjectHeader* item, int32_t param);
void RegistryItemDefaultValueSetter(RuntimeObjectHeader* item, int32_t param, RuntimeObjectHeader* value);
RuntimeObjectHeader* RegistryItemChild(RuntimeObjectHeader* item, TULOstring name);
RuntimeObjectHeader* RegistryItemItem(RuntimeObjectHeader* item, int32_t index);
TULOstring RegistryItemNameGetter(RuntimeObjectHeader* item, int32_t index);
int32_t RegistryItemKeyTypeGetter(RuntimeObjectHeader* item, int32_t index);

}  // namespace kq
