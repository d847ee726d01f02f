/*
 * Builds and registers the definitions of the binder classes. Every binder has a bind method and
 * the binding interface; those that must follow later changes of their source also get DataChanged
 * and the matching receiver interface. The builders share one path, so a class differs only in its
 * name and functions. Registration hands over the definition functions, and each definition is a
 * static built on the first call.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "ui/Binders.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
namespace {

// The count 2 must match the table from BindParameters, which serves all binders.
ClassMethodEntry BindMethod(void* function, const char* exportName) {
  return {"bind", nullptr, BindParameters(), 2, FunctionRecordOf(function, exportName), {}, 0, 0, 0};
}

ClassMethodEntry DataChangedMethod(void* function, const char* exportName) {
  return {"DataChanged", nullptr, nullptr, 0, FunctionRecordOf(function, exportName), {}, 0, 0, 0};
}

ObjectDefinition* BuildBinder(const char* name, const ClassMethodEntry* methods, int32_t count) {
  ObjectDefinition* definition = NewBuiltDefinition(name, nullptr, sizeof(BinderObject));
  ClassDefMethodsFromTable(definition, methods, count);
  ObjectDefinitionAddInterface(definition, BindingInterface());
  return definition;
}

// A binder that also hears of its source's data changes.
ObjectDefinition* BuildReceivingBinder(const char* name, void* bind, const char* bindName, void* reload,
                                       const char* reloadName) {
  // This table lives only during the call, so whatever the definition needs from it has to be
  // taken before returning.
  const ClassMethodEntry methods[] = {BindMethod(bind, bindName), DataChangedMethod(reload, reloadName)};
  ObjectDefinition* definition = BuildBinder(name, methods, CountOf(methods));
  // Binding adds the binder itself to the source's notification receivers, so it has to carry this
  // interface as well as the DataChanged method.
  ObjectDefinitionAddInterface(definition, DataNotificationReceiverInterface());
  return definition;
}

// For binders whose work ends with bind: they connect source and destination directly and do not
// register themselves for notifications.
ObjectDefinition* BuildBindOnlyBinder(const char* name, void* bind, const char* bindName) {
  const ClassMethodEntry methods[] = {BindMethod(bind, bindName)};
  return BuildBinder(name, methods, CountOf(methods));
}

}  // namespace

ObjectDefinition* EnablingBinderClassDefinition() {
  static ObjectDefinition* const definition =
      BuildReceivingBinder("enablingBinder", CodeAddress(&enablingBinderBind), "enablingBinderBind",
                           CodeAddress(&enablingBinderReload), "enablingBinderReload");
  return definition;
}

ObjectDefinition* ActionBinderClassDefinition() {
  static ObjectDefinition* const definition =
      BuildBindOnlyBinder("actionBinder", CodeAddress(&actionBinderBind), "actionBinderBind");
  return definition;
}

ObjectDefinition* StringBinderClassDefinition() {
  static ObjectDefinition* const definition =
      BuildReceivingBinder("stringBinder", CodeAddress(&stringBinderBind), "stringBinderBind",
                           CodeAddress(&stringBinderReload), "stringBinderReload");
  return definition;
}

ObjectDefinition* ListBinderClassDefinition() {
  static ObjectDefinition* const definition =
      BuildBindOnlyBinder("listBinder", CodeAddress(&listBinderBind), "listBinderBind");
  return definition;
}

// The interfaces are registered before the classes that implement them. Each name here repeats the
// one in the class's own definition.
void RegisterBindingClasses() {
  RegisterDataBindingInterfaces();
  RegisterIntrinsicClass("enablingBinder", &EnablingBinderClassDefinition);
  RegisterIntrinsicClass("actionBinder", &ActionBinderClassDefinition);
  RegisterIntrinsicClass("stringBinder", &StringBinderClassDefinition);
  RegisterIntrinsicClass("listBinder", &ListBinderClassDefinition);
}

}  // namespace kq
