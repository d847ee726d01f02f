/*
 * Describes the MemoryBlock class to the runtime through tables that tie property and method names
 * to the C++ functions behind them. The first call of MemoryBlockClassDefinition builds the
 * definition, and later calls return the same pointer. Building starts with a bare definition,
 * since several entries point back at it, then attaches the initializer, finalizer, properties and
 * methods. The tables hold plain code addresses, so the C++ compiler cannot check an accessor's
 * signature against its entry; change the two together.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "lang/MemoryBlock.h"
#include "lang/TextEncodingClass.h"

namespace kq {
namespace {


// LittleEndian uses the generic Boolean accessors, so its entry carries the field's offset. Size
// has accessors of its own and leaves that slot 0.
const ClassPropertyEntry kMemoryBlockProperties[] = {
    {0, "LittleEndian", &kBooleanType, CodeAddress(&boolGetter), "boolGetter", CodeAddress(&boolSetter), "boolSetter",
     offsetof(MemoryBlockObject, littleEndian), 0},
    {0, "Size", &kIntegerType, CodeAddress(&memoryBlockGetSize), "memoryBlockGetSize", CodeAddress(&memoryBlockSetSize),
     "memoryBlockSetSize", 0, 0},
};

// Shared by the KQ_VALUE_AT entries and the one-argument MidB, so a change here reaches both.
const ClassParameterEntry kOffsetParameters[] = {
    {"offset", &kIntegerType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kColorParameters[] = {
    {"offset", &kIntegerType, 0, 0, 0, 0, {}},
    {"bits", &kIntegerType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kBytesParameters[] = {
    {"bytes", &kIntegerType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kMidParameters[] = {
    {"offset", &kIntegerType, 0, 0, 0, 0, {}},
    {"length", &kIntegerType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kStringParameters[] = {
    {"s", &kStringType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kPtrParameters[] = {
    {"p", &kPtrType, 0, 0, 0, 0, {}},
};

// An indexed value: read by the getter, assigned by the setter.
ClassMethodEntry ValueAt(const char* name, const void* type, const ClassParameterEntry* parameters,
                         uint32_t parameterCount, void* getter, const char* getterName, void* setter,
                         const char* setterName) {
  // The parameter table lists the indexes alone; a setter takes the assigned value after them, as
  // memorySetColor takes offset, bits and then color.
  return {name, type, parameters, parameterCount, {getter, getterName, {}}, {setter, setterName, {}}, 0, 0, 0};
}

ClassMethodEntry Method(const char* name, const void* type, const ClassParameterEntry* parameters,
                        uint32_t parameterCount, void* function, const char* functionName) {
  return {name, type, parameters, parameterCount, {function, functionName, {}}, {}, 0, 0, 0};
}

// Fixes the index to a single offset, so ColorValue and StringValue, which need more, call ValueAt
// directly. The # operator makes the recorded name from the same token as the address, so the two
// cannot drift apart.
#define KQ_VALUE_AT(name, type, getter, setter) \
  ValueAt(name, type, kOffsetParameters, 1, CodeAddress(&getter), #getter, CodeAddress(&setter), #setter)
#define KQ_METHOD(name, type, parameters, count, function) \
  Method(name, type, parameters, count, CodeAddress(&function), #function)

ObjectDefinition* BuildMemoryBlockClass() {
  // Has to come before the tables, whose entries use this pointer as the type of Ptr, of the
  // slices and of the other operand.
  ObjectDefinition* definition = NewBuiltDefinition("MemoryBlock", nullptr, sizeof(MemoryBlockObject));
  static const ClassParameterEntry stringValueParameters[] = {
      {"offset", &kIntegerType, 0, 0, 0, 0, {}},
      {"length", &kIntegerType, 0, 0, 0, 0, {}},
      {"encoding", TextEncodingClassDefinition(), 0, 1, 0, 0, {}},
  };
  static const ClassParameterEntry otherParameters[] = {
      {"other", definition, 0, 0, 0, 0, {}},
  };
  // The table is filled on the first run and keeps that run's definition pointer, so this function
  // must run just once. Entries with the same name differ in their parameters: MidB with one goes
  // to MemoryBlockMidB2, with two to MemoryBlockMidB3. An Operator_Convert entry with a result
  // type converts the block to that type; one with a nullptr type and a parameter converts from
  // that parameter. Short and UShort share a setter because both store the same low 16 bits.
  static const ClassMethodEntry methods[] = {
      KQ_VALUE_AT("Long", &kIntegerType, memoryGetLong, memorySetLong),
      KQ_VALUE_AT("Int32Value", &kIntegerType, memoryGetLong, memorySetLong),
      KQ_VALUE_AT("Short", &kIntegerType, memoryGetShort, memorySetShort),
      KQ_VALUE_AT("UShort", &kIntegerType, memoryGetUShort, memorySetShort),
      KQ_VALUE_AT("Byte", &kIntegerType, memoryGetByte, memorySetByte),
      KQ_VALUE_AT("CurrecyValue", &kCurrencyType, memoryGetCurrency, memorySetCurrency),
      KQ_VALUE_AT("Int64Value", &kInt64Type, memoryGetInt64, memorySetInt64),
      KQ_VALUE_AT("UInt64Value", &kUInt64Type, memoryGetUInt64, memorySetUInt64),
      KQ_VALUE_AT("UInt32Value", &kUInt32Type, memoryGetUInt32, memorySetUInt32),
      KQ_VALUE_AT("Int16Value", &kInt16Type, memoryGetInt16, memorySetInt16),
      KQ_VALUE_AT("UInt16Value", &kUInt16Type, memoryGetUInt16, memorySetUInt16),
      KQ_VALUE_AT("Int8Value", &kInt8Type, memoryGetInt8, memorySetInt8),
      KQ_VALUE_AT("UInt8Value", &kUInt8Type, memoryGetUInt8, memorySetUInt8),
      KQ_VALUE_AT("SingleValue", &kSingleType, memoryGetSingle, memorySetSingle),
      KQ_VALUE_AT("DoubleValue", &kDoubleType, memoryGetDouble, memorySetDouble),
      KQ_VALUE_AT("BooleanValue", &kBooleanType, memoryGetBoolean, memorySetBoolean),
      KQ_VALUE_AT("Ptr", definition, memoryGetPtr, memorySetPtr),
      ValueAt("ColorValue", &kColorType, kColorParameters, 2, CodeAddress(&memoryGetColor), "memoryGetColor",
              CodeAddress(&memorySetColor), "memorySetColor"),
      KQ_VALUE_AT("PString", &kStringType, memoryGetPString, memorySetPString),
      KQ_VALUE_AT("CString", &kStringType, memoryGetCString, memorySetCString),
      KQ_VALUE_AT("WString", &kStringType, memoryGetWString, memorySetWString),
      ValueAt("StringValue", &kStringType, stringValueParameters, 3, CodeAddress(&memoryGetString), "memoryGetString",
              CodeAddress(&memorySetString), "memorySetString"),
      KQ_METHOD("MemoryBlock", nullptr, kBytesParameters, 1, memoryBlockNewConstructor),
      KQ_METHOD("LeftB", definition, kBytesParameters, 1, MemoryBlockLeftB),
      KQ_METHOD("MidB", definition, kOffsetParameters, 1, MemoryBlockMidB2),
      KQ_METHOD("MidB", definition, kMidParameters, 2, MemoryBlockMidB3),
      KQ_METHOD("RightB", definition, kBytesParameters, 1, MemoryBlockRightB),
      KQ_METHOD("Operator_Convert", &kStringType, nullptr, 0, MemoryBlockToStringOperator),
      KQ_METHOD("Operator_Convert", nullptr, kStringParameters, 1, MemoryBlockFromStringOperator),
      KQ_METHOD("Operator_Convert", &kPtrType, nullptr, 0, memoryBlockGetPtr),
      KQ_METHOD("Operator_Convert", nullptr, kPtrParameters, 1, ConvertPtrToMemoryBlock),
      KQ_METHOD("Operator_Add", definition, otherParameters, 1, MemoryBlockAddOperator),
      KQ_METHOD("Operator_Compare", &kIntegerType, otherParameters, 1, MemoryBlockCompareOperator),
  };
  definition->initializer = FunctionRecordOf(CodeAddress(&MemoryBlockInitializer), "MemoryBlockInitializer");
  definition->finalizer = FunctionRecordOf(CodeAddress(&MemoryBlockFinalizer), "MemoryBlockFinalizer");
  // CountOf takes the length from the array itself, so a new row needs no count changed here.
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kMemoryBlockProperties, CountOf(kMemoryBlockProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  return definition;
}

#undef KQ_VALUE_AT
#undef KQ_METHOD

}  // namespace

ObjectDefinition* MemoryBlockClassDefinition() {
  // A local static is initialized once, even when threads race to it. C++ leaves re-entry during
  // that time undefined, so nothing reached while building may call MemoryBlockClassDefinition;
  // the tables use the local pointer instead.
  static ObjectDefinition* const definition = BuildMemoryBlockClass();
  return definition;
}

}  // namespace kq
