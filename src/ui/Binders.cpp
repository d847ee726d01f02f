#include "ui/Binders.h"

#include "kernel/objects/MemberLookup.h"
#include "kernel/strings/StringRecord.h"
#include "ui/ActionInterfaces.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlClass.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
namespace {

using ObjectCall = void (*)(RuntimeObjectHeader*, RuntimeObjectHeader*);
// Compiled Boolean results are valid in their low byte only.
using BooleanCall = uint32_t (*)(RuntimeObjectHeader*);

BinderObject* AsBinder(RuntimeObjectHeader* self) { return reinterpret_cast<BinderObject*>(self); }

// Calls the interface's method of that name with one object argument; false
// when the object does not implement it.
bool CallWithObject(RuntimeObjectHeader* object, ObjectDefinition* interfaceDefinition, const char* name,
                    RuntimeObjectHeader* argument) {
  auto method = reinterpret_cast<ObjectCall>(DataBindingMethod(object, interfaceDefinition, name));
  if (method) method(object, argument);
  return method != nullptr;
}

// The low byte of the Boolean method's result, or otherwise when the object
// does not implement it.
bool CallBoolean(RuntimeObjectHeader* object, ObjectDefinition* interfaceDefinition, const char* name,
                 bool otherwise) {
  auto method = reinterpret_cast<BooleanCall>(DataBindingMethod(object, interfaceDefinition, name));
  return method ? static_cast<uint8_t>(method(object)) != 0 : otherwise;
}

// Enabled belongs to controls only: writing it into any other object would
// overwrite one of its fields.
void SetEnabledOfControl(RuntimeObjectHeader* destination, bool enabled) {
  if (ObjectIsAClassNamed(destination, ControlClassDefinition())) controlEnabledSetter(destination, 0, enabled);
}

// Leaves the old source's receivers, joins the new source's.
void Rebind(RuntimeObjectHeader* self, RuntimeObjectHeader* source, RuntimeObjectHeader* destination) {
  BinderObject* binder = AsBinder(self);
  if (binder->source) {
    CallWithObject(binder->source, DataNotifierInterface(), "removeDataNotificationReceiver", self);
  }
  binder->source = source;
  binder->destination = destination;
  CallWithObject(source, DataNotifierInterface(), "addDataNotificationReceiver", self);
}

TULOstring SourceString(RuntimeObjectHeader* source) {
  auto getString = reinterpret_cast<TULOstring (*)(RuntimeObjectHeader*)>(
      DataBindingMethod(source, StringProviderInterface(), "getString"));
  return getString ? getString(source) : nullptr;
}

}  // namespace

void enablingBinderBind(RuntimeObjectHeader* self, RuntimeObjectHeader* source, RuntimeObjectHeader* destination) {
  Rebind(self, source, destination);
  enablingBinderReload(self);
}

void enablingBinderReload(RuntimeObjectHeader* self) {
  BinderObject* binder = AsBinder(self);
  SetEnabledOfControl(binder->destination,
                      CallBoolean(binder->source, BooleanProviderInterface(), "getBoolean", false));
}

void stringBinderBind(RuntimeObjectHeader* self, RuntimeObjectHeader* source, RuntimeObjectHeader* destination) {
  Rebind(self, source, destination);
  stringBinderReload(self);
}

void stringBinderReload(RuntimeObjectHeader* self) {
  BinderObject* binder = AsBinder(self);
  TULOstring text = SourceString(binder->source);
  const bool available = CallBoolean(binder->source, DataAvailableProviderInterface(), "dataAvailable", true);
  auto setString = reinterpret_cast<void (*)(RuntimeObjectHeader*, TULOstring)>(
      DataBindingMethod(binder->destination, StringInterfaceInterface(), "setString"));
  if (setString) setString(binder->destination, text);
  SetEnabledOfControl(binder->destination, available);
  StringRelease(text);
}

void actionBinderBind(RuntimeObjectHeader*, RuntimeObjectHeader* source, RuntimeObjectHeader* destination) {
  CallWithObject(source, ActionSourceInterface(), "addActionNotificationReceiver", destination);
}

void listBinderBind(RuntimeObjectHeader*, RuntimeObjectHeader* source, RuntimeObjectHeader* destination) {
  CallWithObject(destination, ListInterface(), "BindList", source);
}

}  // namespace kq
