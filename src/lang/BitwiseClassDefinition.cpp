/*
 * Describes the Bitwise module to the runtime as tables: each method row ties a name and its
 * parameters to the function that carries it out. The definition is built from those tables on
 * first use, and registering the module hands over that same definition.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "lang/Bitwise.h"

namespace kq {
namespace {


// Shared by the three combining methods, whose functions have the same signature. The 1 is set
// only for MoreValues, the one parameter that those functions take as an Array pointer.
const ClassParameterEntry kCombineParameters[] = {
    {"Value1", &kUInt64Type, 0, 0, 0, 0, {}},
    {"Value2", &kUInt64Type, 0, 0, 0, 0, {}},
    {"MoreValues", &kUInt64Type, 0, 0, 0, 1, {}},
};

const ClassParameterEntry kShiftParameters[] = {
    {"Value", &kUInt64Type, 0, 0, 0, 0, {}},
    {"shift", &kIntegerType, 0, 0, 0, 0, {}},
    {"numBits", &kIntegerType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kValueParameter[] = {
    {"Value", &kUInt64Type, 0, 0, 0, 0, {}},
};

// The number after each parameter table is that table's length, so the two must change together.
const ClassMethodEntry kBitwiseMethods[] = {
    {"BitAnd", &kUInt64Type, kCombineParameters, 3, {CodeAddress(&RuntimeBitwiseAnd), "RuntimeBitwiseAnd", {}}, {},
     0, 0, 0},
    {"BitOr", &kUInt64Type, kCombineParameters, 3, {CodeAddress(&RuntimeBitwiseOr), "RuntimeBitwiseOr", {}}, {},
     0, 0, 0},
    {"BitXor", &kUInt64Type, kCombineParameters, 3, {CodeAddress(&RuntimeBitwiseXor), "RuntimeBitwiseXor", {}}, {},
     0, 0, 0},
    {"ShiftLeft", &kUInt64Type, kShiftParameters, 3,
     {CodeAddress(&RuntimeBitwiseShiftLeft), "RuntimeBitwiseShiftLeft", {}}, {}, 0, 0, 0},
    {"ShiftRight", &kUInt64Type, kShiftParameters, 3,
     {CodeAddress(&RuntimeBitwiseShiftRight), "RuntimeBitwiseShiftRight", {}}, {}, 0, 0, 0},
    {"OnesComplement", &kUInt64Type, kValueParameter, 1,
     {CodeAddress(&RuntimeOnesCompliment), "RuntimeOnesCompliment", {}}, {}, 0, 0, 0},
};

ObjectDefinition* BuildBitwiseModule() {
  ObjectDefinition* definition = NewBuiltDefinition("Bitwise", nullptr, 0);
  ClassDefMethodsFromTable(definition, kBitwiseMethods, CountOf(kBitwiseMethods));
  return definition;
}

}  // namespace

ObjectDefinition* BitwiseClassDefinition() {
  // A local static is initialized once, on the first call, so later callers get the same pointer.
  static ObjectDefinition* const definition = BuildBitwiseModule();
  return definition;
}

void RegisterBitwiseModule() { RegisterIntrinsicModule(BitwiseClassDefinition()); }

}  // namespace kq
