// Delegates: run-time objects that pair a function with a target object and
// the signature text of the function's declaration.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct RuntimeDelegate {
  RuntimeObjectHeader header;
  void* creationArgument;  // kept for the compiled side
  void* function;
  RuntimeObjectHeader* target;  // one reference held
  TULOstring signature;         // one reference held
};
static_assert(sizeof(RuntimeDelegate) == 40 && offsetof(RuntimeDelegate, creationArgument) == 24 &&
                  offsetof(RuntimeDelegate, function) == 28 && offsetof(RuntimeDelegate, target) == 32 &&
                  offsetof(RuntimeDelegate, signature) == 36,
              "delegate fields");

using GenericFunction3 = uint32_t (*)(uint32_t, uint32_t, uint32_t);
using GenericFunction4 = uint32_t (*)(uint32_t, uint32_t, uint32_t, uint32_t);

// The run-time's own "Delegate" class; it is in no class list.
RuntimeClass* DelegateClass();

// Exported.
RuntimeDelegate* RuntimeCreateDelegate(void* creationArgument, void* function, RuntimeObjectHeader* target,
                                       TULOstring signature);
bool RuntimeCompareDelegates(RuntimeDelegate* a, RuntimeDelegate* b);
RuntimeObjectHeader* RuntimeCheckDelegateCast(RuntimeObjectHeader* object, TULOstring signature);
TULOstring DelegateTargetGetter(RuntimeDelegate* delegate);
uint32_t RuntimeGenericInvoker(GenericFunction3 function, uint32_t a, uint32_t b, uint32_t c);
uint32_t RuntimeGenericGetter(GenericFunction3 function, uint32_t a, uint32_t b, uint32_t c);
uint32_t RuntimeGenericSetter(GenericFunction4 function, uint32_t a, uint32_t b, uint32_t c, uint32_t d);

}  // namespace kq
