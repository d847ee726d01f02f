// Lists of receiver objects kept by the sources of data binding: singly
// linked nodes, the newest first, each holding one reference to its object.
#pragma once

#include <cstddef>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct ObjectListNode {
  ObjectListNode* next;
  RuntimeObjectHeader* object;
};
static_assert(sizeof(ObjectListNode) == 8 && offsetof(ObjectListNode, object) == 4, "object list node");

// Adding an object twice makes two nodes.
void ObjectListAdd(ObjectListNode** list, RuntimeObjectHeader* object);
// Removes the newest node holding the object; nothing when there is none.
void ObjectListRemove(ObjectListNode** list, RuntimeObjectHeader* object);
void ObjectListClear(ObjectListNode** list);

}  // namespace kq
