// The AppleEvent and AppleEventRecord classes, which share their parameter methods.
#include <cstring>

#include "files/FolderItem.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "unsupported/AppleEvent.h"

namespace kq {
namespace {

// Gives two table fields, the address and the name as text, from one token, so the two cannot
// drift apart. An entry without a setter has to write out two nullptr fields instead.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function

// Packs four characters with the first in the highest byte: "enum" gives 0x656E756D. The array of
// 5 counts the closing zero, so a literal of another length does not compile. The casts to uint8_t
// keep a character above 127 from spreading its sign into the higher bytes.
constexpr uint32_t FourCharCode(const char (&code)[5]) {
  return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
         (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3]));
}

// Class-typed properties and results are typed when the definitions are built.
ClassPropertyEntry gAppleEventProperties[] = {
    {0, "ReplyString", &kStringType, KQ_ACCESSOR(appleEventReplyStringGetter),
     KQ_ACCESSOR(appleEventReplyStringSetter), 0, 0},
    {0, "ReplyBoolean", &kBooleanType, KQ_ACCESSOR(appleEventReplyBooleanGetter),
     KQ_ACCESSOR(appleEventReplyBooleanSetter), 0, 0},
    {0, "ReplyInteger", &kIntegerType, KQ_ACCESSOR(appleEventReplyIntegerGetter),
     KQ_ACCESSOR(appleEventReplyIntegerSetter), 0, 0},
    {0, "ReplyEnumerated", &kStringType, KQ_ACCESSOR(appleEventReply4CharCodeGetter),
     KQ_ACCESSOR(appleEventReply4CharCodeSetter), FourCharCode("enum"), 0},
    {0, "ReplyMacType", &kStringType, KQ_ACCESSOR(appleEventReply4CharCodeGetter),
     KQ_ACCESSOR(appleEventReply4CharCodeSetter), FourCharCode("type"), 0},
    {0, "ReplySingle", &kSingleType, KQ_ACCESSOR(appleEventReplySingleGetter),
     KQ_ACCESSOR(appleEventReplySingleSetter), 0, 0},
    {0, "ReplyDouble", &kDoubleType, KQ_ACCESSOR(appleEventReplyDoubleGetter),
     KQ_ACCESSOR(appleEventReplyDoubleSetter), 0, 0},
    {0, "ReplyFolderItem", nullptr, KQ_ACCESSOR(appleEventReplyFolderItemGetter),
     KQ_ACCESSOR(appleEventReplyFolderItemSetter), 0, 0},
    {0, "ReplyObjectSpecifier", nullptr, KQ_ACCESSOR(appleEventReplyObjSpecGetter),
     KQ_ACCESSOR(appleEventReplyObjSpecSetter), 0, 0},
    {0, "ReplyDescList", nullptr, KQ_ACCESSOR(appleEventReplyDescListGetter),
     KQ_ACCESSOR(appleEventReplyObjSpecSetter), 0, 0},
    {0, "ReplyRecord", nullptr, KQ_ACCESSOR(appleEventReplyRecordGetter), KQ_ACCESSOR(appleEventReplyObjSpecSetter),
     0, 0},
    {0, "Timeout", &kIntegerType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(intSetter), offsetof(AppleEventObject, timeout),
     0},
    {0, "Ptr", &kIntegerType, KQ_ACCESSOR(appleEventPtrGetter), nullptr, nullptr, 0, 0},
    {0, "ReplyPtr", &kIntegerType, KQ_ACCESSOR(appleEventPtrGetter), nullptr, nullptr, 1, 0},
};

const ClassParameterEntry kKeywordParameter[] = {{"Keyword", &kStringType, 0, 0, 0, 0, {}}};
// Not const, unlike the keyword parameter: its type is a class definition that is filled in later.
// The LoadFromTemplate entry points to this array and so sees the change.
ClassParameterEntry gTemplateParameter[] = {{"Template", nullptr, 0, 0, 0, 0, {}}};

// Makes one entry that reads through the getter and assigns through the setter. As this is not
// constexpr, the method table may be filled only during start-up; a static initializer in another
// source file must not ask for these definitions, since the order between files is not fixed.
ClassMethodEntry GetSet(const char* name, const void* type, void* getter, const char* getterName, void* setter,
                        const char* setterName) {
  return {name, type, kKeywordParameter, 1, {getter, getterName, {}}, {setter, setterName, {}}, 0, 0, 0};
}

// Takes four arguments and passes six, as each KQ_ACCESSOR expands to an address and a name.
#define KQ_GET_SET(name, type, getter, setter) GetSet(name, type, KQ_ACCESSOR(getter), KQ_ACCESSOR(setter))

// AppleEvent's table; AppleEventRecord's is the same without Send.
ClassMethodEntry gParameterMethods[] = {
    KQ_GET_SET("IntegerParam", &kIntegerType, appleEventGetIntParam, appleEventSetIntParam),
    KQ_GET_SET("SingleParam", &kSingleType, appleEventGetSingleParam, appleEventSetSingleParam),
    KQ_GET_SET("DoubleParam", &kDoubleType, appleEventGetDoubleParam, appleEventSetDoubleParam),
    KQ_GET_SET("BooleanParam", &kBooleanType, appleEventGetBooleanParam, appleEventSetBooleanParam),
    KQ_GET_SET("StringParam", &kStringType, appleEventGetStringParam, appleEventSetStringParam),
    KQ_GET_SET("MacTypeParam", &kStringType, appleEventGetMacTypeParam, appleEventSetMacTypeParam),
    KQ_GET_SET("EnumeratedParam", &kStringType, appleEventGetEnumeratedParam, appleEventSetEnumeratedParam),
    KQ_GET_SET("FolderItemParam", nullptr, appleEventGetFolderItemParam, appleEventSetFolderItemParam),
    KQ_GET_SET("DescListParam", nullptr, appleEventGetDescListParam, appleEventSetDescParam),
    KQ_GET_SET("ObjectSpecifierParam", nullptr, appleEventGetDescParam, appleEventSetDescParam),
    KQ_GET_SET("RecordParam", nullptr, appleEventGetRecordParam, appleEventSetDescParam),
    {"SetNullParam", nullptr, kKeywordParameter, 1, {KQ_ACCESSOR(appleEventSetNullParam), {}}, {}, 0, 0, 0},
    {"Send", &kBooleanType, nullptr, 0, {KQ_ACCESSOR(appleEventSend), {}}, {}, 0, 0, 0},
    {"LoadFromTemplate", nullptr, gTemplateParameter, 1, {KQ_ACCESSOR(appleEventLoadFromTemplate), {}}, {}, 0, 0, 0},
};

#undef KQ_GET_SET
#undef KQ_ACCESSOR

// A name that is not in the table changes nothing and gives no error, so the names passed here
// must match the entries exactly, case included.
void SetReturnType(const char* name, const void* type) {
  for (ClassMethodEntry& method : gParameterMethods) {
    if (std::strcmp(method.name, name) == 0) method.returnType = type;
  }
}

// Has to run before the method table is turned into a definition. Both classes call it; the second
// run stores the same pointers again. SetNullParam and LoadFromTemplate keep their null return
// type, as their functions return nothing.
void CompleteParameterMethodTypes() {
  SetReturnType("FolderItemParam", FolderItemClassDefinition());
  SetReturnType("DescListParam", AppleEventDescListClassDefinition());
  SetReturnType("ObjectSpecifierParam", AppleEventObjectSpecifierClassDefinition());
  SetReturnType("RecordParam", AppleEventRecordClassDefinition());
  gTemplateParameter[0].type = AppleEventTemplateClassDefinition();
}

// Needed for AppleEvent only, since AppleEventRecord has no properties. The names must match those
// of the nullptr entries in the table.
void CompletePropertyTypes() {
  SetPropertyType(gAppleEventProperties, "ReplyFolderItem", FolderItemClassDefinition());
  SetPropertyType(gAppleEventProperties, "ReplyObjectSpecifier", AppleEventObjectSpecifierClassDefinition());
  SetPropertyType(gAppleEventProperties, "ReplyDescList", AppleEventDescListClassDefinition());
  SetPropertyType(gAppleEventProperties, "ReplyRecord", AppleEventRecordClassDefinition());
}

// The types are completed first, because the tables are read further down; a definition built
// before that would carry null types for its class-typed members.
void FillAppleEventClass(ObjectDefinition* definition) {
  CompletePropertyTypes();
  CompleteParameterMethodTypes();
  definition->initializer = FunctionRecordOf(CodeAddress(&appleEventNewConstructor), "appleEventNewConstructor");
  definition->finalizer = FunctionRecordOf(CodeAddress(&appleEventDestructor), "appleEventDestructor");
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(gAppleEventProperties, CountOf(gAppleEventProperties)));
  ClassDefMethodsFromTable(definition, gParameterMethods, CountOf(gParameterMethods));
}

// Completing the types asks for AppleEventRecord's own definition while this function is filling
// it. That inner call must find the pointer already stored, or the two would call each other
// without end.
void FillAppleEventRecordClass(ObjectDefinition* definition) {
  CompleteParameterMethodTypes();
  definition->initializer =
      FunctionRecordOf(CodeAddress(&appleEventRecordConstructor), "appleEventRecordConstructor");
  definition->finalizer = FunctionRecordOf(CodeAddress(&appleEventDestructor), "appleEventDestructor");
  // Sized for a table with exactly one "Send": 14 entries give 13. Were that entry renamed or
  // removed, the loop would write one past the end.
  ClassMethodEntry methods[CountOf(gParameterMethods) - 1];
  int32_t count = 0;
  for (const ClassMethodEntry& method : gParameterMethods) {
    if (std::strcmp(method.name, "Send") != 0) methods[count++] = method;
  }
  ClassDefMethodsFromTable(definition, methods, count);
}

}  // namespace

// The static pointer is what makes later calls return the same definition, so class types can be
// compared and linked by address.
ObjectDefinition* AppleEventClassDefinition() {
  static ObjectDefinition* definition = nullptr;
  return BuildDefinitionOnce(&definition, "AppleEvent", nullptr, sizeof(AppleEventObject), &FillAppleEventClass);
}

// Has a static pointer of its own, separate from AppleEvent's, though both classes draw on the
// same method table.
ObjectDefinition* AppleEventRecordClassDefinition() {
  static ObjectDefinition* definition = nullptr;
  return BuildDefinitionOnce(&definition, "AppleEventRecord", nullptr, kAppleEventItemInstanceSize,
                             &FillAppleEventRecordClass);
}

}  // namespace kq
