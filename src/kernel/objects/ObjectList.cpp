#include "kernel/objects/ObjectList.h"

#include <new>

namespace kq {
namespace {

// The node is unlinked before its object is released: a finalizer that
// releases the object may walk the same list.
void UnlinkAndRelease(ObjectListNode** link) {
  ObjectListNode* node = *link;
  *link = node->next;
  RuntimeObjectHeader* object = node->object;
  delete node;
  RuntimeUnlockObject(object);
}

}  // namespace

void ObjectListAdd(ObjectListNode** list, RuntimeObjectHeader* object) {
  auto* node = new (std::nothrow) ObjectListNode{*list, object};
  if (!node) return;
  RuntimeLockObject(object);
  *list = node;
}

void ObjectListRemove(ObjectListNode** list, RuntimeObjectHeader* object) {
  for (ObjectListNode** link = list; *link; link = &(*link)->next) {
    if ((*link)->object == object) {
      UnlinkAndRelease(link);
      return;
    }
  }
}

void ObjectListClear(ObjectListNode** list) {
  while (*list) UnlinkAndRelease(list);
}

}  // namespace kq
