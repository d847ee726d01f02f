/*
 * Decides which box classes allow their keys to be hashed and compared straight from the boxed
 * value, and compares such keys. An answer is searched for once per class, kept in a map, and
 * copied to the last-class memo that PlainKeyOf reads first.
 */
#include "lang/DictionaryPlainKeys.h"

#include "kernel/containers/IntMap.h"
#include "lang/StringFunctions.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"
#include "lang/VariantHash.h"

namespace kq {
namespace {

// The hash and the conversion to the boxed type come from the box's own
// definition unless a compiled description of the class names others.
bool OwnOperators(RuntimeClass* c, BoxedKind kind, const char* typeCode) {
  return BoxDefinitionOf(c) == BoxedClassDefinition(kind) && !CompiledOperator(c, "Operator_Hash", "i4") &&
         !CompiledOperator(c, "Operator_Convert", typeCode);
}

PlainKey SearchPlainKey(RuntimeClass* c) {
  if (OwnOperators(c, kBoxedInt32, "i4")) return PlainKey::kInt32;
  if (OwnOperators(c, kBoxedString, "s")) return PlainKey::kString;
  return PlainKey::kNone;
}

template <typename Payload>
Payload PayloadOf(RuntimeObjectHeader* box) {
  return reinterpret_cast<VariantBox<Payload>*>(box)->value;
}

}  // namespace

PlainKeyClassMemo gLastPlainKeyClass = {nullptr, PlainKey::kNone};

PlainKey PlainKeyOfClass(RuntimeClass* c) {
  static auto* known = new IntMap<uint8_t>;
  const auto key = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c));
  uint8_t kind = 0;
  if (!known->Lookup(key, &kind)) {
    kind = static_cast<uint8_t>(SearchPlainKey(c));
    // kNone is stored too, so a class that does not qualify is not searched again.
    known->Set(key, kind);
  }
  gLastPlainKeyClass = {c, static_cast<PlainKey>(kind)};
  return gLastPlainKeyClass.kind;
}

// Any kind but kInt32 is read as a string box, so kNone must not be passed.
bool PlainKeysEqual(RuntimeObjectHeader* a, RuntimeObjectHeader* b, PlainKey kind) {
  if (kind == PlainKey::kInt32) return PayloadOf<int32_t>(a) == PayloadOf<int32_t>(b);
  TULOstring x = PayloadOf<TULOstring>(a);
  TULOstring y = PayloadOf<TULOstring>(b);
  // A false SameText settles nothing, as it also refuses differing encodings and null strings; the
  // full comparison then decides.
  return SameText(x, y) || RuntimeStringCompare(x, y) == 0;
}

}  // namespace kq
