/*
 * Describes the Random class to the runtime. Constant tables list its property and methods, and
 * BuildRandomClass turns them into a definition that RandomClassDefinition builds once and hands
 * out again. Entries pair a function's address with its name as text, which a rename must change
 * separately.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "lang/Random.h"

namespace kq {
namespace {


// Seed is read as a plain double at its offset but written through RandomSeedSetter, because
// assigning it must also refill the state words.
const ClassPropertyEntry kRandomProperties[] = {
    {0, "Seed", &kDoubleType, CodeAddress(&doubleGetter), "doubleGetter", CodeAddress(&RandomSeedSetter),
     "RandomSeedSetter", offsetof(RandomObject, seed), 0},
};

const ClassParameterEntry kLessThanParameters[] = {
    {"range", &kIntegerType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kInRangeParameters[] = {
    {"minRange", &kIntegerType, 0, 0, 0, 0, {}},
    {"maxRange", &kIntegerType, 0, 0, 0, 0, {}},
};

// The number after a parameter table is its length and must change with it; methods without
// parameters give nullptr and 0. RandomizeSeed has no return type because it returns nothing.
const ClassMethodEntry kRandomMethods[] = {
    {"Number", &kDoubleType, nullptr, 0, {CodeAddress(&RandomNumber), "RandomNumber", {}}, {}, 0, 0, 0},
    {"LessThan", &kIntegerType, kLessThanParameters, 1,
     {CodeAddress(&RandomNumberLessThan), "RandomNumberLessThan", {}}, {}, 0, 0, 0},
    {"InRange", &kIntegerType, kInRangeParameters, 2,
     {CodeAddress(&RandomNumberInRangeMinMax), "RandomNumberInRangeMinMax", {}}, {}, 0, 0, 0},
    {"Gaussian", &kDoubleType, nullptr, 0, {CodeAddress(&RandomGaussian), "RandomGaussian", {}}, {}, 0, 0, 0},
    {"RandomizeSeed", nullptr, nullptr, 0, {CodeAddress(&RandomizeSeed), "RandomizeSeed", {}}, {}, 0, 0, 0},
};

ObjectDefinition* BuildRandomClass() {
  ObjectDefinition* definition = NewBuiltDefinition("Random", nullptr, sizeof(RandomObject));
  definition->initializer = FunctionRecordOf(CodeAddress(&RandomConstructor), "RandomConstructor");
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kRandomProperties, CountOf(kRandomProperties)));
  ClassDefMethodsFromTable(definition, kRandomMethods, CountOf(kRandomMethods));
  return definition;
}

}  // namespace

// The local static is initialized once, even if threads race to the first call.
ObjectDefinition* RandomClassDefinition() {
  static ObjectDefinition* const definition = BuildRandomClass();
  return definition;
}

}  // namespace kq
