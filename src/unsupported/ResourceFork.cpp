/*
 * Supplies the ResourceFork property of Application and the members of the object it returns. The
 * getter creates an instance from the class definition, and the members then answer from constants
 * without reading that instance. The counts are 0 and additions are discarded, so lookups find
 * nothing whatever was added before. The attribute getters share one helper, to which each passes
 * its own bit.
 */
#include "unsupported/ResourceFork.h"

namespace kq {
namespace {

// The attribute bits of a resource, as the getters ask for them.
constexpr int32_t kSysHeapBit = 0x40;
// Each attribute is a separate bit, so several fit in one number: purgeable and locked together
// are 0x20 | 0x10 = 0x30.
constexpr int32_t kPurgeableBit = 0x20;
constexpr int32_t kLockedBit = 0x10;
constexpr int32_t kProtectedBit = 0x08;
constexpr int32_t kPreloadBit = 0x04;

// No resource exists, so no resource has any attribute.
bool ResourceHasAttribute(RuntimeObjectHeader*, TULOstring, int32_t, int32_t) { return false; }

}  // namespace

RuntimeObjectHeader* appResourceForkGetter(RuntimeObjectHeader*, int32_t) {
  return ObjectDefinitionNewInstance(ResourceForkClassDefinition());
}

// The members store nothing in the instance, so there is nothing to release.
void ResourceForkDestructor(RuntimeObjectHeader*) {}

// With a count of 0, a loop over the types ends before it asks resourceForkResourceType for a
// name.
int32_t resourceForkTypeCount(RuntimeObjectHeader*, int32_t) { return 0; }

void resourceForkClose(RuntimeObjectHeader*) {}

TULOstring resourceForkResourceType(RuntimeObjectHeader*, int32_t) { return nullptr; }

TULOstring resourceForkGetResource(RuntimeObjectHeader*, TULOstring, int32_t) { return nullptr; }

TULOstring resourceForkGetNamedResource(RuntimeObjectHeader*, TULOstring, TULOstring) { return nullptr; }

int32_t resourceForkResourceCount(RuntimeObjectHeader*, TULOstring) { return 0; }

// The 0 is only a filler: the count for every type is 0, so no index refers to a resource with an
// ID.
int32_t resourceForkResourceID(RuntimeObjectHeader*, TULOstring, int32_t) { return 0; }

TULOstring resourceForkResourceName(RuntimeObjectHeader*, TULOstring, int32_t) { return nullptr; }

// The data is discarded without an error, and resourceForkResourceCount for the type stays 0
// afterwards.
void resourceForkAddResource(RuntimeObjectHeader*, TULOstring, TULOstring, int32_t, TULOstring) {}

void resourceForkRemoveResource(RuntimeObjectHeader*, TULOstring, int32_t) {}

// Takes no reference to the picture, so its ownership stays with the caller.
void resourceForkAddPicture(RuntimeObjectHeader*, RuntimeObjectHeader*, int32_t, TULOstring) {}

RuntimeObjectHeader* resourceForkGetPicture(RuntimeObjectHeader*, int32_t) { return nullptr; }

RuntimeObjectHeader* resourceForkGetNamedPicture(RuntimeObjectHeader*, TULOstring) { return nullptr; }

RuntimeObjectHeader* resourceForkGetCicn(RuntimeObjectHeader*, int32_t) { return nullptr; }

RuntimeObjectHeader* resourceForkGetIcl(RuntimeObjectHeader*, int32_t) { return nullptr; }

RuntimeObjectHeader* resourceForkGetIcs(RuntimeObjectHeader*, int32_t) { return nullptr; }

RuntimeObjectHeader* resourceForkGetCursor(RuntimeObjectHeader*, int32_t) { return nullptr; }

RuntimeObjectHeader* resourceForkGetSound(RuntimeObjectHeader*, int32_t) { return nullptr; }

int32_t resourceForkGetHandle(RuntimeObjectHeader*, TULOstring, int32_t) { return 0; }

// Pairs with resourceForkGetHandle, which returns 0; any handle is accepted and ignored.
void resourceForkReleaseHandle(RuntimeObjectHeader*, int32_t) {}

// Passes kLockedBit, 0x10, to the shared helper, which returns false for any bit. The four getters
// below differ from this one only in the bit.
bool resourceForkGetLocked(RuntimeObjectHeader* fork, TULOstring type, int32_t id) {
  return ResourceHasAttribute(fork, type, id, kLockedBit);
}

bool resourceForkGetProtected(RuntimeObjectHeader* fork, TULOstring type, int32_t id) {
  return ResourceHasAttribute(fork, type, id, kProtectedBit);
}

bool resourceForkGetPreload(RuntimeObjectHeader* fork, TULOstring type, int32_t id) {
  return ResourceHasAttribute(fork, type, id, kPreloadBit);
}

bool resourceForkGetPurgeable(RuntimeObjectHeader* fork, TULOstring type, int32_t id) {
  return ResourceHasAttribute(fork, type, id, kPurgeableBit);
}

bool resourceForkGetSysHeap(RuntimeObjectHeader* fork, TULOstring type, int32_t id) {
  return ResourceHasAttribute(fork, type, id, kSysHeapBit);
}

// The attribute setters keep nothing: after setting Locked to true, resourceForkGetLocked still
// returns false.
void resourceForkSetLocked(RuntimeObjectHeader*, TULOstring, int32_t, bool) {}

void resourceForkSetProtected(RuntimeObjectHeader*, TULOstring, int32_t, bool) {}

void resourceForkSetPreload(RuntimeObjectHeader*, TULOstring, int32_t, bool) {}

void resourceForkSetPurgeable(RuntimeObjectHeader*, TULOstring, int32_t, bool) {}

void resourceForkSetSysHeap(RuntimeObjectHeader*, TULOstring, int32_t, bool) {}

}  // namespace kq
