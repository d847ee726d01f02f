/*
 * Publishes the query functions as a class with events, properties, methods and interfaces. Tables
 * pair each public name with the function behind it, and a fill function handed to
 * BuildDefinitionOnce turns them into the definition. Types that come from function calls are put
 * in place inside the fill function, before the table that needs them is converted. The completion
 * event's token is read back from the event table, so the definition has to be built before that
 * read.
 */
#include "database/DatabaseQuery.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/ObjectClassDefinition.h"
#include "ui/ActionInterfaces.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
namespace {

// Expands to two table fields, the address and the spelled name, so the two cannot drift apart.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
#define KQ_METHOD(name, result, parameters, count, function) \
  { name, result, parameters, count, {KQ_ACCESSOR(function), {}}, {}, 0, 0, 0 }

// Stays writable and keeps QueryComplete at index 0, because DatabaseQueryCompleteHook reads the
// token from that entry.
ClassEventEntry gQueryEvents[] = {
    {0, "QueryComplete", nullptr, nullptr, nullptr, 0},
};

ClassPropertyEntry gQueryProperties[] = {
    {0, "Database", nullptr, KQ_ACCESSOR(objGetter), KQ_ACCESSOR(objSetter), offsetof(DatabaseQueryObject, database), 0},
    {0, "SQLQuery", &kStringType, KQ_ACCESSOR(stringGetter), KQ_ACCESSOR(stringSetter),
     offsetof(DatabaseQueryObject, sqlQuery), 0},
};

const ClassParameterEntry kRowParameter[] = {{"v", &kIntegerType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kStringParameter[] = {{"Str", &kStringType, 0, 0, 0, 0, {}}};
// Not const, unlike the other parameter tables: its type comes from a call and is set while the
// definition is filled.
ClassParameterEntry gReceiverParameter[] = {{"receiver", nullptr, 0, 0, 0, 0, {}}};

void FillDatabaseQuery(ObjectDefinition* definition) {
  SetPropertyType(gQueryProperties, "Database", DatabaseClassDefinition());
  gReceiverParameter[0].type = ListDataNotificationReceiverInterface();
  // PerformAction runs the same function as RunQuery, so an action sent to the query reruns it.
  // setString stores the parameter and then runs the query too.
  const ClassMethodEntry methods[] = {
      KQ_METHOD("GetCount", &kIntegerType, nullptr, 0, databaseQueryGetCount),
      KQ_METHOD("GetRow", TupleInterface(), kRowParameter, 1, databaseQueryGetRow),
      KQ_METHOD("RunQuery", nullptr, nullptr, 0, databaseQueryRunQuery),
      KQ_METHOD("addListDataNotificationReceiver", nullptr, gReceiverParameter, 1, databaseQueryAddLDNR),
      KQ_METHOD("removeListDataNotificationReceiver", nullptr, gReceiverParameter, 1, databaseQueryRemoveLDNR),
      KQ_METHOD("PerformAction", nullptr, nullptr, 0, databaseQueryRunQuery),
      KQ_METHOD("setString", nullptr, kStringParameter, 1, databaseQuerySetParameter),
  };
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(databaseQueryDestructor));
  ClassDefEventsFromTable(definition, gQueryEvents, CountOf(gQueryEvents));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gQueryProperties, CountOf(gQueryProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  ObjectDefinitionAddInterface(definition, ListDataProviderInterface());
  ObjectDefinitionAddInterface(definition, ListDataNotifierInterface());
  ObjectDefinitionAddInterface(definition, ActionNotificationReceiverInterface());
  ObjectDefinitionAddInterface(definition, StringInterfaceInterface());
}

#undef KQ_METHOD
#undef KQ_ACCESSOR

ObjectDefinition* gDatabaseQueryDefinition = nullptr;

}  // namespace

ObjectDefinition* DatabaseQueryClassDefinition() {
  return BuildDefinitionOnce(&gDatabaseQueryDefinition, "DatabaseQuery", ObjectClassDefinition(),
                             sizeof(DatabaseQueryObject), &FillDatabaseQuery);
}

const ObjectHook* DatabaseQueryCompleteHook() {
  // Called for its effect only: the events pass through the fill function before the token is
  // read.
  DatabaseQueryClassDefinition();
  return gQueryEvents[0].token;
}

}  // namespace kq
