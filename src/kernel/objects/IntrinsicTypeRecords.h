// The records of the language's built-in types that class definitions name
// as property, parameter and result types.
#pragma once

#include "kernel/strings/TypeText.h"

namespace kq {

// The extern is needed because a namespace-scope const is otherwise private to its source file.
// With it, each user of a record refers to the same object and address.
extern const IntrinsicTypeRecord kIntegerType;
extern const IntrinsicTypeRecord kBooleanType;
extern const IntrinsicTypeRecord kStringType;
extern const IntrinsicTypeRecord kPtrType;
extern const IntrinsicTypeRecord kInt8Type;
extern const IntrinsicTypeRecord kUInt8Type;
extern const IntrinsicTypeRecord kInt16Type;
extern const IntrinsicTypeRecord kUInt16Type;
// A table entry stores the address of one of these records, so choosing Int32 or Integer also
// chooses the type name it carries.
extern const IntrinsicTypeRecord kInt32Type;
extern const IntrinsicTypeRecord kUInt32Type;
extern const IntrinsicTypeRecord kInt64Type;
extern const IntrinsicTypeRecord kUInt64Type;
extern const IntrinsicTypeRecord kSingleType;
extern const IntrinsicTypeRecord kDoubleType;
extern const IntrinsicTypeRecord kCurrencyType;
extern const IntrinsicTypeRecord kColorType;
extern const IntrinsicTypeRecord kCStringType;
extern const IntrinsicTypeRecord kWStringType;
extern const IntrinsicTypeRecord kPStringType;
extern const IntrinsicTypeRecord kCFStringRefType;
extern const IntrinsicTypeRecord kWindowPtrType;
extern const IntrinsicTypeRecord kOSTypeType;
// A type added here needs a matching definition in the source file, or uses of it fail to link.
extern const IntrinsicTypeRecord kClassType;

}  // namespace kq
