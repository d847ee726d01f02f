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

namespace weak_references {
// Objects that weak references name; changed only by the functions above.
extern uint32_t gTargets;
void ClearReferencesTo(RuntimeObjectHeader* target);
}  // namespace weak_references

// Clears every weak reference to an object that is being destroyed. Every
// destruction passes here, and while no object is named there is nothing to
// clear, so that is answered inline without looking the object up.
inline void WeakReferencesTargetDestroyed(RuntimeObjectHeader* target) {
  if (weak_references::gTargets) weak_references::ClearReferencesTo(target);
}

inline uint32_t WeakReferenceTargetCount() { return weak_references::gTargets; }

}  // namespace kq
