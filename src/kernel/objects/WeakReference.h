// Weak references: run-time objects that name a target without holding a
// reference to it, and read nil once the target is destroyed. All weak
// references to one target form a chain kept in a map by target address.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct RuntimeWeakRef {
  RuntimeObjectHeader header;
  RuntimeWeakRef* mNextWeakRef;
  RuntimeObjectHeader* target;  // nil once the target is gone
};
static_assert(offsetof(RuntimeWeakRef, mNextWeakRef) == 24 && offsetof(RuntimeWeakRef, target) == 28,
              "weak reference fields");

// Exported.
void RegisterWeakRef(RuntimeWeakRef* weakRef, RuntimeObjectHeader* target);
void UnregisterWeakRef(RuntimeWeakRef* weakRef);
RuntimeObjectHeader* ResolveWeakRef(RuntimeWeakRef* weakRef);

// Objects that weak references name; while there are none, a destruction
// has nothing to clear and need not look its object up.
extern uint32_t gWeakReferenceTargets;

// Clears every weak reference to an object that is being destroyed.
void WeakReferencesTargetDestroyed(RuntimeObjectHeader* target);

}  // namespace kq
