// Class, control, module and class-extension records as a plug-in hands them
// over, with any versions, names, flags, member entries and declarations, each
// registered in-process; then look-ups of classes and entry points by any
// name. A registered control makes a class whose instances hold the plug-in's
// data from byte 128, a first-layout record gets its data offset written back,
// and a class found by a name that is not empty has a name. The host keeps
// every record it takes, and the harness every record it makes (as a plug-in
// keeps its static records), so each input's records live as long as the
// process, also those the host refuses.
#include <cstring>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "kernel/objects/RuntimeClass.h"
#include "plugins/PluginClassBuild.h"
#include "plugins/PluginClassExtensions.h"
#include "plugins/PluginClassRegistry.h"
#include "plugins/PluginControlRegistry.h"
#include "plugins/PluginDefinitions.h"
#include "plugins/PluginEntryTable.h"
#include "plugins/PluginModules.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

int32_t Implementation(RuntimeObjectHeader*, int32_t value) { return value; }

template <typename Record>
Record* NewRecord() {
  static auto* kept = new std::vector<void*>;
  auto* record = new Record{};
  kept->push_back(record);
  return record;
}

const char* const kNames[] = {"FuzzKnob",    "fuzzknob", "FuzzBase", "Object",         "RectControl", "Control",
                              "SystemClass", "",         "_",        "DatabaseCursor", "FuzzModule"};
const char* const kTypes[] = {"Integer", "Color",    "Boolean",    "Single",  "Double",
                              "String",  "FuzzBase", "NoSuchType", "Picture", ""};
const char* const kDeclarations[] = {"Sub Spin()",
                                     "Function Twice(n As Integer) As Integer",
                                     "Sub Set(Assigns v As String)",
                                     "Function Mean(a() As Double) As Double",
                                     "Sub Broken(",
                                     "Sub Many(a As Integer, b As String = \"-\")",
                                     "Super.Spin",
                                     "Event Changed(n As Integer)",
                                     ""};

// A text that outlives the input: one of the usual ones, or the input's own.
template <size_t N>
const char* Text(FuzzInput& input, const char* const (&pool)[N]) {
  if (input.Flag()) return pool[input.Below(N)];
  return strdup(input.Text().c_str());
}

void* Accessor(FuzzInput& input) {
  switch (input.Below(3)) {
    case 0: return reinterpret_cast<void*>(kPluginNone);
    case 1: return nullptr;
    default: return reinterpret_cast<void*>(&Implementation);
  }
}

// Counts never exceed the arrays: the host cannot check foreign memory.
PluginPropertyDefinition* Properties(FuzzInput& input, uint32_t* count) {
  *count = input.Below(5);
  if (*count == 0 && input.Flag()) return nullptr;
  auto* entries = new PluginPropertyDefinition[*count + 1]{};
  for (uint32_t i = 0; i < *count; ++i) {
    entries[i].name = Text(input, kNames);
    entries[i].typeName = Text(input, kTypes);
    entries[i].flags = input.Byte();
    entries[i].getter = Accessor(input);
    entries[i].setter = Accessor(input);
    entries[i].parameter = input.Below(64);
  }
  return entries;
}

// Entries as long as the record's version makes them: 12 bytes before version 7.
uint8_t* Methods(FuzzInput& input, uint32_t* count, uint32_t version) {
  *count = input.Below(5);
  if (*count == 0 && input.Flag()) return nullptr;
  auto* entries = new uint8_t[(*count + 1) * sizeof(PluginMethodDefinition)]{};
  for (uint32_t i = 0; i < *count; ++i) {
    PluginMethodDefinition* entry = PluginMethodAt(entries, version, i);
    entry->function = Accessor(input);
    entry->setter = Accessor(input);
    entry->declaration = Text(input, kDeclarations);
  }
  return entries;
}

PluginEventDefinition* Events(FuzzInput& input, uint32_t* count) {
  *count = input.Below(3);
  auto* entries = new PluginEventDefinition[*count + 1]{};
  for (uint32_t i = 0; i < *count; ++i) entries[i].declaration = Text(input, kDeclarations);
  return entries;
}

PluginEventInstanceDefinition* Handlers(FuzzInput& input, uint32_t* count) {
  *count = input.Below(3);
  auto* entries = new PluginEventInstanceDefinition[*count + 1]{};
  for (uint32_t i = 0; i < *count; ++i) {
    entries[i].name = Text(input, kNames);
    entries[i].handler = Accessor(input);
  }
  return entries;
}

uint32_t Version(FuzzInput& input) {
  const uint32_t versions[] = {1, 2, 3, 4, 7, 8, 9, 0, 1000, static_cast<uint32_t>(-1)};
  return input.Pick(versions);
}

void RegisterClass(FuzzInput& input) {
  auto* record = NewRecord<PluginClassDefinition>();
  record->version = Version(input);
  record->name = Text(input, kNames);
  record->superName = input.Flag() ? Text(input, kNames) : nullptr;
  record->dataSize = input.Below(64);
  record->properties = Properties(input, &record->propertyCount);
  record->methods = Methods(input, &record->methodCount, record->version);
  record->events = Events(input, &record->eventCount);
  record->eventInstances = Handlers(input, &record->eventInstanceCount);
  record->interfaces = input.Flag() ? Text(input, kNames) : nullptr;
  record->sharedProperties = Properties(input, &record->sharedPropertyCount);
  record->sharedMethods = reinterpret_cast<PluginMethodDefinition*>(
      Methods(input, &record->sharedMethodCount, kPluginLongMethodsVersion));
  LoadedClass* before = PluginClassListHead();
  PluginRegisterClass(record);
  if (PluginClassListHead() != before) PluginBuildClassDefinition(PluginClassListHead());
}

void RegisterControl(FuzzInput& input) {
  auto* record = NewRecord<PluginControlDefinition>();
  record->version = Version(input);
  // Version 1 is the first layout, which RegisterLegacyControl makes.
  if (record->version == 1) record->version = 3;
  record->name = Text(input, kNames);
  record->dataSize = input.Flag() ? input.U32() : input.Below(64);
  record->flags = input.U32();
  record->properties = Properties(input, &record->propertyCount);
  record->methods = Methods(input, &record->methodCount, record->version);
  record->events = Events(input, &record->eventCount);
  record->eventInstances = Handlers(input, &record->eventInstanceCount);
  record->interfaces = input.Flag() ? Text(input, kNames) : nullptr;
  LoadedControl* before = PluginControlListHead();
  PluginRegisterControl(record);
  if (PluginControlListHead() == before) return;
  FUZZ_CHECK(PluginControlListHead()->record == record);
  FUZZ_CHECK(record->dataOffset == kPluginControlDataOffset);
  FUZZ_CHECK(PluginControlListHead()->definition.objectSize == kPluginControlDataOffset + record->dataSize);
}

void RegisterLegacyControl(FuzzInput& input) {
  auto* record = NewRecord<PluginLegacyControlDefinition>();
  record->version = 1;
  record->name = Text(input, kNames);
  record->dataSize = input.Below(64);
  record->propertyCount = input.Below(4);
  record->properties = new PluginLegacyPropertyDefinition[record->propertyCount + 1]{};
  for (uint32_t i = 0; i < record->propertyCount; ++i) {
    record->properties[i] = {0, Text(input, kNames), Text(input, kTypes), input.Byte(), input.Below(64)};
  }
  record->methodCount = input.Below(4);
  record->methods = new PluginLegacyMethodEntry[record->methodCount + 1]{};
  for (uint32_t i = 0; i < record->methodCount; ++i) {
    record->methods[i] = {input.Below(8), Text(input, kDeclarations)};
  }
  LoadedControl* before = PluginControlListHead();
  PluginRegisterControl(record);
  if (PluginControlListHead() != before) FUZZ_CHECK(record->dataOffset == kPluginControlDataOffset);
}

void RegisterModule(FuzzInput& input) {
  auto* record = NewRecord<PluginModuleDefinition>();
  record->version = Version(input);
  record->name = Text(input, kNames);
  record->methods = Methods(input, &record->methodCount, record->version);
  record->properties = Properties(input, &record->propertyCount);
  PluginRegisterModule(record);
}

void RegisterExtension(FuzzInput& input) {
  auto* record = NewRecord<PluginClassExtensionDefinition>();
  record->version = Version(input);
  record->className = Text(input, kNames);
  record->properties = Properties(input, &record->propertyCount);
  record->methods = Methods(input, &record->methodCount, record->version);
  record->events = Events(input, &record->eventCount);
  PluginRegisterClassExtension(record);
}

// The exports table ends at its first entry without a function.
PluginExportEntry* Exports(FuzzInput& input) {
  const uint32_t count = input.Below(4);
  auto* table = new PluginExportEntry[count + 1]{};
  for (uint32_t i = 0; i < count; ++i) table[i].function = reinterpret_cast<void*>(&Implementation);
  return table;
}

// A name the host does not keep: the input's own is freed afterwards.
void LookUp(FuzzInput& input) {
  const std::string text = input.Flag() ? kNames[input.Below(sizeof kNames / sizeof *kNames)] : input.Text();
  const char* name = text.c_str();
  PluginClassAliasLookup(name);
  OwnedString key(StringFromBytes(name, uint32_t(std::strlen(name)), kEncodingUTF8));
  // A record may name its class "", which is the nil string.
  if (RuntimeClass* found = RuntimeLookupClass(key.s)) {
    FUZZ_CHECK(found->name != nullptr || name[0] == 0);
  }
  RuntimeLookupPluginEntrypoint(key.s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  PluginRecord* plugin = PluginRecordNew();
  plugin->apiVersion = Version(input);
  plugin->exports = input.Flag() ? Exports(input) : nullptr;
  PluginSetCurrent(plugin);
  for (uint32_t records = input.Below(6); records > 0; --records) {
    switch (input.Below(5)) {
      case 0: RegisterClass(input); break;
      case 1: RegisterControl(input); break;
      case 2: RegisterLegacyControl(input); break;
      case 3: RegisterModule(input); break;
      default: RegisterExtension(input); break;
    }
  }
  PluginSetCurrent(nullptr);
  for (uint32_t lookups = input.Below(4); lookups > 0; --lookups) LookUp(input);
  return 0;
}
