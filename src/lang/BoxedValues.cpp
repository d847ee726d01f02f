/*
 * Makes variants out of native values and copies a variant's text form back into a plugin's
 * structure. Scalars go through Box, which creates an instance of the kind's class and stores the
 * value in it; structures go through BoxStructure, and objects serve as their own variant. Where a
 * box or variant holds a counted reference, the functions here add it, so the caller's own
 * reference is untouched. A null result means that no box was made.
 */
#include <algorithm>
#include <cstring>

#include "lang/BoxedClasses.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"

namespace kq {
namespace {

// Nil when the object could not be made (the creation raised already).
template <typename BoxRecord>
BoxRecord* NewBox(BoxedKind kind) {
  // The cast needs BoxRecord to begin with the object header and to fit the instance size that the
  // kind's class declares.
  return reinterpret_cast<BoxRecord*>(ObjectDefinitionNewInstance(BoxedClassDefinition(kind)));
}

// The payload type is deduced from the argument and decides the box's layout, so the argument's
// type must agree with the kind. No reference is counted here.
template <typename Payload>
RuntimeObjectHeader* Box(BoxedKind kind, Payload value) {
  auto* box = NewBox<VariantBox<Payload>>(kind);
  if (!box) return nullptr;
  box->value = value;
  return &box->header;
}

// Takes over one reference to each string: the box keeps them, or they are released when it can't
// be made.
RuntimeObjectHeader* BoxStructure(StringRecord* typeName, StringRecord* bytes) {
  auto* box = NewBox<VariantStructureBox>(kBoxedStructure);
  if (!box) {
    StringRelease(typeName);
    StringRelease(bytes);
    return nullptr;
  }
  box->typeName = typeName;
  box->bytes = bytes;
  return &box->header;
}

}  // namespace

RuntimeObjectHeader* Int32ToVariant(int32_t value) { return Box(kBoxedInt32, value); }
RuntimeObjectHeader* UInt32ToVariant(uint32_t value) { return Box(kBoxedUInt32, value); }
RuntimeObjectHeader* Int64ToVariant(int64_t value) { return Box(kBoxedInt64, value); }
RuntimeObjectHeader* UInt64ToVariant(uint64_t value) { return Box(kBoxedUInt64, value); }
RuntimeObjectHeader* SingleToVariant(float value) { return Box(kBoxedSingle, value); }
RuntimeObjectHeader* DoubleToVariant(double value) { return Box(kBoxedDouble, value); }
RuntimeObjectHeader* CurrencyToVariant(int64_t scaledValue) { return Box(kBoxedCurrency, scaledValue); }
RuntimeObjectHeader* BooleanToVariant(uint8_t value) { return Box(kBoxedBoolean, value); }
RuntimeObjectHeader* ColorToVariant(uint32_t value) { return Box(kBoxedColor, value); }
// The pointer itself is stored, not the text, and the box's class has no destructor or finalizer.
// The text must outlive every use of the box; the same holds for the WString and PString forms.
RuntimeObjectHeader* CStringToVariant(const char* text) { return Box(kBoxedCString, text); }
RuntimeObjectHeader* WStringToVariant(const uint32_t* text) { return Box(kBoxedWString, text); }
RuntimeObjectHeader* PStringToVariant(const uint8_t* text) { return Box(kBoxedPString, text); }
RuntimeObjectHeader* CFStringRefToVariant(uint32_t handle) { return Box(kBoxedCFStringRef, handle); }
RuntimeObjectHeader* WindowPtrToVariant(uint32_t window) { return Box(kBoxedWindowPtr, window); }
RuntimeObjectHeader* OSTypeToVariant(uint32_t code) { return Box(kBoxedOSType, code); }
RuntimeObjectHeader* PtrToVariant(uint32_t address) { return Box(kBoxedPtr, address); }

RuntimeObjectHeader* StringToVariant(StringRecord* s) {
  RuntimeObjectHeader* box = Box(kBoxedString, s);
  // Shared only once the box exists, so a failed creation leaves the string's count as it was.
  if (box) StringShare(s);
  return box;
}

RuntimeObjectHeader* StructureToVariant(StringRecord* typeName, StringRecord* bytes) {
  // Both strings are shared up front because BoxStructure consumes a reference to each, even on
  // failure.
  return BoxStructure(StringShare(typeName), StringShare(bytes));
}

RuntimeObjectHeader* PluginStructureToVariant(const void* bytes, int32_t byteCount) {
  // A negative count or missing bytes box an empty structure rather than read wild memory.
  const uint32_t n = bytes && byteCount > 0 ? static_cast<uint32_t>(byteCount) : 0;
  TULOstring copy = nullptr;
  StringAssignBytes(&copy, bytes, n);
  // The fresh copy's only reference passes to the box. A plugin's structure carries no type name.
  return BoxStructure(nullptr, copy);
}

// A Date is already an object, so it becomes a variant without a box.
RuntimeObjectHeader* DateToVariant(RuntimeObjectHeader* date) { return ObjectToVariant(date); }

RuntimeObjectHeader* ObjectToVariant(RuntimeObjectHeader* object) {
  RuntimeLockObject(object);
  return object;
}

// The text may be shorter than the structure: what it lacks is zero-filled
// rather than read from beyond it.
bool PluginStructureFromVariant(RuntimeObjectHeader* v, void* destination, int32_t byteCount) {
  void* toString = FindOperatorConvert(v, kToString);
  if (!toString) return false;
  TULOstring text = reinterpret_cast<TULOstring (*)(RuntimeObjectHeader*)>(toString)(v);
  if (!text) return false;
  // With no destination or no positive size nothing is written, yet the result is still true if
  // the value has a text form.
  const uint32_t wanted = destination && byteCount > 0 ? static_cast<uint32_t>(byteCount) : 0;
  // With 8 bytes wanted and a text of 5, five are copied and the last three zeroed.
  const uint32_t copied = std::min(wanted, StringLength(text));
  if (wanted) {
    std::memcpy(destination, StringBytes(&text), copied);
    std::memset(static_cast<uint8_t*>(destination) + copied, 0, wanted - copied);
  }
  StringRelease(text);
  return true;
}

}  // namespace kq
