/*
 * Keeps a singly linked chain of weak references for each target, with a map from the target's
 * address to the first link. Registering and unregistering edit one chain, while ClearReferencesTo
 * empties a whole chain when its target is destroyed. gTargets counts the keys in the map, and the
 * inline check in the header relies on it to skip the lookup, so adding or removing a key must
 * always change the count as well.
 */
#include "kernel/objects/WeakReference.h"

#include "kernel/containers/IntMap.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/Object Model/weakref";

IntMap<RuntimeWeakRef*>& WeakRefMap() {
  static auto* map = new IntMap<RuntimeWeakRef*>;
  return *map;
}

uint32_t TargetKey(const RuntimeObjectHeader* target) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(target));
}

RuntimeWeakRef* ChainOf(const RuntimeObjectHeader* target) {
  RuntimeWeakRef* first = nullptr;
  WeakRefMap().Lookup(TargetKey(target), &first);
  return first;
}

// weakRef->target must still be set here because it gives the map key; UnregisterWeakRef clears it
// only afterwards.
void UnlinkFromChain(RuntimeWeakRef* weakRef, RuntimeWeakRef* first) {
  const uint32_t key = TargetKey(weakRef->target);
  if (first == weakRef) {
    if (weakRef->mNextWeakRef) {
      WeakRefMap().Set(key, weakRef->mNextWeakRef);
    } else {
      WeakRefMap().Remove(key);
      --weak_references::gTargets;
    }
    return;
  }
  RuntimeWeakRef* temp = first;
  while (temp->mNextWeakRef && temp->mNextWeakRef != weakRef) temp = temp->mNextWeakRef;
  if (!temp->mNextWeakRef) {
    ReportFailure(kSourcePath, 0, "temp->mNextWeakRef");
    return;
  }
  temp->mNextWeakRef = weakRef->mNextWeakRef;
}

}  // namespace

uint32_t weak_references::gTargets = 0;

void RegisterWeakRef(RuntimeWeakRef* weakRef, RuntimeObjectHeader* target) {
  if (!weakRef || !target) return;
  // Pointing an already registered reference elsewhere must not leave it in the old chain.
  UnregisterWeakRef(weakRef);
  weakRef->target = target;
  RuntimeWeakRef* first = ChainOf(target);
  if (!first) {
    weakRef->mNextWeakRef = nullptr;
    WeakRefMap().Set(TargetKey(target), weakRef);
    ++weak_references::gTargets;
    return;
  }
  // The newcomer goes in second place, which leaves the map entry alone: registering C on the
  // chain A, B gives A, C, B.
  weakRef->mNextWeakRef = first->mNextWeakRef;
  first->mNextWeakRef = weakRef;
}

void UnregisterWeakRef(RuntimeWeakRef* weakRef) {
  if (!weakRef || !weakRef->target) return;
  RuntimeWeakRef* first = ChainOf(weakRef->target);
  if (first) {
    UnlinkFromChain(weakRef, first);
  } else {
    ReportFailure(kSourcePath, 0, "false");
  }
  weakRef->mNextWeakRef = nullptr;
  weakRef->target = nullptr;
}

RuntimeObjectHeader* ResolveWeakRef(RuntimeWeakRef* weakRef) {
  if (!weakRef || !weakRef->target) return nullptr;
  // The caller receives a counted reference and must release it, or the target is never destroyed.
  RuntimeLockObject(weakRef->target);
  return weakRef->target;
}

void weak_references::ClearReferencesTo(RuntimeObjectHeader* target) {
  RuntimeWeakRef* weakRef = ChainOf(target);
  if (!weakRef) return;
  while (weakRef) {
    // The link is read before it is cleared, or the rest of the chain would be lost.
    RuntimeWeakRef* next = weakRef->mNextWeakRef;
    weakRef->target = nullptr;
    weakRef->mNextWeakRef = nullptr;
    weakRef = next;
  }
  WeakRefMap().Remove(TargetKey(target));
  --weak_references::gTargets;
}

}  // namespace kq
