/*
 * Defines one constant record for each built-in type, pairing the kind kTypeIntrinsic with the
 * type's name in the language. Class definition tables refer to types through untyped pointers, so
 * the kind word is what tells these records from array, object and class records. Including the
 * header first gives the constants external linkage.
 */
#include "kernel/objects/IntrinsicTypeRecords.h"

namespace kq {

const IntrinsicTypeRecord kIntegerType{kTypeIntrinsic, "Integer"};
const IntrinsicTypeRecord kBooleanType{kTypeIntrinsic, "Boolean"};
const IntrinsicTypeRecord kStringType{kTypeIntrinsic, "String"};
const IntrinsicTypeRecord kPtrType{kTypeIntrinsic, "Ptr"};
const IntrinsicTypeRecord kInt8Type{kTypeIntrinsic, "Int8"};
const IntrinsicTypeRecord kUInt8Type{kTypeIntrinsic, "UInt8"};
const IntrinsicTypeRecord kInt16Type{kTypeIntrinsic, "Int16"};
const IntrinsicTypeRecord kUInt16Type{kTypeIntrinsic, "UInt16"};
// Int32 and Integer are separate records with separate names, so their addresses differ.
const IntrinsicTypeRecord kInt32Type{kTypeIntrinsic, "Int32"};
const IntrinsicTypeRecord kUInt32Type{kTypeIntrinsic, "UInt32"};
const IntrinsicTypeRecord kInt64Type{kTypeIntrinsic, "Int64"};
const IntrinsicTypeRecord kUInt64Type{kTypeIntrinsic, "UInt64"};
const IntrinsicTypeRecord kSingleType{kTypeIntrinsic, "Single"};
const IntrinsicTypeRecord kDoubleType{kTypeIntrinsic, "Double"};
const IntrinsicTypeRecord kCurrencyType{kTypeIntrinsic, "Currency"};
const IntrinsicTypeRecord kColorType{kTypeIntrinsic, "Color"};
const IntrinsicTypeRecord kCStringType{kTypeIntrinsic, "CString"};
const IntrinsicTypeRecord kWStringType{kTypeIntrinsic, "WString"};
const IntrinsicTypeRecord kPStringType{kTypeIntrinsic, "PString"};
const IntrinsicTypeRecord kCFStringRefType{kTypeIntrinsic, "CFStringRef"};
const IntrinsicTypeRecord kWindowPtrType{kTypeIntrinsic, "WindowPtr"};
const IntrinsicTypeRecord kOSTypeType{kTypeIntrinsic, "OSType"};
// Its kind is kTypeIntrinsic, not kTypeClass, which marks the ObjectDefinition of a particular
// class.
const IntrinsicTypeRecord kClassType{kTypeIntrinsic, "Class"};

}  // namespace kq
