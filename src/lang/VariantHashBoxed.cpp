// The Operator_Hash methods of the boxed classes.
#include "kernel/loader/CodeAddress.h"
#include "lang/Numeric.h"
#include "lang/UnsupportedFormatRaise.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"
#include "lang/VariantHash.h"

namespace kq {
namespace {

// Reads the value out of a box and hashes it by the rules for numbers or text, so that equal
// values in different box types can agree. AttachBoxedHash puts the function for a kind into the
// box class's definition, where VariantHash finds and calls it. The functions therefore all share
// one signature, and the table must have one entry per BoxedKind.
template <typename Payload>
Payload PayloadOf(RuntimeObjectHeader* box) {
  return reinterpret_cast<VariantBox<Payload>*>(box)->value;
}

int32_t Signed(uint32_t hash) { return static_cast<int32_t>(hash); }

// Int32, UInt32, Color, OSType, Ptr and WindowPtr: the 32-bit value itself.
int32_t HashWord(RuntimeObjectHeader* box) { return Signed(WholeNumberHash(PayloadOf<uint32_t>(box))); }

// Only the low 32 bits count: an Int64 of -1 hashes like an Int32 of -1, and 4294967297 hashes
// like 1.
int32_t HashWide(RuntimeObjectHeader* box) {
  return Signed(WholeNumberHash(static_cast<uint32_t>(PayloadOf<uint64_t>(box))));
}

// Any nonzero byte counts as 1, so every true hashes like the whole number 1.
int32_t HashBoolean(RuntimeObjectHeader* box) { return Signed(WholeNumberHash(PayloadOf<uint8_t>(box) ? 1 : 0)); }

// The Single is widened to a Double on the way in, so 0.5 hashes the same from either type.
int32_t HashSingle(RuntimeObjectHeader* box) { return Signed(NumberHash(PayloadOf<float>(box))); }

int32_t HashDouble(RuntimeObjectHeader* box) { return Signed(NumberHash(PayloadOf<double>(box))); }

int32_t HashCurrency(RuntimeObjectHeader* box) {
  const Currency scaled = PayloadOf<Currency>(box);
  // An amount without a fraction is hashed by its whole part in integer arithmetic, so a Currency
  // of -1 agrees with an Int32 of -1. Other amounts go through a Double.
  if (scaled % kCurrencyScale == 0) return Signed(WholeNumberHash(static_cast<uint32_t>(scaled / kCurrencyScale)));
  return Signed(NumberHash(RuntimeCvtCurrencyToReal64(scaled)));
}

// Strings, the text pointers and structures hash their text.
int32_t HashText(RuntimeObjectHeader* box) {
  TULOstring text = VariantToString(box);
  const uint32_t h = TextHash(text);
  StringRelease(text);
  return Signed(h);
}

// A platform string handle has no text here.
int32_t HashCFStringRef(RuntimeObjectHeader*) {
  RaiseUnsupportedFormatException("");
  return 0;
}

using HashFunction = int32_t (*)(RuntimeObjectHeader*);

// In BoxedKind order.
const HashFunction kHashFunctions[kBoxedKindCount] = {
    &HashWord, &HashWord, &HashWide, &HashWide, &HashSingle,      &HashDouble, &HashCurrency, &HashText, &HashBoolean,
    &HashWord, &HashText, &HashText, &HashText, &HashCFStringRef, &HashWord,   &HashWord,     &HashWord, &HashText,
};

}  // namespace

void AttachBoxedHash(ObjectDefinition* definition, BoxedKind kind) {
  // Walks the whole list, setting each method of that name; a definition without one is left
  // unchanged.
  for (ObjectMethod* method = definition->methods; method; method = method->next) {
    if (StringCompareCString(&method->name, "Operator_Hash") == 0) {
      method->entry.function.toc = CodeAddress(kHashFunctions[kind]);
    }
  }
}

}  // namespace kq
