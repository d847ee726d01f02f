// Objects that keep the order in which they were last used: one process-wide
// list, most recently touched first. Nothing walks it or frees from it yet;
// it only records recency.
#pragma once

#include <cstdint>

namespace kq {

class purgableObject {
 public:
  purgableObject() = default;
  virtual ~purgableObject();
  purgableObject(const purgableObject&) = delete;
  purgableObject& operator=(const purgableObject&) = delete;

  int32_t mInList = 0;
  purgableObject* mPrevious = nullptr;
  purgableObject* mNext = nullptr;
};

// Puts the object at the head unless it is already in the list.
void PurgeableLink(purgableObject* object);
void PurgeableUnlink(purgableObject* object);
// Moves the object to the head.
void PurgeableTouch(purgableObject* object);
// The most and the least recently touched object; nil when the list is empty.
purgableObject* PurgeableHead();
purgableObject* PurgeableTail();

}  // namespace kq
