/*
 * Describes the box classes as data and turns a row into a class definition when its kind is first
 * asked for. Each row of kBoxedClasses joins a name, an instance size, a method table and perhaps
 * a finalizer; kinds with the same conversions share a method table. BuildBoxedClass copies the
 * row into a new definition, then attaches the converters and the hash for that kind.
 * BoxedClassDefinition keeps the results in an array indexed by kind, so a kind's definition keeps
 * its address.
 */
#include "lang/BoxedClasses.h"

#include <array>
#include <iterator>

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"
#include "lang/VariantHash.h"
#include "kernel/objects/IntrinsicTypeRecords.h"

namespace kq {
namespace {

// Conversion and hashing find these methods by their result types; the
// functions are filled in where the conversions and hashes are implemented.
constexpr ClassMethodEntry Convert(const IntrinsicTypeRecord* result) {
  // Every conversion has the same name and takes no parameters, so the result type is what tells
  // the entries of one table apart.
  return {"Operator_Convert", result, nullptr, 0, {}, {}, 0, 0, 0};
}

constexpr ClassMethodEntry kHash = {"Operator_Hash", &kIntegerType, nullptr, 0, {}, {}, 0, 0, 0};

// Shared by the four integer kinds, signed and unsigned, 32 and 64 bits. A shared table can't name
// a function, because the payload's width and sign depend on the kind; that is why the build
// passes the kind when it attaches converters.
const ClassMethodEntry kIntegerMethods[] = {
    Convert(&kIntegerType), Convert(&kUInt32Type), Convert(&kInt64Type), Convert(&kUInt64Type),
    Convert(&kBooleanType), Convert(&kSingleType), Convert(&kDoubleType), Convert(&kColorType),
    Convert(&kStringType),  Convert(&kCurrencyType), Convert(&kPtrType), kHash,
};

// Single and Double offer what the integers do, except the conversion to Ptr.
const ClassMethodEntry kFloatMethods[] = {
    Convert(&kIntegerType), Convert(&kUInt32Type), Convert(&kInt64Type), Convert(&kUInt64Type),
    Convert(&kBooleanType), Convert(&kSingleType), Convert(&kDoubleType), Convert(&kColorType),
    Convert(&kStringType),  Convert(&kCurrencyType), kHash,
};

// Currency converts to neither Color nor Ptr.
const ClassMethodEntry kCurrencyMethods[] = {
    Convert(&kIntegerType), Convert(&kUInt32Type), Convert(&kInt64Type), Convert(&kUInt64Type),
    Convert(&kBooleanType), Convert(&kSingleType), Convert(&kDoubleType), Convert(&kStringType),
    Convert(&kCurrencyType), kHash,
};

// Boolean and Color.
const ClassMethodEntry kBooleanMethods[] = {
    Convert(&kIntegerType), Convert(&kUInt32Type), Convert(&kInt64Type), Convert(&kUInt64Type),
    Convert(&kBooleanType), Convert(&kSingleType), Convert(&kDoubleType), Convert(&kColorType),
    Convert(&kStringType),  kHash,
};

// The String box converts to all four text pointer types, while a text pointer box converts only
// to its own. It also owns a string reference, hence the destructor here and the finalizer in its
// row of kBoxedClasses.
const ClassMethodEntry kStringMethods[] = {
    Convert(&kIntegerType),  Convert(&kUInt32Type), Convert(&kInt64Type),   Convert(&kUInt64Type),
    Convert(&kBooleanType),  Convert(&kSingleType), Convert(&kDoubleType),  Convert(&kColorType),
    Convert(&kStringType),   Convert(&kCurrencyType), Convert(&kPtrType),   Convert(&kCStringType),
    Convert(&kWStringType),  Convert(&kPStringType), Convert(&kCFStringRefType), kHash,
    {"Destructor", nullptr, nullptr, 0, {CodeAddress(&StringObjectDestructor), "StringObjectDestructor", {}}, {}, 0,
     0, 0},
};

// The boxed text pointers convert like strings and to their own type.
constexpr std::array<ClassMethodEntry, 13> TextPointerMethods(const IntrinsicTypeRecord* ownType) {
  // The array length is part of the return type: eleven common conversions, one to ownType and the
  // hash make 13. Adding a conversion means raising that number here and in the four tables below.
  return {Convert(&kIntegerType), Convert(&kUInt32Type),  Convert(&kInt64Type),    Convert(&kUInt64Type),
          Convert(&kBooleanType), Convert(&kSingleType),  Convert(&kDoubleType),   Convert(&kColorType),
          Convert(&kStringType),  Convert(&kCurrencyType), Convert(&kPtrType),     Convert(ownType),
          kHash};
}

// These are named objects rather than temporaries because kBoxedClasses keeps bare pointers to
// their elements.
const std::array<ClassMethodEntry, 13> kCStringMethods = TextPointerMethods(&kCStringType);
const std::array<ClassMethodEntry, 13> kWStringMethods = TextPointerMethods(&kWStringType);
const std::array<ClassMethodEntry, 13> kPStringMethods = TextPointerMethods(&kPStringType);
const std::array<ClassMethodEntry, 13> kCFStringRefMethods = TextPointerMethods(&kCFStringRefType);

const ClassMethodEntry kPtrMethods[] = {
    Convert(&kIntegerType), Convert(&kUInt32Type), Convert(&kInt64Type), Convert(&kUInt64Type),
    Convert(&kStringType),  Convert(&kPtrType),    kHash,
};

const ClassMethodEntry kOSTypeMethods[] = {
    Convert(&kIntegerType), Convert(&kUInt32Type), Convert(&kInt64Type), Convert(&kUInt64Type),
    Convert(&kStringType),  Convert(&kOSTypeType), kHash,
};

// A window pointer converts to text and to its own type, with no numeric conversions.
const ClassMethodEntry kWindowPtrMethods[] = {Convert(&kStringType), Convert(&kWindowPtrType), kHash};

const ClassMethodEntry kStructureMethods[] = {
    Convert(&kStringType),
    kHash,
    {"Destructor", nullptr, nullptr, 0, {CodeAddress(&StructureObjectDestructor), "StructureObjectDestructor", {}},
     {}, 0, 0, 0},
};

// One row per kind. It only points at its method table, which must therefore have static storage.
struct BoxedClassTable {
  const char* name;
  uint32_t instanceSize;
  const ClassMethodEntry* methods;
  int32_t methodCount;
  // Empty except for String and Structure, the two boxes that hold string references.
  ClassDefFunctionRecord finalizer;
};

template <typename Methods>
constexpr BoxedClassTable Table(const char* name, uint32_t instanceSize, const Methods& methods,
                                ClassDefFunctionRecord finalizer = {}) {
  // Taking the count from the table itself keeps pointer and count in step for plain arrays and
  // std::array alike: kIntegerMethods gives 12, kCStringMethods 13.
  return {name, instanceSize, std::data(methods), static_cast<int32_t>(std::size(methods)), finalizer};
}

// Strings, text pointers and handles use the 32-bit size too, which relies on pointers being four
// bytes wide on this platform. A Boolean's single byte also gets the 32-bit box.
constexpr uint32_t kSize32 = sizeof(VariantBox<int32_t>);
constexpr uint32_t kSize64 = sizeof(VariantBox<int64_t>);

// In BoxedKind order.
const BoxedClassTable kBoxedClasses[kBoxedKindCount] = {
    Table("_VariantInt32", kSize32, kIntegerMethods),
    Table("_VariantUInt32", kSize32, kIntegerMethods),
    Table("_VariantInt64", kSize64, kIntegerMethods),
    Table("_VariantUInt64", kSize64, kIntegerMethods),
    Table("_VariantSingle", kSize32, kFloatMethods),
    Table("_VariantDouble", kSize64, kFloatMethods),
    Table("_VariantCurrency", kSize64, kCurrencyMethods),
    Table("_VariantString", kSize32, kStringMethods,
          {CodeAddress(&StringObjectFinalizer), "StringObjectFinalizer", {}}),
    Table("_VariantBoolean", kSize32, kBooleanMethods),
    Table("_VariantColor", kSize32, kBooleanMethods),
    Table("_VariantCString", kSize32, kCStringMethods),
    Table("_VariantWString", kSize32, kWStringMethods),
    Table("_VariantPString", kSize32, kPStringMethods),
    Table("_VariantCFStringRef", kSize32, kCFStringRefMethods),
    Table("_VariantWindowPtr", kSize32, kWindowPtrMethods),
    Table("_VariantOSType", kSize32, kOSTypeMethods),
    Table("_VariantPtr", kSize32, kPtrMethods),
    Table("_VariantStructure", sizeof(VariantStructureBox), kStructureMethods,
          {CodeAddress(&StructureObjectFinalizer), "StructureObjectFinalizer", {}}),
};

ObjectDefinition* BuildBoxedClass(BoxedKind kind) {
  // The kind is used as an index unchecked; BoxedClassDefinition has tested its range.
  const BoxedClassTable& table = kBoxedClasses[kind];
  ObjectDefinition* definition = NewBuiltDefinition(table.name, nullptr, table.instanceSize);
  definition->finalizer = table.finalizer;
  ClassDefMethodsFromTable(definition, table.methods, table.methodCount);
  // The converters and the hash come after the method table because they look up its entries by
  // result type.
  AttachBoxedConverters(definition, kind);
  AttachBoxedHash(definition, kind);
  return definition;
}

}  // namespace

ObjectDefinition* BoxedClassDefinition(BoxedKind kind) {
  static ObjectDefinition* definitions[kBoxedKindCount] = {};
  if (kind < 0 || kind >= kBoxedKindCount) return nullptr;
  // A reference to the slot, so that the assignment below fills the cache and not a local copy.
  ObjectDefinition*& definition = definitions[kind];
  if (!definition) definition = BuildBoxedClass(kind);
  return definition;
}

}  // namespace kq
