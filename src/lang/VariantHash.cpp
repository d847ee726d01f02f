// VariantHash: the class's own Operator_Hash when it has one, else a Date's
// TotalSeconds, else the reference itself.
#include "lang/VariantHash.h"

#include "kernel/containers/Array.h"
#include "kernel/containers/IntMap.h"
#include "kernel/objects/MemberLookup.h"
#include "lang/Date.h"
#include "lang/VariantConvert.h"
#include "lang/VariantOperators.h"

namespace kq {
namespace {

// Chooses a hash for a variant in a fixed order: nil, arrays, a class's own Operator_Hash, Dates,
// then the object's address. The method search goes through the compiled method table and then the
// box definitions, and its outcome is cached by class. A method found this way is called with the
// object and must return an Int32.
const char kHashName[] = "Operator_Hash";

void* DefinitionMethodNamed(const ObjectDefinition* definition, const char* name) {
  for (const ObjectMethod* method = definition->methods; method; method = method->next) {
    if (StringCompareCString(&method->name, name) == 0) return method->entry.function.toc;
  }
  return nullptr;
}

void* SearchHashMethod(RuntimeClass* c) {
  if (void* method = CompiledOperator(c, kHashName, "i4")) return method;
  const ObjectDefinition* box = BoxDefinitionOf(c);
  return box ? DefinitionMethodNamed(box, kHashName) : nullptr;
}

// Remembered per class, found or not.
void* HashMethodOf(RuntimeObjectHeader* v) {
  static auto* cache = new IntMap<void*>;
  const auto key = reinterpret_cast<uint32_t>(v->classPtr);
  void* method = nullptr;
  // A stored null is an answer too: the class has no hash method and is not searched again.
  if (cache->Lookup(key, &method)) return method;
  method = SearchHashMethod(v->classPtr);
  cache->Set(key, method);
  return method;
}

int32_t IdentityHash(RuntimeObjectHeader* v) {
  // Built from the address, so two separate objects with equal contents hash differently.
  return static_cast<int32_t>(WholeNumberHash(reinterpret_cast<uint32_t>(v)));
}

}  // namespace

int32_t VariantHash(RuntimeObjectHeader* v) {
  if (!v) return 0;
  // Arrays are settled before the class lookup, by identity and not by their elements.
  if (ObjectIsArray(v)) return IdentityHash(v);
  if (void* method = HashMethodOf(v)) return reinterpret_cast<int32_t (*)(RuntimeObjectHeader*)>(method)(v);
  if (ObjectIsAClassNamed(v, DateClassDefinition())) {
    // Separate Date objects with the same TotalSeconds hash alike. The Double's raw bytes are
    // hashed, so a whole number of seconds is not reduced to its low 32 bits as NumberHash would
    // do.
    const double seconds = dateTotalSecondsGetter(reinterpret_cast<DateObject*>(v), 0);
    return static_cast<int32_t>(WordHash(&seconds, sizeof seconds));
  }
  return IdentityHash(v);
}

}  // namespace kq
