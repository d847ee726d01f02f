/*
 * Describes the BinaryStream class to the runtime: its properties, methods, constructors,
 * interfaces, and the functions that set up and tear down an instance. Constant tables pair each
 * runtime name with its types and the function behind it, and BuildBinaryStreamClass turns them
 * into one ObjectDefinition. BinaryStreamClassDefinition builds that definition on the first call
 * and returns the same one afterwards. The parameter lists must agree in order and type with the
 * functions they are paired with, since both sides are written by hand.
 */
#include "files/BinaryStream.h"
#include "files/FileStreamClassTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "lang/StandardStreams.h"

namespace kq {
namespace {

// LittleEndian is bound to a field: the general boolean accessors find it by the offset in the
// row. The other properties go through functions of their own and leave the offset 0. In the
// LastErrorCode row, nullptr stands where the others name a setter, so that property has none.
const ClassPropertyEntry kProperties[] = {
    {0, "LittleEndian", &kBooleanType, KQ_STREAM_ACCESSOR(boolGetter), KQ_STREAM_ACCESSOR(boolSetter),
     offsetof(BinaryStreamObject, littleEndian), 0},
    {0, "Length", &kUInt64Type, KQ_STREAM_ACCESSOR(BinaryStreamGetLength), KQ_STREAM_ACCESSOR(BinaryStreamSetLength), 0,
     0},
    {0, "Position", &kUInt64Type, KQ_STREAM_ACCESSOR(BinaryStreamGetPosition),
     KQ_STREAM_ACCESSOR(BinaryStreamSetPosition), 0, 0},
    {0, "LastErrorCode", &kIntegerType, KQ_STREAM_ACCESSOR(BinaryStreamLastErrorGetter), nullptr, nullptr, 0, 0},
};

// The parameter lists named "value" are shared by type rather than made for each method. This one
// serves WriteByte, WriteShort, WriteLong and WriteInt32, so changing it changes all four.
const ClassParameterEntry kIntegerValue[] = {KQ_STREAM_PARAMETER("value", &kIntegerType)};
const ClassParameterEntry kInt8Value[] = {KQ_STREAM_PARAMETER("value", &kInt8Type)};
const ClassParameterEntry kInt16Value[] = {KQ_STREAM_PARAMETER("value", &kInt16Type)};
const ClassParameterEntry kInt64Value[] = {KQ_STREAM_PARAMETER("value", &kInt64Type)};
const ClassParameterEntry kUInt8Value[] = {KQ_STREAM_PARAMETER("value", &kUInt8Type)};
const ClassParameterEntry kUInt16Value[] = {KQ_STREAM_PARAMETER("value", &kUInt16Type)};
const ClassParameterEntry kUInt32Value[] = {KQ_STREAM_PARAMETER("value", &kUInt32Type)};
const ClassParameterEntry kUInt64Value[] = {KQ_STREAM_PARAMETER("value", &kUInt64Type)};
const ClassParameterEntry kCurrencyValue[] = {KQ_STREAM_PARAMETER("value", &kCurrencyType)};
const ClassParameterEntry kStringValue[] = {KQ_STREAM_PARAMETER("value", &kStringType)};
// Serves WriteSingle as well as WriteDouble: a single is also passed as a double, as the parameter
// of BinaryStreamWriteFloat shows.
const ClassParameterEntry kDoubleValue[] = {KQ_STREAM_PARAMETER("value", &kDoubleType)};
const ClassParameterEntry kBooleanValue[] = {KQ_STREAM_PARAMETER("value", &kBooleanType)};
// Used by the string constructor, whose parameter has its own name and so cannot share
// kStringValue.
const ClassParameterEntry kStringArgument[] = {KQ_STREAM_PARAMETER("aString", &kStringType)};
const ClassParameterEntry kHandleType[] = {KQ_STREAM_PARAMETER("type", &kIntegerType)};
// The order is that of BinaryStreamHandleCtor after the stream: first the handle, then the type
// that tells how to take it.
const ClassParameterEntry kHandleArguments[] = {KQ_STREAM_PARAMETER("handle", &kIntegerType),
                                                KQ_STREAM_PARAMETER("type", &kIntegerType)};

// Fills a fresh definition step by step and returns it only when complete. Each call would make
// another definition of the same class, so BinaryStreamClassDefinition is its one caller.
ObjectDefinition* BuildBinaryStreamClass() {
  ObjectDefinition* definition = NewBuiltDefinition("BinaryStream", nullptr, sizeof(BinaryStreamObject));
  // The encoding class is needed as a parameter type in the tables below, so it is fetched before
  // them. Because such types come from calls, these tables are static inside the function: they
  // are filled when it first runs, not during program start, when the order between source files
  // is not fixed.
  ObjectDefinition* encodingClass = TextEncodingClassDefinition();
  static const ClassParameterEntry encodingArgument[] = {KQ_STREAM_OPTIONAL("encoding", encodingClass)};
  // byteCount is required and comes first, the encoding is optional and comes last, matching
  // BinaryStreamRead. ReadPString takes only the encoding, because the length is stored in the
  // stream.
  static const ClassParameterEntry readArguments[] = {KQ_STREAM_PARAMETER("byteCount", &kIntegerType),
                                                      KQ_STREAM_OPTIONAL("encoding", encodingClass)};
  static const ClassParameterEntry memoryBlockArgument[] = {
      KQ_STREAM_PARAMETER("aMemoryBlock", MemoryBlockClassDefinition())};
  // Several names can share one function: ReadLong and ReadInt32 both call BinaryStreamReadLong,
  // WriteLong and WriteInt32 both call BinaryStreamWriteLong, and ReadError and WriteError both
  // call the last error getter. A change to such a function shows under each of its names. The
  // three Constructor rows differ only in their parameter lists and functions. ReadSingle is
  // declared as a double because BinaryStreamReadFloat returns one.
  static const ClassMethodEntry methods[] = {
      KQ_STREAM_METHOD0("ReadByte", &kIntegerType, BinaryStreamReadByte),
      KQ_STREAM_METHOD0("ReadShort", &kIntegerType, BinaryStreamReadShort),
      KQ_STREAM_METHOD0("ReadLong", &kIntegerType, BinaryStreamReadLong),
      KQ_STREAM_METHOD("WriteByte", nullptr, kIntegerValue, BinaryStreamWriteByte),
      KQ_STREAM_METHOD("WriteShort", nullptr, kIntegerValue, BinaryStreamWriteShort),
      KQ_STREAM_METHOD("WriteLong", nullptr, kIntegerValue, BinaryStreamWriteLong),
      KQ_STREAM_METHOD0("ReadInt8", &kInt8Type, BinaryStreamReadInt8),
      KQ_STREAM_METHOD0("ReadInt16", &kInt16Type, BinaryStreamReadInt16),
      KQ_STREAM_METHOD0("ReadInt32", &kIntegerType, BinaryStreamReadLong),
      KQ_STREAM_METHOD0("ReadInt64", &kInt64Type, BinaryStreamReadInt64),
      KQ_STREAM_METHOD0("ReadUInt8", &kUInt8Type, BinaryStreamReadUInt8),
      KQ_STREAM_METHOD0("ReadUInt16", &kUInt16Type, BinaryStreamReadUInt16),
      KQ_STREAM_METHOD0("ReadUInt32", &kUInt32Type, BinaryStreamReadUInt32),
      KQ_STREAM_METHOD0("ReadUInt64", &kUInt64Type, BinaryStreamReadUInt64),
      KQ_STREAM_METHOD0("ReadCurrency", &kCurrencyType, BinaryStreamReadCurrency),
      KQ_STREAM_METHOD("ReadPString", &kStringType, encodingArgument, BinaryStreamReadPString),
      KQ_STREAM_METHOD0("ReadSingle", &kDoubleType, BinaryStreamReadFloat),
      KQ_STREAM_METHOD0("ReadDouble", &kDoubleType, BinaryStreamReadDouble),
      KQ_STREAM_METHOD0("ReadBoolean", &kBooleanType, BinaryStreamReadBoolean),
      KQ_STREAM_METHOD("Read", &kStringType, readArguments, BinaryStreamRead),
      KQ_STREAM_METHOD("WriteInt8", nullptr, kInt8Value, BinaryStreamWriteInt8),
      KQ_STREAM_METHOD("WriteInt16", nullptr, kInt16Value, BinaryStreamWriteInt16),
      KQ_STREAM_METHOD("WriteInt32", nullptr, kIntegerValue, BinaryStreamWriteLong),
      KQ_STREAM_METHOD("WriteInt64", nullptr, kInt64Value, BinaryStreamWriteInt64),
      KQ_STREAM_METHOD("WriteUInt8", nullptr, kUInt8Value, BinaryStreamWriteUInt8),
      KQ_STREAM_METHOD("WriteUInt16", nullptr, kUInt16Value, BinaryStreamWriteUInt16),
      KQ_STREAM_METHOD("WriteUInt32", nullptr, kUInt32Value, BinaryStreamWriteUInt32),
      KQ_STREAM_METHOD("WriteUInt64", nullptr, kUInt64Value, BinaryStreamWriteUInt64),
      KQ_STREAM_METHOD("WriteCurrency", nullptr, kCurrencyValue, BinaryStreamWriteCurrency),
      KQ_STREAM_METHOD("WritePString", nullptr, kStringValue, BinaryStreamWritePString),
      KQ_STREAM_METHOD("WriteSingle", nullptr, kDoubleValue, BinaryStreamWriteFloat),
      KQ_STREAM_METHOD("WriteDouble", nullptr, kDoubleValue, BinaryStreamWriteDouble),
      KQ_STREAM_METHOD("WriteBoolean", nullptr, kBooleanValue, BinaryStreamWriteBoolean),
      KQ_STREAM_METHOD("Write", nullptr, kStringValue, BinaryStreamWrite),
      KQ_STREAM_METHOD0("Close", nullptr, BinaryStreamClose),
      KQ_STREAM_METHOD0("Flush", nullptr, BinaryStreamFlush),
      KQ_STREAM_METHOD0("WriteError", &kBooleanType, BinaryStreamLastErrorGetter),
      KQ_STREAM_METHOD0("EOF", &kBooleanType, BinaryStreamEOF),
      KQ_STREAM_METHOD0("ReadError", &kBooleanType, BinaryStreamLastErrorGetter),
      KQ_STREAM_METHOD("Constructor", nullptr, kStringArgument, BinaryStringStringCtor),
      KQ_STREAM_METHOD("Constructor", nullptr, memoryBlockArgument, BinaryStringMemoryBlockCtor),
      KQ_STREAM_METHOD("Constructor", nullptr, kHandleArguments, BinaryStreamHandleCtor),
      KQ_STREAM_METHOD("Handle", &kIntegerType, kHandleType, BinaryStreamHandleGetter),
  };
  // Adding or removing a row stops the build until this number is changed too, so a method cannot
  // drop out of the table unnoticed.
  static_assert(CountOf(methods) == 43, "BinaryStream methods");
  // The initializer gives the fields their starting values, and the finalizer closes the stream,
  // so an object let go without a call of Close is still closed.
  definition->initializer = FunctionRecordOf(KQ_STREAM_ACCESSOR(BinaryStreamInitializer));
  definition->finalizer = FunctionRecordOf(KQ_STREAM_ACCESSOR(BinaryStreamDestructor));
  // One stream can be both read and written, so the class takes on both interfaces.
  ObjectDefinitionAddInterface(definition, ReadableClassDefinition());
  ObjectDefinitionAddInterface(definition, WriteableClassDefinition());
  // The count is taken from the array, so a new property row needs no change here.
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kProperties, CountOf(kProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  return definition;
}

}  // namespace

ObjectDefinition* BinaryStreamClassDefinition() {
  // A static local is initialized once, on the first call, even when several threads arrive
  // together. Every caller thus gets the same pointer, and the class has one identity.
  static ObjectDefinition* const definition = BuildBinaryStreamClass();
  return definition;
}

}  // namespace kq
