/*
 * Builds the runtime definition of the _Blowfish class from static tables that pair each method
 * with its parameters and native function. The first request runs the build through a
 * function-local static, and later requests return the same pointer. One parameter table is
 * completed during the build, because its type is itself a class definition.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "lang/Blowfish.h"
#include "lang/MemoryBlock.h"

namespace kq {
namespace {

const ClassParameterEntry kInitParameters[] = {
    {"init", &kStringType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kHalvesParameters[] = {
    {"xl", &kIntegerType, 1, 0, 0, 0, {}},
    {"xr", &kIntegerType, 1, 0, 0, 0, {}},
};

// The type word waits for the MemoryBlock definition, made when this one is built.
ClassParameterEntry gBlockParameters[] = {
    {"block", nullptr, 0, 0, 0, 0, {}},
};

// Encipher and Decipher each appear twice under one name: the entry with two parameters takes the
// halves, the one with a single parameter a MemoryBlock.
const ClassMethodEntry kBlowfishMethods[] = {
    {"Constructor", nullptr, kInitParameters, 1, {CodeAddress(&BlowfishInitialize), "BlowfishInitialize", {}}, {},
     0, 0, 0},
    {"Encipher", nullptr, kHalvesParameters, 2, {CodeAddress(&BlowfishEncipher), "BlowfishEncipher", {}}, {}, 0, 0,
     0},
    {"Encipher", nullptr, gBlockParameters, 1,
     {CodeAddress(&BlowfishEncipherByBlock), "BlowfishEncipherByBlock", {}}, {}, 0, 0, 0},
    {"Decipher", nullptr, kHalvesParameters, 2, {CodeAddress(&BlowfishDecipher), "BlowfishDecipher", {}}, {}, 0, 0,
     0},
    {"Decipher", nullptr, gBlockParameters, 1,
     {CodeAddress(&BlowfishDecipherByBlock), "BlowfishDecipherByBlock", {}}, {}, 0, 0, 0},
};

ObjectDefinition* BuildBlowfishClass() {
  // This comes before the method table is handed over, since both block overloads point at this
  // entry and would otherwise carry a null type.
  gBlockParameters[0].type = MemoryBlockClassDefinition();
  ObjectDefinition* definition = NewBuiltDefinition("_Blowfish", nullptr, sizeof(BlowfishObject));
  ClassDefMethodsFromTable(definition, kBlowfishMethods, CountOf(kBlowfishMethods));
  return definition;
}

}  // namespace

ObjectDefinition* BlowfishClassDefinition() {
  static ObjectDefinition* const definition = BuildBlowfishClass();
  return definition;
}

}  // namespace kq
