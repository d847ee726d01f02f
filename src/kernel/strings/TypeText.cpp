/*
 * Turns type records into text by switching on the kind stored at the start of each record. Names
 * and signatures take separate recursive paths: an array asks for the text of its element type, so
 * nesting unwinds to a type that is not an array. Object signatures borrow the name path. A null
 * type and a kind without a case both give nil.
 */
#include "kernel/strings/TypeText.h"

#include <string>

#include "kernel/loader/ExportIndex.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/strings/ValueStrings.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/Object Model/typetext";

// Several names may share a code, as Integer and Int32 both give i4, so a signature cannot be
// turned back into the declared name.
const struct {
  const char* name;
  const char* code;
} kIntrinsicSignatures[] = {
    {"String", "s"},   {"Integer", "i4"}, {"Int32", "i4"},     {"Boolean", "b"}, {"Single", "f4"},
    {"Double", "f8"},  {"Color", "c"},    {"Ptr", "p"},        {"CString", "z"}, {"PString", "l"},
    {"WindowPtr", "w"}, {"Class", "x"},   {"UInt32", "u4"},    {"Int64", "i8"},  {"UInt64", "u8"},
    {"Int16", "i2"},   {"Short", "i2"},   {"UInt16", "u2"},    {"Int8", "i1"},   {"UInt8", "u1"},
    {"Byte", "u1"},    {"Currency", "e"},
};

// Relies on every type record beginning with its 32-bit kind; a field placed ahead of it would
// break both switches.
uint32_t KindOf(const void* type) { return *static_cast<const uint32_t*>(type); }

TULOstring IntrinsicSignature(const IntrinsicTypeRecord* type) {
  const char* name = type->name ? type->name : "";
  for (const auto& entry : kIntrinsicSignatures) {
    if (AsciiEqualNoCase(entry.name, name)) return StringFromLiteral(entry.code);
  }
  std::string message = std::string("Unknown type name: ") + name;
  ReportFailure(kSourcePath, 0, "false", message.c_str());
  return nullptr;
}

// A two-dimensional Integer array gives a2i4: the letter, the dimension count, then the element's
// own signature. Without an element type the text stops after the count.
TULOstring ArraySignature(const ArrayTypeRecord* type) {
  TULOstring text = StringFromLiteral("a");
  TULOstring dimensions = Int32ToString(type->dimensions);
  TULOstring element = type->elementType ? TypeSignature(type->elementType) : nullptr;
  StringAppend(&text, dimensions);
  StringAppend(&text, element);
  StringRelease(dimensions);
  StringRelease(element);
  return text;
}

TULOstring ObjectSignature(const void* type) {
  TULOstring text = StringFromLiteral("o<");
  // TypeName has no case for kTypeUnnamedObject, so such a type gets empty brackets, o<>.
  TULOstring name = TypeName(type);
  StringAppend(&text, name);
  StringAppendCString(&text, ">");
  StringRelease(name);
  return text;
}

}  // namespace

TULOstring TypeName(const void* type) {
  if (!type) return nullptr;
  switch (KindOf(type)) {
    case kTypeIntrinsic:
      return StringFromLiteral(static_cast<const IntrinsicTypeRecord*>(type)->name);
    case kTypeClass:
      return StringShare(static_cast<const ObjectDefinition*>(type)->className);
    case kTypeArray: {
      const void* element = static_cast<const ArrayTypeRecord*>(type)->elementType;
      if (!element) {
        ReportFailure(kSourcePath, 0, "atype->elementType");
        return nullptr;
      }
      // The dimension count is left out: Integer arrays of one and of two dimensions both read
      // Integer().
      TULOstring text = TypeName(element);
      StringAppendCString(&text, "()");
      return text;
    }
    default:
      return nullptr;
  }
}

TULOstring TypeSignature(const void* type) {
  if (!type) return nullptr;
  switch (KindOf(type)) {
    case kTypeIntrinsic:
      return IntrinsicSignature(static_cast<const IntrinsicTypeRecord*>(type));
    case kTypeArray:
      return ArraySignature(static_cast<const ArrayTypeRecord*>(type));
    case kTypeUnnamedObject:
    case kTypeClass:
      return ObjectSignature(type);
    default:
      return nullptr;
  }
}

}  // namespace kq
