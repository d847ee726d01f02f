// Variants: a variant is a plain object reference. Nil is the empty variant,
// an object stands for itself, and every scalar is boxed in an object of a
// hidden "_Variant" class whose payload follows the object header. Compiled
// code and plug-ins read the payloads, so the box layouts are fixed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// The value of VarType. Signed and unsigned integers of one width share a code.
enum VarTypeCode : int32_t {
  kVarTypeNil = 0,
  kVarTypeInt32 = 2,
  kVarTypeInt64 = 3,
  kVarTypeSingle = 4,
  kVarTypeDouble = 5,
  kVarTypeCurrency = 6,
  kVarTypeDate = 7,
  kVarTypeString = 8,
  kVarTypeObject = 9,
  kVarTypeBoolean = 11,
  kVarTypeColor = 16,
  kVarTypeCString = 18,
  kVarTypeWString = 19,
  kVarTypePString = 20,
  kVarTypeCFStringRef = 21,
  kVarTypeWindowPtr = 22,
  kVarTypeOSType = 23,
  kVarTypePtr = 26,
  kVarTypeStructure = 36,
  kVarTypeArray = 0x1000,  // added to the code of the element type
};

template <typename Payload>
struct VariantBox {
  RuntimeObjectHeader header;
  Payload value;
};
static_assert(offsetof(VariantBox<int32_t>, value) == 24 && sizeof(VariantBox<int32_t>) == 28, "32-bit box");
static_assert(offsetof(VariantBox<int64_t>, value) == 24 && sizeof(VariantBox<int64_t>) == 32, "64-bit box");
static_assert(offsetof(VariantBox<double>, value) == 24 && sizeof(VariantBox<double>) == 32, "Double box");
static_assert(offsetof(VariantBox<uint8_t>, value) == 24, "Boolean box");

// Both strings are retained; the type name is nil for a structure a plug-in boxed.
struct VariantStructureBox {
  RuntimeObjectHeader header;
  TULOstring bytes;
  TULOstring typeName;
};
static_assert(sizeof(VariantStructureBox) == 32 && offsetof(VariantStructureBox, bytes) == 24 &&
                  offsetof(VariantStructureBox, typeName) == 28,
              "structure box");

// Exported boxing functions: each returns a new box whose one reference the caller owns.
RuntimeObjectHeader* Int32ToVariant(int32_t value);
RuntimeObjectHeader* UInt32ToVariant(uint32_t value);
RuntimeObjectHeader* Int64ToVariant(int64_t value);
RuntimeObjectHeader* UInt64ToVariant(uint64_t value);
RuntimeObjectHeader* SingleToVariant(float value);
RuntimeObjectHeader* DoubleToVariant(double value);
RuntimeObjectHeader* CurrencyToVariant(int64_t scaledValue);
RuntimeObjectHeader* BooleanToVariant(uint8_t value);
RuntimeObjectHeader* ColorToVariant(uint32_t value);
RuntimeObjectHeader* StringToVariant(StringRecord* s);
// The pointed-to text is not owned: the box keeps the pointer only.
RuntimeObjectHeader* CStringToVariant(const char* text);
RuntimeObjectHeader* WStringToVariant(const uint32_t* text);
RuntimeObjectHeader* PStringToVariant(const uint8_t* text);
RuntimeObjectHeader* CFStringRefToVariant(uint32_t handle);
RuntimeObjectHeader* WindowPtrToVariant(uint32_t window);
RuntimeObjectHeader* OSTypeToVariant(uint32_t code);
RuntimeObjectHeader* PtrToVariant(uint32_t address);
RuntimeObjectHeader* StructureToVariant(StringRecord* typeName, StringRecord* bytes);
RuntimeObjectHeader* PluginStructureToVariant(const void* bytes, int32_t byteCount);
// Exported. Copies the variant's String conversion into the structure's
// byteCount bytes; false, copying nothing, when it has none or it is nil.
bool PluginStructureFromVariant(RuntimeObjectHeader* v, void* destination, int32_t byteCount);
// An object is its own variant: the same reference with one more count.
RuntimeObjectHeader* DateToVariant(RuntimeObjectHeader* date);
RuntimeObjectHeader* ObjectToVariant(RuntimeObjectHeader* object);

// Exported predicates.
bool IsNull(RuntimeObjectHeader* v);
int32_t VarType(RuntimeObjectHeader* v);
bool VariantIsArray(RuntimeObjectHeader* v);
int32_t VariantGetArrayElementType(RuntimeObjectHeader* v);

// The VarType code of an array element type; codes above the table pass unchanged.
int32_t VarTypeOfArrayElement(int32_t elementType);

// Exported hooks of the boxes that hold strings.
void StringObjectFinalizer(RuntimeObjectHeader* box);
void StringObjectDestructor(RuntimeObjectHeader* box);
void StructureObjectFinalizer(RuntimeObjectHeader* box);
void StructureObjectDestructor(RuntimeObjectHeader* box);

// The class "Variant", built once.
ObjectDefinition* VariantClassDefinition();

}  // namespace kq
