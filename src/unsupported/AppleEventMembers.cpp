// There is no Apple event manager to talk to: every member answers with the
// neutral value of its type and keeps nothing.
#include "unsupported/AppleEvent.h"

namespace kq {

// The three constructors leave the instance exactly as they receive it, so no field may be assumed
// to have been set here.
void appleEventNewConstructor(RuntimeObjectHeader*) {}
void appleEventRecordConstructor(RuntimeObjectHeader*) {}
// Recorded as the initialiser of AppleEventDescList, so it must remain a real function with an
// address even though its body is empty.
void appleEventDescListConstructor(RuntimeObjectHeader*) {}
void appleEventDestructor(RuntimeObjectHeader*) {}
// Finaliser of both the descriptor list and the object specifier. It has nothing to release
// because the Append functions below keep no reference to what they are given.
void appleEventItemDestructor(RuntimeObjectHeader*) {}
void appleEventTemplateDestructor(RuntimeObjectHeader*) {}

// The reply getters ignore both the instance and the integer argument, so they accept a null
// instance and give the same answer before and after a reply would have arrived.
TULOstring appleEventReplyStringGetter(RuntimeObjectHeader*, int32_t) { return nullptr; }
// The string is neither stored nor has its reference count touched, so its ownership stays as it
// was before the call. The same holds for the other setters that take strings or objects.
void appleEventReplyStringSetter(RuntimeObjectHeader*, int32_t, TULOstring) {}
bool appleEventReplyBooleanGetter(RuntimeObjectHeader*, int32_t) { return false; }
void appleEventReplyBooleanSetter(RuntimeObjectHeader*, int32_t, bool) {}
int32_t appleEventReplyIntegerGetter(RuntimeObjectHeader*, int32_t) { return 0; }
// Assigning 7 and then reading through appleEventReplyIntegerGetter gives 0, because the pair
// shares no storage.
void appleEventReplyIntegerSetter(RuntimeObjectHeader*, int32_t, int32_t) {}
TULOstring appleEventReply4CharCodeGetter(RuntimeObjectHeader*, int32_t) { return nullptr; }
void appleEventReply4CharCodeSetter(RuntimeObjectHeader*, int32_t, TULOstring) {}
float appleEventReplySingleGetter(RuntimeObjectHeader*, int32_t) { return 0.0f; }
void appleEventReplySingleSetter(RuntimeObjectHeader*, int32_t, float) {}
double appleEventReplyDoubleGetter(RuntimeObjectHeader*, int32_t) { return 0.0; }
void appleEventReplyDoubleSetter(RuntimeObjectHeader*, int32_t, double) {}
// Object getters answer null, so a caller has to test the result before using any member of it.
RuntimeObjectHeader* appleEventReplyFolderItemGetter(RuntimeObjectHeader*, int32_t) { return nullptr; }
void appleEventReplyFolderItemSetter(RuntimeObjectHeader*, int32_t, RuntimeObjectHeader*) {}
RuntimeObjectHeader* appleEventReplyObjSpecGetter(RuntimeObjectHeader*, int32_t) { return nullptr; }
void appleEventReplyObjSpecSetter(RuntimeObjectHeader*, int32_t, RuntimeObjectHeader*) {}
// The list and record replies have getters here but no matching setters, unlike the replies above.
RuntimeObjectHeader* appleEventReplyDescListGetter(RuntimeObjectHeader*, int32_t) { return nullptr; }
RuntimeObjectHeader* appleEventReplyRecordGetter(RuntimeObjectHeader*, int32_t) { return nullptr; }
int32_t appleEventPtrGetter(RuntimeObjectHeader*, int32_t) { return 0; }

// The string argument selects the parameter but is never looked at, so an unknown key, a null key
// and a key that was just set all read as 0. Callers cannot tell a missing parameter from one
// whose value is zero.
int32_t appleEventGetIntParam(RuntimeObjectHeader*, TULOstring) { return 0; }
void appleEventSetIntParam(RuntimeObjectHeader*, TULOstring, int32_t) {}
float appleEventGetSingleParam(RuntimeObjectHeader*, TULOstring) { return 0.0f; }
void appleEventSetSingleParam(RuntimeObjectHeader*, TULOstring, float) {}
double appleEventGetDoubleParam(RuntimeObjectHeader*, TULOstring) { return 0.0; }
void appleEventSetDoubleParam(RuntimeObjectHeader*, TULOstring, double) {}
bool appleEventGetBooleanParam(RuntimeObjectHeader*, TULOstring) { return false; }
void appleEventSetBooleanParam(RuntimeObjectHeader*, TULOstring, bool) {}
TULOstring appleEventGetStringParam(RuntimeObjectHeader*, TULOstring) { return nullptr; }
void appleEventSetStringParam(RuntimeObjectHeader*, TULOstring, TULOstring) {}
TULOstring appleEventGetMacTypeParam(RuntimeObjectHeader*, TULOstring) { return nullptr; }
void appleEventSetMacTypeParam(RuntimeObjectHeader*, TULOstring, TULOstring) {}
TULOstring appleEventGetEnumeratedParam(RuntimeObjectHeader*, TULOstring) { return nullptr; }
void appleEventSetEnumeratedParam(RuntimeObjectHeader*, TULOstring, TULOstring) {}
RuntimeObjectHeader* appleEventGetFolderItemParam(RuntimeObjectHeader*, TULOstring) { return nullptr; }
void appleEventSetFolderItemParam(RuntimeObjectHeader*, TULOstring, RuntimeObjectHeader*) {}
// Three getters return objects of different classes under the same pointer type. All answer null,
// so the class never matters to the caller.
RuntimeObjectHeader* appleEventGetDescListParam(RuntimeObjectHeader*, TULOstring) { return nullptr; }
RuntimeObjectHeader* appleEventGetDescParam(RuntimeObjectHeader*, TULOstring) { return nullptr; }
RuntimeObjectHeader* appleEventGetRecordParam(RuntimeObjectHeader*, TULOstring) { return nullptr; }
void appleEventSetDescParam(RuntimeObjectHeader*, TULOstring, RuntimeObjectHeader*) {}
// Takes a key but no value, since the null is implied by the call itself.
void appleEventSetNullParam(RuntimeObjectHeader*, TULOstring) {}
// False is the only sign a program gets that nothing was sent; no exception is raised and no reply
// is filled in.
bool appleEventSend(RuntimeObjectHeader*) { return false; }
// Neither the event nor the template is read, so either may be null and values set on the template
// do not carry over.
void appleEventLoadFromTemplate(RuntimeObjectHeader*, RuntimeObjectHeader*) {}

// Stays 0 whatever has been appended, so a loop from 1 to Count runs no rounds and the item
// getters below are not reached through it.
int32_t appleEventDescListCount(RuntimeObjectHeader*, int32_t) { return 0; }
// The index is not checked against Count: 1, -1 and 100 all give 0 and none raises an
// out-of-bounds error. The other item getters treat it the same way.
int32_t appleEventDescListGetIntItem(RuntimeObjectHeader*, int32_t) { return 0; }
TULOstring appleEventDescListGetStrItem(RuntimeObjectHeader*, int32_t) { return nullptr; }
RuntimeObjectHeader* appleEventDescListGetFolderItemItem(RuntimeObjectHeader*, int32_t) { return nullptr; }
RuntimeObjectHeader* appleEventDescListGetRecordItem(RuntimeObjectHeader*, int32_t) { return nullptr; }
bool appleEventDescListGetBooleanItem(RuntimeObjectHeader*, int32_t) { return false; }
RuntimeObjectHeader* appleEventDescListGetDescListItem(RuntimeObjectHeader*, int32_t) { return nullptr; }
RuntimeObjectHeader* appleEventDescListGetObjSpecItem(RuntimeObjectHeader*, int32_t) { return nullptr; }
void appleEventDescListAppendInteger(RuntimeObjectHeader*, int32_t) {}
void appleEventDescListAppendString(RuntimeObjectHeader*, TULOstring) {}
void appleEventDescListAppendFolderItem(RuntimeObjectHeader*, RuntimeObjectHeader*) {}
// Also serves AppendDescList and AppendObjectSpecifier in the method table. Code added here would
// therefore run for objects of three classes and could not assume a record.
void appleEventDescListAppendRecord(RuntimeObjectHeader*, RuntimeObjectHeader*) {}
void appleEventDescListAppendBoolean(RuntimeObjectHeader*, bool) {}

// The argument order of instance, keyword and value is what the Setter entries rely on: the
// keyword is the declared parameter and the value is the right-hand side of the assignment.
void aeTemplateSetIntParam(RuntimeObjectHeader*, TULOstring, int32_t) {}
void aeTemplateSetStringParam(RuntimeObjectHeader*, TULOstring, TULOstring) {}
void aeTemplateSetFolderItemParam(RuntimeObjectHeader*, TULOstring, RuntimeObjectHeader*) {}
// The target getters need no instance data, which fits a class that is built without an
// initialiser.
bool aeTargetRemoteGetter(RuntimeObjectHeader*, int32_t) { return false; }
TULOstring aeTargetNameGetter(RuntimeObjectHeader*, int32_t) { return nullptr; }
TULOstring aeTargetZoneGetter(RuntimeObjectHeader*, int32_t) { return nullptr; }
TULOstring aeTargetComputerGetter(RuntimeObjectHeader*, int32_t) { return nullptr; }
TULOstring aeTargetPortTypeGetter(RuntimeObjectHeader*, int32_t) { return nullptr; }

// The descriptor functions have no instance argument, as they are not recorded as methods of a
// class here. Because each returns null and reads none of its arguments, they can be nested
// freely: the null from an inner call is accepted as the container of the outer one.
RuntimeObjectHeader* getNamedObjectDescriptor(TULOstring, RuntimeObjectHeader*, TULOstring) { return nullptr; }
RuntimeObjectHeader* getUniqueIDObjectDescriptor(TULOstring, RuntimeObjectHeader*, int32_t) { return nullptr; }
RuntimeObjectHeader* getOrdinalObjectDescriptor(TULOstring, RuntimeObjectHeader*, TULOstring) { return nullptr; }
RuntimeObjectHeader* getIndexedObjectDescriptor(TULOstring, RuntimeObjectHeader*, int32_t) { return nullptr; }
RuntimeObjectHeader* getPropertyObjectDescriptor(RuntimeObjectHeader*, TULOstring) { return nullptr; }
RuntimeObjectHeader* getStringComparisonObjectDescriptor(TULOstring, RuntimeObjectHeader*, TULOstring) {
  return nullptr;
}
// Takes three object references, the container and two more, and retains none of them.
RuntimeObjectHeader* getRangeObjectDescriptor(TULOstring, RuntimeObjectHeader*, RuntimeObjectHeader*,
                                              RuntimeObjectHeader*) {
  return nullptr;
}
RuntimeObjectHeader* getTestObjectDescriptor(TULOstring, RuntimeObjectHeader*, RuntimeObjectHeader*) {
  return nullptr;
}
// Returns null even for a valid target, so the caller gets no event on which to set parameters or
// call send.
RuntimeObjectHeader* aeTargetNewAppleEvent(RuntimeObjectHeader*, TULOstring, TULOstring) { return nullptr; }

}  // namespace kq
