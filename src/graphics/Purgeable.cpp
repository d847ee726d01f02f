/*
 * Keeps a doubly linked list through the objects' own fields, so linking, unlinking and touching
 * take constant time and allocate nothing. The mInList flag makes repeated calls harmless, and an
 * object leaves the list when destroyed.
 */
#include "graphics/Purgeable.h"

namespace kq {

namespace {

purgableObject* gHead = nullptr;
purgableObject* gTail = nullptr;

}  // namespace

purgableObject::~purgableObject() { PurgeableUnlink(this); }

void PurgeableLink(purgableObject* object) {
  if (object->mInList) return;
  object->mPrevious = nullptr;
  object->mNext = gHead;
  if (gHead) {
    gHead->mPrevious = object;
  } else {
    // In an empty list the object becomes the tail as well.
    gTail = object;
  }
  gHead = object;
  object->mInList = 1;
}

void PurgeableUnlink(purgableObject* object) {
  if (!object->mInList) return;
  if (object->mPrevious) {
    object->mPrevious->mNext = object->mNext;
  } else {
    gHead = object->mNext;
  }
  if (object->mNext) {
    object->mNext->mPrevious = object->mPrevious;
  } else {
    gTail = object->mPrevious;
  }
  object->mPrevious = nullptr;
  object->mNext = nullptr;
  object->mInList = 0;
}

void PurgeableTouch(purgableObject* object) {
  // Unlinked first, because PurgeableLink ignores an object already listed: touching C in A, B, C
  // gives C, A, B.
  PurgeableUnlink(object);
  PurgeableLink(object);
}

purgableObject* PurgeableHead() { return gHead; }

purgableObject* PurgeableTail() { return gTail; }

}  // namespace kq
