// The classes around AppleEvent: the descriptor list, the object specifier,
// the template and the target, and the registration of the whole family.
#include "files/FolderItem.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "unsupported/AppleEvent.h"

namespace kq {
namespace {

// Expands to two initialisers separated by a comma, the address of the function and its name as
// text, so one use fills two neighbouring fields of a table entry or two arguments of a call. The
// text is taken from the argument as spelled, so renaming a function also changes the name
// recorded for it.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function

// The two null pointers stand where a setter's address and name would go, so Count can be read but
// not assigned.
const ClassPropertyEntry kDescListProperties[] = {
    {0, "Count", &kIntegerType, KQ_ACCESSOR(appleEventDescListCount), nullptr, nullptr, 0, 0},
};

const ClassParameterEntry kIndexParameter[] = {{"Index", &kIntegerType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kIntegerValueParameter[] = {{"Value", &kIntegerType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kStringValueParameter[] = {{"Value", &kStringType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kBooleanValueParameter[] = {{"b", &kBooleanType, 0, 0, 0, 0, {}}};
// These four types are definitions obtained at run time, so the arrays are writable and start with
// a null type. FillDescListClass must set them before it hands over the method table that points
// to them.
ClassParameterEntry gFolderItemValueParameter[] = {{"Value", nullptr, 0, 0, 0, 0, {}}};
ClassParameterEntry gRecordValueParameter[] = {{"Value", nullptr, 0, 0, 0, 0, {}}};
ClassParameterEntry gDescListValueParameter[] = {{"Value", nullptr, 0, 0, 0, 0, {}}};
ClassParameterEntry gObjectSpecifierValueParameter[] = {{"Value", nullptr, 0, 0, 0, 0, {}}};

// Builds an entry for a method with exactly one parameter. The function goes into the first
// function slot and the second stays empty, the reverse of what Setter does. A null result marks a
// method that returns nothing, as the Append family does.
ClassMethodEntry Method(const char* name, const void* result, const ClassParameterEntry* parameter, void* function,
                        const char* exportName) {
  return {name, result, parameter, 1, {function, exportName, {}}, {}, 0, 0, 0};
}

// Completes a definition that already exists, which is why it receives the object instead of
// creating one. DescListItem returns this same class and AppendDescList takes it, so the address
// must be known before the tables can be written.
void FillDescListClass(ObjectDefinition* definition) {
  ObjectDefinition* folderItem = FolderItemClassDefinition();
  ObjectDefinition* record = AppleEventRecordClassDefinition();
  ObjectDefinition* objectSpecifier = AppleEventObjectSpecifierClassDefinition();
  // The method entries hold pointers to these arrays, not their contents, so the types have to be
  // in place before ClassDefMethodsFromTable reads through them.
  gFolderItemValueParameter[0].type = folderItem;
  gRecordValueParameter[0].type = record;
  gDescListValueParameter[0].type = definition;
  gObjectSpecifierValueParameter[0].type = objectSpecifier;
  // The table is local because several result types are known only now. AppendRecord,
  // AppendDescList and AppendObjectSpecifier share one function: each passes a single object
  // reference, so the signature fits all three, and only the declared parameter type differs.
  const ClassMethodEntry methods[] = {
      Method("IntegerItem", &kIntegerType, kIndexParameter, KQ_ACCESSOR(appleEventDescListGetIntItem)),
      Method("StringItem", &kStringType, kIndexParameter, KQ_ACCESSOR(appleEventDescListGetStrItem)),
      Method("FolderItemItem", folderItem, kIndexParameter, KQ_ACCESSOR(appleEventDescListGetFolderItemItem)),
      Method("RecordItem", record, kIndexParameter, KQ_ACCESSOR(appleEventDescListGetRecordItem)),
      Method("BooleanItem", &kBooleanType, kIndexParameter, KQ_ACCESSOR(appleEventDescListGetBooleanItem)),
      Method("DescListItem", definition, kIndexParameter, KQ_ACCESSOR(appleEventDescListGetDescListItem)),
      Method("ObjectSpecifierItem", objectSpecifier, kIndexParameter,
             KQ_ACCESSOR(appleEventDescListGetObjSpecItem)),
      Method("AppendInteger", nullptr, kIntegerValueParameter, KQ_ACCESSOR(appleEventDescListAppendInteger)),
      Method("AppendString", nullptr, kStringValueParameter, KQ_ACCESSOR(appleEventDescListAppendString)),
      Method("AppendFolderItem", nullptr, gFolderItemValueParameter, KQ_ACCESSOR(appleEventDescListAppendFolderItem)),
      Method("AppendRecord", nullptr, gRecordValueParameter, KQ_ACCESSOR(appleEventDescListAppendRecord)),
      Method("AppendBoolean", nullptr, kBooleanValueParameter, KQ_ACCESSOR(appleEventDescListAppendBoolean)),
      Method("AppendDescList", nullptr, gDescListValueParameter, KQ_ACCESSOR(appleEventDescListAppendRecord)),
      Method("AppendObjectSpecifier", nullptr, gObjectSpecifierValueParameter,
             KQ_ACCESSOR(appleEventDescListAppendRecord)),
  };
  // The initialiser and finaliser must keep the signature that takes just the instance, since they
  // are recorded as plain code addresses, without their types.
  definition->initializer =
      FunctionRecordOf(CodeAddress(&appleEventDescListConstructor), "appleEventDescListConstructor");
  definition->finalizer = FunctionRecordOf(CodeAddress(&appleEventItemDestructor), "appleEventItemDestructor");
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kDescListProperties, CountOf(kDescListProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
}

const ClassParameterEntry kKeywordParameter[] = {{"Keyword", &kStringType, 0, 0, 0, 0, {}}};

// Builds an entry for a method that is assigned to, as in IntegerParam("key") = 5. Only the
// keyword is listed as a parameter; the type of the assigned value goes into the result field, and
// the function receives that value as its last argument, after the instance and the keyword. The
// first function slot is empty, so there is nothing to call for reading.
ClassMethodEntry Setter(const char* name, const void* type, void* function, const char* exportName) {
  return {name, type, kKeywordParameter, 1, {}, {function, exportName, {}}, 0, 0, 0};
}

// The definition gets a finaliser but no initialiser. The method table is made inside the function
// because the FolderItem type comes from a call.
ObjectDefinition* BuildTemplateClass() {
  const ClassMethodEntry methods[] = {
      Setter("IntegerParam", &kIntegerType, KQ_ACCESSOR(aeTemplateSetIntParam)),
      Setter("StringParam", &kStringType, KQ_ACCESSOR(aeTemplateSetStringParam)),
      Setter("FolderItemParam", FolderItemClassDefinition(), KQ_ACCESSOR(aeTemplateSetFolderItemParam)),
  };
  ObjectDefinition* definition =
      NewBuiltDefinition("AppleEventTemplate", nullptr, kAppleEventTemplateInstanceSize);
  definition->finalizer =
      FunctionRecordOf(CodeAddress(&appleEventTemplateDestructor), "appleEventTemplateDestructor");
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  return definition;
}

// Every entry has a getter and an empty setter slot, so a program can inspect a target but not
// change it through these properties.
const ClassPropertyEntry kTargetProperties[] = {
    {0, "Remote", &kBooleanType, KQ_ACCESSOR(aeTargetRemoteGetter), nullptr, nullptr, 0, 0},
    {0, "Name", &kStringType, KQ_ACCESSOR(aeTargetNameGetter), nullptr, nullptr, 0, 0},
    {0, "Zone", &kStringType, KQ_ACCESSOR(aeTargetZoneGetter), nullptr, nullptr, 0, 0},
    {0, "Computer", &kStringType, KQ_ACCESSOR(aeTargetComputerGetter), nullptr, nullptr, 0, 0},
    {0, "PortType", &kStringType, KQ_ACCESSOR(aeTargetPortTypeGetter), nullptr, nullptr, 0, 0},
};

#undef KQ_ACCESSOR

// Properties are all this class has: it sets no initialiser, finaliser or methods.
ObjectDefinition* BuildTargetClass() {
  ObjectDefinition* definition = NewBuiltDefinition("AppleEventTarget", nullptr, kAppleEventTargetInstanceSize);
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kTargetProperties, CountOf(kTargetProperties)));
  return definition;
}

// Object specifiers share the instance size and the finaliser of the descriptor list, so a change
// to either affects both classes. No properties or methods are attached.
ObjectDefinition* BuildObjectSpecifierClass() {
  ObjectDefinition* definition =
      NewBuiltDefinition("AppleEventObjectSpecifier", nullptr, kAppleEventItemInstanceSize);
  definition->finalizer = FunctionRecordOf(CodeAddress(&appleEventItemDestructor), "appleEventItemDestructor");
  return definition;
}

}  // namespace

// The static starts as null and is passed by address, unlike the three below, which are
// initialised by their build function. Re-entering the initialiser of a local static is undefined
// in C++, and this form avoids that while the class, which refers to itself, is being filled.
ObjectDefinition* AppleEventDescListClassDefinition() {
  static ObjectDefinition* definition = nullptr;
  return BuildDefinitionOnce(&definition, "AppleEventDescList", nullptr, kAppleEventItemInstanceSize,
                             &FillDescListClass);
}

// The build runs on the first call, and later calls return the same pointer, so the address can
// serve as the identity of the class.
ObjectDefinition* AppleEventObjectSpecifierClassDefinition() {
  static ObjectDefinition* const definition = BuildObjectSpecifierClass();
  return definition;
}

ObjectDefinition* AppleEventTemplateClassDefinition() {
  static ObjectDefinition* const definition = BuildTemplateClass();
  return definition;
}

ObjectDefinition* AppleEventTargetClassDefinition() {
  static ObjectDefinition* const definition = BuildTargetClass();
  return definition;
}

// Passes the definition functions themselves, not their results, so nothing in this body builds a
// class. For the four classes defined above, the registered name is spelled the same as the name
// given to the definition; keep the two in step when renaming.
void AppleEventRegisterClasses() {
  RegisterIntrinsicClass("AppleEvent", &AppleEventClassDefinition);
  RegisterIntrinsicClass("AppleEventRecord", &AppleEventRecordClassDefinition);
  RegisterIntrinsicClass("AppleEventDescList", &AppleEventDescListClassDefinition);
  RegisterIntrinsicClass("AppleEventObjectSpecifier", &AppleEventObjectSpecifierClassDefinition);
  RegisterIntrinsicClass("AppleEventTemplate", &AppleEventTemplateClassDefinition);
  RegisterIntrinsicClass("AppleEventTarget", &AppleEventTargetClassDefinition);
}

}  // namespace kq
