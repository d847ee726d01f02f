#include "plugins/PluginEntryTable.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "kernel/application/Utility.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/strings/StringMap.h"
#include "plugins/PluginClassExtensions.h"
#include "plugins/PluginClassRegistry.h"
#include "plugins/PluginControlRegistry.h"
#include "plugins/PluginGlobalMethods.h"
#include "plugins/PluginMissingMethod.h"
#include "plugins/PluginModules.h"
#include "plugins/PluginRecord.h"
#include "plugins/PluginThreadCalls.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/plugin";

bool IsNone(const void* word) { return reinterpret_cast<uintptr_t>(word) == kPluginNone; }

class EntryTableBuilder {
 public:
  explicit EntryTableBuilder(StringMap<void*>* table) : mTable(table) {}

  void AddClasses() {
    for (LoadedClass* loaded = PluginClassListHead(); loaded; loaded = loaded->next) {
      const PluginClassDefinition& record = *loaded->record;
      const std::string prefix = std::string(record.name) + ".";
      mPlugin = loaded->plugin;
      AddProperties(prefix, record.properties, record.propertyCount);
      AddMethods(prefix, record.methods, record.methodCount, record.version);
      AddEventInstances(prefix, record.eventInstances, record.eventInstanceCount);
      if (record.version >= kSharedMembersVersion) {
        AddProperties(prefix, record.sharedProperties, record.sharedPropertyCount);
        AddMethods(prefix, reinterpret_cast<uint8_t*>(record.sharedMethods), record.sharedMethodCount,
                   kPluginLongMethodsVersion);
      }
      if (record.constructor) Add(prefix + "__init", record.constructor);
      if (record.destructor) Add(prefix + "__exit", record.destructor);
    }
  }

  // Event instances, as the control's class takes them, only from version 4.
  void AddControls() {
    for (LoadedControl* loaded = PluginControlListHead(); loaded; loaded = loaded->next) {
      const PluginControlDefinition& record = *loaded->record;
      const std::string prefix = std::string(record.name) + ".";
      mPlugin = loaded->plugin;
      AddProperties(prefix, record.properties, record.propertyCount);
      AddMethods(prefix, record.methods, record.methodCount, record.version);
      if (record.version >= kPluginControlEventInstancesVersion) {
        AddEventInstances(prefix, record.eventInstances, record.eventInstanceCount);
      }
    }
  }

  void AddGlobalMethods() {
    for (PluginGlobalMethod* method = PluginGlobalMethodListHead(); method; method = method->next) {
      mPlugin = method->plugin;
      AddMethod(std::string(), *method->definition);
    }
  }

  void AddClassExtensions() {
    for (PluginClassExtension* extension = PluginClassExtensionListHead(); extension; extension = extension->next) {
      const PluginClassExtensionDefinition& record = *extension->record;
      const std::string prefix = std::string(record.className ? record.className : "") + ".";
      mPlugin = extension->plugin;
      AddProperties(prefix, record.properties, record.propertyCount);
      AddMethods(prefix, record.methods, record.methodCount, record.version);
    }
  }

  void AddModules() {
    for (LoadedModule* loaded = PluginModuleListHead(); loaded; loaded = loaded->next) {
      const PluginModuleDefinition& record = *loaded->record;
      const std::string prefix = std::string(record.name) + ".";
      mPlugin = loaded->plugin;
      AddMethods(prefix, record.methods, record.methodCount, record.version);
      AddProperties(prefix, record.properties, record.propertyCount);
    }
  }

 private:
  void Add(const std::string& key, void* function) {
    TULOstring text = StringFromBytes(key.data(), static_cast<uint32_t>(key.size()), kEncodingUTF8);
    mTable->Insert(text, function);
    StringRelease(text);
  }

  // Also in the export table, which keeps the name as long as the process runs.
  void AddExported(const std::string& key, void* function) {
    Add(key, function);
    char* name = new char[key.size() + 1];
    std::memcpy(name, key.c_str(), key.size() + 1);
    RelocEntryRegister(name, function);
  }

  void AddProperties(const std::string& prefix, const PluginPropertyDefinition* entries, uint32_t count) {
    if (!entries && count > 0) {
      ReportFailure(kSourcePath, 0, "properties || propertyCount == 0");
      return;
    }
    for (uint32_t i = 0; i < count; ++i) {
      const PluginPropertyDefinition& entry = entries[i];
      if (!entry.name) continue;  // no class takes a property without a name
      const std::string name = prefix + entry.name;
      if (!IsNone(entry.getter)) AddExported(name + ".Get", entry.getter);
      if (!IsNone(entry.setter)) AddExported(name + ".Set", entry.setter);
    }
  }

  void AddMethods(const std::string& prefix, uint8_t* methods, uint32_t count, uint32_t version) {
    if (!methods && count > 0) {
      ReportFailure(kSourcePath, 0, "methods || methodCount == 0");
      return;
    }
    for (uint32_t i = 0; i < count; ++i) AddMethod(prefix, *PluginMethodAt(methods, version, i));
  }

  void AddMethod(const std::string& prefix, const PluginMethodDefinition& entry) {
    const std::string key = prefix + (entry.declaration ? entry.declaration : "");
    if (IsNone(entry.function)) ReportFailure(kSourcePath, 0, "method->function != (TULOproc) TULOnoImplementation");
    Add(key, PluginImplementationOrStub(entry.function, key, mPlugin));
    if (!IsNone(entry.setter)) Add(key + ".Set", entry.setter);
  }

  void AddEventInstances(const std::string& prefix, const PluginEventInstanceDefinition* entries, uint32_t count) {
    if (!entries && count > 0) {
      ReportFailure(kSourcePath, 0, "events || eventCount == 0");
      return;
    }
    for (uint32_t i = 0; i < count; ++i) {
      AddExported(prefix + "Events." + (entries[i].name ? entries[i].name : ""), entries[i].handler);
    }
  }

  StringMap<void*>* mTable;
  const PluginRecord* mPlugin = nullptr;
};

StringMap<void*>& EntryTable() {
  static StringMap<void*>* table = PluginEntryTableNew();
  return *table;
}

// Compiled code asks for "_" where it has no member to name.
bool IsPlaceholder(TULOstring key) { return key && std::string_view(StringCStringConst(&key)) == "_"; }

// Stand-ins made for keys that no plug-in has; each takes executable memory
// for as long as the process runs, and the keys may come from a plug-in.
constexpr uint32_t kMostMissingKeys = 4096;
uint32_t gMissingKeys = 0;

template <typename Loaded>
const PluginRecord* OwnerAmong(Loaded* loaded, const std::string& name) {
  for (; loaded; loaded = loaded->next) {
    if (loaded->record->name && CStringCompareNoCase(name.c_str(), loaded->record->name) == 0) {
      return loaded->plugin;
    }
  }
  return nullptr;
}

// The library of the class, control or module that the key's first part
// names; nil when none does.
const PluginRecord* OwnerOfKey(std::string_view key) {
  const std::string name(key.substr(0, key.find('.')));
  const PluginRecord* owner = OwnerAmong(PluginClassListHead(), name);
  if (!owner) owner = OwnerAmong(PluginControlListHead(), name);
  return owner ? owner : OwnerAmong(PluginModuleListHead(), name);
}

// What a key that no plug-in has leads to: as for a member declared without
// an implementation, an entry that raises FunctionNotFoundException, which
// the compiled caller can handle. It is kept under the key, so that asking
// again costs nothing more. Nil when no more can be had.
void* MissingMemberEntry(TULOstring key) {
  if (gMissingKeys >= kMostMissingKeys) return nullptr;
  const std::string text = key ? StringCStringConst(&key) : "";
  void* entry = PluginImplementationOrStub(reinterpret_cast<void*>(kPluginNone), text, OwnerOfKey(text));
  if (!entry) return nullptr;
  ++gMissingKeys;
  EntryTable().Insert(key, entry);
  return entry;
}

}  // namespace

StringMap<void*>* PluginEntryTableNew() {
  auto* built = new StringMap<void*>(256);
  EntryTableBuilder builder(built);
  builder.AddClasses();
  builder.AddControls();
  builder.AddGlobalMethods();
  builder.AddClassExtensions();
  builder.AddModules();
  return built;
}

// The table is built once, from everything registered: while the libraries
// load, part of that is still to come. A key that no plug-in has gets the
// stand-in that raises.
void* RuntimeLookupPluginEntrypoint(TULOstring key) {
  if (!PluginCallIsOwn("RuntimeLookupPluginEntrypoint", __builtin_return_address(0))) return nullptr;
  if (IsPlaceholder(key) || PluginsLoading()) return nullptr;
  void* function = nullptr;
  if (EntryTable().Lookup(key, &function)) return function;
  if (void* entry = MissingMemberEntry(key)) return entry;
  const std::string message = std::string("can't find plugin method ") + (key ? StringCStringConst(&key) : "");
  ReportFailure(kSourcePath, 0, "pluginEntryTable.GetEntry( entrypointName, out )", message.c_str());
  return nullptr;
}

void** RuntimeAllocatePluginEntrypointsTable(int32_t count) {
  if (!PluginCallIsOwn("RuntimeAllocatePluginEntrypointsTable", __builtin_return_address(0))) return nullptr;
  if (count <= 0 || uint64_t{static_cast<uint32_t>(count)} * sizeof(void*) > UINT32_MAX) return nullptr;
  return new (std::nothrow) void*[static_cast<size_t>(count)];
}

}  // namespace kq
