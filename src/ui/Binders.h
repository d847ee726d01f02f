// The binder classes of data binding: each connects a source object to a
// destination object through the interfaces that the two implement.
#pragma once

#include <cstddef>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Source and destination are not retained: the compiled window holds both.
struct BinderObject {
  RuntimeObjectHeader header;
  RuntimeObjectHeader* source;
  RuntimeObjectHeader* destination;
};
static_assert(sizeof(BinderObject) == 32 && offsetof(BinderObject, source) == 24 &&
                  offsetof(BinderObject, destination) == 28,
              "binder object");

ObjectDefinition* EnablingBinderClassDefinition();
ObjectDefinition* ActionBinderClassDefinition();
ObjectDefinition* StringBinderClassDefinition();
ObjectDefinition* ListBinderClassDefinition();

// The interfaces and the four binder classes.
void RegisterBindingClasses();

void enablingBinderBind(RuntimeObjectHeader* self, RuntimeObjectHeader* source, RuntimeObjectHeader* destination);
void enablingBinderReload(RuntimeObjectHeader* self);
void stringBinderBind(RuntimeObjectHeader* self, RuntimeObjectHeader* source, RuntimeObjectHeader* destination);
void stringBinderReload(RuntimeObjectHeader* self);
void actionBinderBind(RuntimeObjectHeader* self, RuntimeObjectHeader* source, RuntimeObjectHeader* destination);
void listBinderBind(RuntimeObjectHeader* self, RuntimeObjectHeader* source, RuntimeObjectHeader* destination);

}  // namespace kq
