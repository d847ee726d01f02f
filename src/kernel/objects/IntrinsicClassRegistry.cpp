#include "kernel/objects/IntrinsicClassRegistry.h"

#include "kernel/loader/RelocEntry.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/strings/StringMap.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/Object Model/intrinsicclasses";

using DefinitionMap = StringMap<ObjectDefinition*>;

DefinitionMap* gIntrinsicClassMap = nullptr;
DefinitionMap* gIntrinsicModuleMap = nullptr;

DefinitionMap& MapMadeOnFirstUse(DefinitionMap*& map) {
  if (!map) map = new DefinitionMap(256);
  return *map;
}

void RegisterFunction(const ClassDefFunctionRecord& record) {
  if (record.toc && record.exportName) RelocEntryRegister(record.exportName, record.toc);
}

void RegisterAccessor(void* function, const char* exportName) {
  if (function && exportName) RelocEntryRegister(exportName, function);
}

void RegisterDefinitionFunctions(const ObjectDefinition* definition) {
  for (const ObjectMethod* method = definition->methods; method; method = method->next) {
    RegisterFunction(method->entry.function);
    RegisterFunction(method->entry.secondFunction);
  }
  for (const InstanceVariable* item = definition->ivars; item; item = item->next) {
    RegisterAccessor(item->getter, item->getterName);
    RegisterAccessor(item->setter, item->setterName);
  }
  RegisterFunction(definition->initializer);
  RegisterFunction(definition->finalizer);
}

// Each failed expectation is reported on its own; registration goes on.
void CheckModuleShape(const ObjectDefinition* defn) {
  if (0 != defn->objectSize) ReportFailure(kSourcePath, 0, "0 == defn->objectSize");
  if (nullptr != defn->super) ReportFailure(kSourcePath, 0, "NULL == defn->super");
  if (nullptr != defn->initializer.toc) ReportFailure(kSourcePath, 0, "NULL == defn->initializer.toc");
  if (nullptr != defn->finalizer.toc) ReportFailure(kSourcePath, 0, "NULL == defn->finalizer.toc");
  if (nullptr != defn->hooks) ReportFailure(kSourcePath, 0, "NULL == defn->hooks");
  if (nullptr != defn->hookInstances) ReportFailure(kSourcePath, 0, "NULL == defn->hookInstances");
  if (nullptr != defn->menuHandlers) ReportFailure(kSourcePath, 0, "NULL == defn->menuHandlers");
  if (nullptr != defn->interfaces) ReportFailure(kSourcePath, 0, "NULL == defn->interfaces");
}

void DeleteMap(DefinitionMap*& map) {
  delete map;
  map = nullptr;
}

}  // namespace

void RegisterIntrinsicClass(ObjectDefinition* definition) {
  if (!definition) {
    ReportFailure(kSourcePath, 0, "defn");
    return;
  }
  MapMadeOnFirstUse(gIntrinsicClassMap).Insert(definition->className, definition);
  RegisterDefinitionFunctions(definition);
}

void RegisterIntrinsicModule(ObjectDefinition* definition) {
  if (!definition) {
    ReportFailure(kSourcePath, 0, "defn");
    return;
  }
  CheckModuleShape(definition);
  DefinitionMap& modules = MapMadeOnFirstUse(gIntrinsicModuleMap);
  if (modules.Contains(definition->className)) {
    ReportFailure(kSourcePath, 0, "not gIntrinsicModuleMap->HasEntry( defn->className )");
  }
  modules.Insert(definition->className, definition);
  RegisterDefinitionFunctions(definition);
}

ObjectDefinition* IntrinsicClassLookup(TULOstring name) {
  ObjectDefinition* definition = nullptr;
  if (gIntrinsicClassMap) gIntrinsicClassMap->Lookup(name, &definition);
  return definition;
}

void IntrinsicClassMapShutdown() { DeleteMap(gIntrinsicClassMap); }

void IntrinsicModuleMapShutdown() { DeleteMap(gIntrinsicModuleMap); }

}  // namespace kq
