// The AppleEvent classes and the object-specifier functions: Mac OS
// inter-application events, which Linux does not have. Applications that use
// them link and run; every member gives 0, false, 0.0 or nil or does nothing,
// except AppleEvent's Timeout, which is kept.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

// The descriptors stay empty; only Timeout is read back.
struct AppleEventObject {
  // Stands first, so that the header pointer the exported functions receive is also a pointer to
  // the instance.
  RuntimeObjectHeader header;
  uint32_t eventDescriptor[2];
  uint32_t replyDescriptor[2];
  // Has no accessor of its own: the Timeout property names the general intGetter and intSetter and
  // passes them this field's offset, 40, as their parameter.
  int32_t timeout;
  uint32_t reserved[2];
};
// Timeout at 40 leaves 24 bytes for the header, followed by two descriptors of 8 bytes each: 24 +
// 8 + 8 = 40. The timeout's 4 bytes and the reserved 8 bring the whole to 52. A header of another
// size, or a member that needs wider alignment, stops the build here.
static_assert(sizeof(AppleEventObject) == 52 && offsetof(AppleEventObject, timeout) == 40, "AppleEvent instance");

// These sizes are plain numbers because no struct here lays the instances out. AppleEventRecord is
// built with this one; it equals sizeof(AppleEventObject), but no assertion ties the two together.
constexpr uint32_t kAppleEventItemInstanceSize = 52;
constexpr uint32_t kAppleEventTemplateInstanceSize = 40;
constexpr uint32_t kAppleEventTargetInstanceSize = 276;

// The definitions are reached through functions because they refer to one another: the methods of
// AppleEvent return records, lists and object specifiers, and a record's own RecordParam returns a
// record. A definition can therefore be asked for while it is still being filled.
ObjectDefinition* AppleEventClassDefinition();
ObjectDefinition* AppleEventRecordClassDefinition();
ObjectDefinition* AppleEventDescListClassDefinition();
ObjectDefinition* AppleEventObjectSpecifierClassDefinition();
ObjectDefinition* AppleEventTemplateClassDefinition();
ObjectDefinition* AppleEventTargetClassDefinition();
void AppleEventRegisterClasses();

// Exported: constructors and destructors.
void appleEventNewConstructor(RuntimeObjectHeader* event);
// The initializer of AppleEventRecord. The class definition registers it by address and by its
// name as a string literal, so a renaming has to change both.
void appleEventRecordConstructor(RuntimeObjectHeader* record);
void appleEventDescListConstructor(RuntimeObjectHeader* list);
// The finalizer of both AppleEvent and AppleEventRecord, so it may rely only on what instances of
// both classes have.
void appleEventDestructor(RuntimeObjectHeader* event);
void appleEventItemDestructor(RuntimeObjectHeader* item);
void appleEventTemplateDestructor(RuntimeObjectHeader* eventTemplate);

// Exported: AppleEvent's reply properties.
TULOstring appleEventReplyStringGetter(RuntimeObjectHeader* event, int32_t param);
// The param of a reply accessor is the number stored in its property's table entry, 0 for this
// one, and a setter takes the value after it. The tables hold bare code addresses, so the compiler
// does not notice when a signature here stops matching the property's type.
void appleEventReplyStringSetter(RuntimeObjectHeader* event, int32_t param, TULOstring value);
bool appleEventReplyBooleanGetter(RuntimeObjectHeader* event, int32_t param);
void appleEventReplyBooleanSetter(RuntimeObjectHeader* event, int32_t param, bool value);
int32_t appleEventReplyIntegerGetter(RuntimeObjectHeader* event, int32_t param);
void appleEventReplyIntegerSetter(RuntimeObjectHeader* event, int32_t param, int32_t value);
// Serves both ReplyEnumerated and ReplyMacType. The code tells them apart: it is the packed text
// "enum" (0x656E756D) for the first and "type" (0x74797065) for the second.
TULOstring appleEventReply4CharCodeGetter(RuntimeObjectHeader* event, int32_t code);
void appleEventReply4CharCodeSetter(RuntimeObjectHeader* event, int32_t code, TULOstring value);
float appleEventReplySingleGetter(RuntimeObjectHeader* event, int32_t param);
void appleEventReplySingleSetter(RuntimeObjectHeader* event, int32_t param, float value);
double appleEventReplyDoubleGetter(RuntimeObjectHeader* event, int32_t param);
void appleEventReplyDoubleSetter(RuntimeObjectHeader* event, int32_t param, double value);
RuntimeObjectHeader* appleEventReplyFolderItemGetter(RuntimeObjectHeader* event, int32_t param);
void appleEventReplyFolderItemSetter(RuntimeObjectHeader* event, int32_t param, RuntimeObjectHeader* value);
RuntimeObjectHeader* appleEventReplyObjSpecGetter(RuntimeObjectHeader* event, int32_t param);
// Also the setter of ReplyDescList and ReplyRecord, which have getters of their own but no
// setters; the value can thus be of three classes.
void appleEventReplyObjSpecSetter(RuntimeObjectHeader* event, int32_t param, RuntimeObjectHeader* value);
RuntimeObjectHeader* appleEventReplyDescListGetter(RuntimeObjectHeader* event, int32_t param);
RuntimeObjectHeader* appleEventReplyRecordGetter(RuntimeObjectHeader* event, int32_t param);
// One getter for two properties without a setter: which is 0 for Ptr and 1 for ReplyPtr.
int32_t appleEventPtrGetter(RuntimeObjectHeader* event, int32_t which);

// Exported: the parameter methods of AppleEvent and AppleEventRecord.
int32_t appleEventGetIntParam(RuntimeObjectHeader* event, TULOstring keyword);
// Paired with the getter above in a single method entry, IntegerParam, whose declared parameter is
// the keyword alone; the assigned value follows as an extra argument. The other typed parameters
// are paired in the same way.
void appleEventSetIntParam(RuntimeObjectHeader* event, TULOstring keyword, int32_t value);
float appleEventGetSingleParam(RuntimeObjectHeader* event, TULOstring keyword);
void appleEventSetSingleParam(RuntimeObjectHeader* event, TULOstring keyword, float value);
double appleEventGetDoubleParam(RuntimeObjectHeader* event, TULOstring keyword);
void appleEventSetDoubleParam(RuntimeObjectHeader* event, TULOstring keyword, double value);
bool appleEventGetBooleanParam(RuntimeObjectHeader* event, TULOstring keyword);
void appleEventSetBooleanParam(RuntimeObjectHeader* event, TULOstring keyword, bool value);
TULOstring appleEventGetStringParam(RuntimeObjectHeader* event, TULOstring keyword);
void appleEventSetStringParam(RuntimeObjectHeader* event, TULOstring keyword, TULOstring value);
TULOstring appleEventGetMacTypeParam(RuntimeObjectHeader* event, TULOstring keyword);
void appleEventSetMacTypeParam(RuntimeObjectHeader* event, TULOstring keyword, TULOstring value);
// The reply properties share one accessor for enumerated and Mac type values, but here the keyword
// is the only argument, and nothing in it would say which kind is wanted; hence separate
// functions.
TULOstring appleEventGetEnumeratedParam(RuntimeObjectHeader* event, TULOstring keyword);
void appleEventSetEnumeratedParam(RuntimeObjectHeader* event, TULOstring keyword, TULOstring value);
RuntimeObjectHeader* appleEventGetFolderItemParam(RuntimeObjectHeader* event, TULOstring keyword);
void appleEventSetFolderItemParam(RuntimeObjectHeader* event, TULOstring keyword, RuntimeObjectHeader* value);
RuntimeObjectHeader* appleEventGetDescListParam(RuntimeObjectHeader* event, TULOstring keyword);
// The getter of ObjectSpecifierParam; lists and records have getters of their own.
RuntimeObjectHeader* appleEventGetDescParam(RuntimeObjectHeader* event, TULOstring keyword);
RuntimeObjectHeader* appleEventGetRecordParam(RuntimeObjectHeader* event, TULOstring keyword);
// The common setter of DescListParam, ObjectSpecifierParam and RecordParam, so the class of the
// value is not known from the call.
void appleEventSetDescParam(RuntimeObjectHeader* event, TULOstring keyword, RuntimeObjectHeader* value);
void appleEventSetNullParam(RuntimeObjectHeader* event, TULOstring keyword);
// Listed as a method of AppleEvent only; AppleEventRecord's table leaves it out. With false as the
// result, an application takes its path for an event that was not sent.
bool appleEventSend(RuntimeObjectHeader* event);
void appleEventLoadFromTemplate(RuntimeObjectHeader* event, RuntimeObjectHeader* eventTemplate);

// Exported: AppleEventDescList.
int32_t appleEventDescListCount(RuntimeObjectHeader* list, int32_t param);
int32_t appleEventDescListGetIntItem(RuntimeObjectHeader* list, int32_t index);
TULOstring appleEventDescListGetStrItem(RuntimeObjectHeader* list, int32_t index);
RuntimeObjectHeader* appleEventDescListGetFolderItemItem(RuntimeObjectHeader* list, int32_t index);
RuntimeObjectHeader* appleEventDescListGetRecordItem(RuntimeObjectHeader* list, int32_t index);
bool appleEventDescListGetBooleanItem(RuntimeObjectHeader* list, int32_t index);
RuntimeObjectHeader* appleEventDescListGetDescListItem(RuntimeObjectHeader* list, int32_t index);
RuntimeObjectHeader* appleEventDescListGetObjSpecItem(RuntimeObjectHeader* list, int32_t index);
// An append keeps nothing, so the list goes on counting 0 items and a loop over its count does not
// run.
void appleEventDescListAppendInteger(RuntimeObjectHeader* list, int32_t value);
void appleEventDescListAppendString(RuntimeObjectHeader* list, TULOstring value);
void appleEventDescListAppendFolderItem(RuntimeObjectHeader* list, RuntimeObjectHeader* value);
void appleEventDescListAppendRecord(RuntimeObjectHeader* list, RuntimeObjectHeader* value);
void appleEventDescListAppendBoolean(RuntimeObjectHeader* list, bool value);

// Exported: AppleEventTemplate and AppleEventTarget.
void aeTemplateSetIntParam(RuntimeObjectHeader* eventTemplate, TULOstring keyword, int32_t value);
void aeTemplateSetStringParam(RuntimeObjectHeader* eventTemplate, TULOstring keyword, TULOstring value);
void aeTemplateSetFolderItemParam(RuntimeObjectHeader* eventTemplate, TULOstring keyword, RuntimeObjectHeader* value);
bool aeTargetRemoteGetter(RuntimeObjectHeader* target, int32_t param);
TULOstring aeTargetNameGetter(RuntimeObjectHeader* target, int32_t param);
TULOstring aeTargetZoneGetter(RuntimeObjectHeader* target, int32_t param);
TULOstring aeTargetComputerGetter(RuntimeObjectHeader* target, int32_t param);
TULOstring aeTargetPortTypeGetter(RuntimeObjectHeader* target, int32_t param);

// Exported global functions: object specifiers and new events, all nil.
RuntimeObjectHeader* getNamedObjectDescriptor(TULOstring desiredClass, RuntimeObjectHeader* container,
                                              TULOstring name);
RuntimeObjectHeader* getUniqueIDObjectDescriptor(TULOstring desiredClass, RuntimeObjectHeader* container,
                                                 int32_t id);
RuntimeObjectHeader* getOrdinalObjectDescriptor(TULOstring desiredClass, RuntimeObjectHeader* container,
                                                TULOstring ordinal);
RuntimeObjectHeader* getIndexedObjectDescriptor(TULOstring desiredClass, RuntimeObjectHeader* container,
                                                int32_t index);
RuntimeObjectHeader* getPropertyObjectDescriptor(RuntimeObjectHeader* container, TULOstring property);
RuntimeObjectHeader* getStringComparisonObjectDescriptor(TULOstring comparison, RuntimeObjectHeader* specifier,
                                                         TULOstring text);
RuntimeObjectHeader* getRangeObjectDescriptor(TULOstring desiredClass, RuntimeObjectHeader* container,
                                              RuntimeObjectHeader* first, RuntimeObjectHeader* last);
RuntimeObjectHeader* getTestObjectDescriptor(TULOstring desiredClass, RuntimeObjectHeader* container,
                                             RuntimeObjectHeader* test);
// The nil result reaches the application in place of an event, so code that goes on to set
// parameters has no object to set them on.
RuntimeObjectHeader* aeTargetNewAppleEvent(RuntimeObjectHeader* target, TULOstring eventClass, TULOstring eventID);

}  // namespace kq
