/*
 * Turns the control records that plug-ins hand over into class definitions, and finds them again
 * by name, definition or instance. PluginRegisterControl checks the version and the tables,
 * converts a first-layout record to the current layout, and passes the result to
 * CustomControlRegister, which builds the definition. Registered controls are held both in a list,
 * newest first, and in a map by class name; registration and withdrawal must change the two
 * together.
 */
#include "plugins/PluginControlRegistry.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <new>

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/strings/StringMap.h"
#include "plugins/PluginClassRegistry.h"
#include "plugins/PluginControlLifecycle.h"
#include "plugins/PluginMembers.h"
#include "plugins/PluginTableBoundsPosix.h"
#include "plugins/PluginThreadCalls.h"
#include "ui/ControlClass.h"

namespace kq {
namespace {

constexpr uint32_t kLegacyVersion = 1;
// A version 2 record matches neither branch of PluginRegisterControl, so nothing is registered for
// it.
constexpr uint32_t kIgnoredVersion = 2;
// AddMembers passes this version to PluginAddMethods along with entries laid out as
// PluginMethodDefinition, so version and entry layout must agree.
constexpr uint32_t kConvertedVersion = 4;
constexpr uint32_t kLegacyDefaultSize = 100;
// Keeps the data offset plus the data size within INT32_MAX. Were the offset 100, the limit would
// be 2147483547, and the largest object exactly 2147483647 bytes.
constexpr uint32_t kLargestDataSize = INT32_MAX - kPluginControlDataOffset;

LoadedControl* gControlList = nullptr;

// The map is allocated once and never destroyed, so lookups still work while static objects are
// torn down at exit.
StringMap<LoadedControl*>& ControlMap() {
  static auto* map = new StringMap<LoadedControl*>(256);
  return *map;
}

// Every plug-in control class gets the same three hooks; the lifecycle functions find out from the
// instance whose callbacks to run.
void AddOwnHooks(ObjectDefinition* definition) {
  static const PluginEventInstanceDefinition kCreatePane[] = {{"CreatePane", CodeAddress(&CustomControlCreatePane)}};
  definition->initializer = FunctionRecordOf(CodeAddress(&CustomControlConstructor), "CustomControlConstructor");
  definition->finalizer = FunctionRecordOf(CodeAddress(&CustomControlDestructor), "CustomControlDestructor");
  PluginAddEventInstances(definition, kCreatePane, 1);
}

void AddMembers(ObjectDefinition* definition, PluginControlDefinition* record) {
  PluginAddProperties(definition, record->properties, record->propertyCount, kPluginControlDataOffset,
                      record->dataSize, true);
  PluginAddMethods(definition, record->methods, record->methodCount, record->version);
  PluginAddEvents(definition, record->events, record->eventCount);
  // For a version 3 record the fields below are not read.
  if (record->version < kPluginControlEventInstancesVersion) return;
  PluginAddEventInstances(definition, record->eventInstances, record->eventInstanceCount);
  PluginAddInterfaces(definition, record->interfaces);
}

// A control needs a name that no class or control has (as a class does), and
// room for its data.
bool IsRefused(const char* name, uint32_t dataSize) {
  // The order matters: a nil name must not reach PluginNameIsTaken, and that call can refuse the
  // whole library, so it comes last, after the tests that turn down only this record.
  return PluginCurrentRefused() || !name || dataSize > kLargestDataSize || PluginNameIsTaken(name);
}

// Nil when the record cannot make a class.
LoadedControl* CustomControlRegister(PluginControlDefinition* record) {
  if (IsRefused(record->name, record->dataSize)) return nullptr;
  LoadedControl* loaded = NewPluginLoadedDefinition(gControlList, record);
  ObjectDefinition* definition = &loaded->definition;
  definition->super =
      (record->flags & kPluginControlDerivesFromControl) ? ControlClassDefinition() : RectControlClassDefinition();
  // The plug-in's data follows the control's own part: with a data size of 12, it takes the last
  // 12 bytes of the instance.
  definition->objectSize = kPluginControlDataOffset + record->dataSize;
  AddOwnHooks(definition);
  record->dataOffset = kPluginControlDataOffset;
  AddMembers(definition, record);
  // List and map change only once the members are added, so lookups by name do not find a
  // half-built definition.
  gControlList = loaded;
  ControlMap().Insert(definition->className, loaded);
  return loaded;
}

// Counts come from the plug-in: nil for one that no memory holds, as an
// exception must not leave the export.
template <typename Entry>
Entry* NewEntries(uint32_t count) {
  // Dividing avoids overflow in the byte count. With 32-byte entries and a 32-bit size_t,
  // 134217727 entries pass this test and 134217728 do not.
  if (count > SIZE_MAX / sizeof(Entry)) return nullptr;
  return new (std::nothrow) Entry[count]{};
}

// Every legacy property takes the default accessors.
PluginPropertyDefinition* ConvertedProperties(const PluginLegacyControlDefinition* legacy) {
  auto* properties = NewEntries<PluginPropertyDefinition>(legacy->propertyCount);
  if (!properties) return nullptr;
  for (uint32_t i = 0; i < legacy->propertyCount; ++i) {
    const PluginLegacyPropertyDefinition& entry = legacy->properties[i];
    // The first layout has no accessor fields, so kPluginNone fills both places. The name pointers
    // are shared, not copied: the plug-in's strings must outlive the new record.
    properties[i] = PluginPropertyDefinition{entry.unused0,
                                             entry.name,
                                             entry.typeName,
                                             entry.flags,
                                             reinterpret_cast<void*>(kPluginNone),
                                             reinterpret_cast<void*>(kPluginNone),
                                             entry.parameter,
                                             {}};
  }
  return properties;
}

// A method whose index names no function of the exports table is dropped.
uint8_t* ConvertedMethods(const PluginLegacyControlDefinition* legacy, uint32_t* count) {
  *count = 0;
  auto* methods = NewEntries<PluginMethodDefinition>(legacy->methodCount);
  if (!methods) return nullptr;
  for (uint32_t i = 0; i < legacy->methodCount; ++i) {
    void* function = PluginExportFunction(PluginCurrent(), legacy->methods[i].exportIndex);
    // Kept entries close up. If the second of three has no function, the first and third land at 0
    // and 1 and the count is 2.
    if (function) methods[(*count)++] = PluginMethodDefinition{function, nullptr, legacy->methods[i].declaration, 0};
  }
  return reinterpret_cast<uint8_t*>(methods);
}

// Nil when the members' copies cannot be had.
PluginControlDefinition* ConvertedRecord(const PluginLegacyControlDefinition* legacy) {
  // These two flags let the check further down tell a failed allocation from a table that was
  // absent or empty.
  const bool hasProperties = legacy->properties && legacy->propertyCount > 0;
  const bool hasMethods = legacy->methods && legacy->methodCount > 0;
  std::unique_ptr<PluginControlDefinition> record(new (std::nothrow) PluginControlDefinition{});
  if (!record) return nullptr;
  record->version = kConvertedVersion;
  record->name = legacy->name;
  record->dataSize = legacy->dataSize;
  record->flags = legacy->flags;
  record->unused4[0] = legacy->unused4[0];
  record->unused4[1] = legacy->unused4[1];
  record->defaultWidth = kLegacyDefaultSize;
  record->defaultHeight = kLegacyDefaultSize;
  record->properties = hasProperties ? ConvertedProperties(legacy) : nullptr;
  // A nil table with a nonzero count ends up with count 0, so the count never promises entries
  // that are not there.
  record->propertyCount = record->properties ? legacy->propertyCount : 0;
  record->methods = hasMethods ? ConvertedMethods(legacy, &record->methodCount) : nullptr;
  record->events = legacy->events;
  record->eventCount = legacy->eventCount;
  record->behaviour = legacy->behaviour;
  // The unique_ptr frees only the record, so the arrays are deleted by hand. The methods go back
  // to their allocated type first, as delete[] needs the type that new[] used.
  if ((hasProperties && !record->properties) || (hasMethods && !record->methods)) {
    delete[] record->properties;
    delete[] reinterpret_cast<PluginMethodDefinition*>(record->methods);
    return nullptr;
  }
  return record.release();
}

}  // namespace

void PluginRegisterControl(void* record) {
  if (!PluginCallIsOwn("PluginRegisterControl", __builtin_return_address(0))) return;
  if (!record) return;
  // Both layouts begin with the version, so it can be read before the layout is known.
  const uint32_t version = *static_cast<const uint32_t*>(record);
  if (!PluginVersionIsKnown(version)) return;
  if (version == kLegacyVersion) {
    auto* legacy = static_cast<PluginLegacyControlDefinition*>(record);
    if (IsRefused(legacy->name, legacy->dataSize)) return;
    // Must come before ConvertedRecord, which reads the property and method entries.
    if (!PluginTablesLieInLibrary(
            PluginCurrent(), legacy->name,
            {{legacy->properties, legacy->propertyCount, sizeof(PluginLegacyPropertyDefinition)},
             {legacy->methods, legacy->methodCount, sizeof(PluginLegacyMethodEntry)},
             {legacy->events, legacy->eventCount, sizeof(PluginEventDefinition)}})) {
      return;
    }
    PluginControlDefinition* converted = ConvertedRecord(legacy);
    // The plug-in knows only its own record, so the offset written to the converted copy is
    // carried back.
    if (converted && CustomControlRegister(converted)) legacy->dataOffset = converted->dataOffset;
  } else if (version > kIgnoredVersion) {
    auto* control = static_cast<PluginControlDefinition*>(record);
    // For version 3 the event instances count as 0 in the table check, in step with AddMembers,
    // which skips them.
    const bool hasInstances = version >= kPluginControlEventInstancesVersion;
    if (!PluginTablesLieInLibrary(
            PluginCurrent(), control->name,
            {{control->properties, control->propertyCount, sizeof(PluginPropertyDefinition)},
             {control->methods, control->methodCount, PluginMethodEntrySize(version)},
             {control->events, control->eventCount, sizeof(PluginEventDefinition)},
             {control->eventInstances, hasInstances ? control->eventInstanceCount : 0,
              sizeof(PluginEventInstanceDefinition)}})) {
      return;
    }
    CustomControlRegister(control);
  }
}

ObjectDefinition* PluginControlLookup(TULOstring name) {
  LoadedControl* loaded = nullptr;
  return ControlMap().Lookup(name, &loaded) ? &loaded->definition : nullptr;
}

LoadedControl* PluginControlListHead() { return gControlList; }

const PluginRecord* PluginControlOwner(const ObjectDefinition* definition) {
  LoadedControl* loaded = nullptr;
  if (!definition || !ControlMap().Lookup(definition->className, &loaded)) return nullptr;
  // The name alone is not enough: another definition of the same name gets nil, as it is not the
  // registered one.
  return &loaded->definition == definition ? loaded->plugin : nullptr;
}

// Strips entries from the head and stops at the first of another plug-in, so it relies on this
// plug-in having registered last. With B2, B1, A1 in the list, withdrawing B leaves A1, while
// withdrawing A removes nothing. The entries are unlinked, not freed.
void PluginControlsWithdraw(const PluginRecord* plugin) {
  while (gControlList && gControlList->plugin == plugin) {
    ControlMap().Remove(gControlList->definition.className);
    gControlList = gControlList->next;
  }
}

// Climbs from the instance's class through its supers, so an instance of a subclass finds the
// nearest registered control above it.
LoadedControl* PluginControlOfInstance(RuntimeObjectHeader* instance) {
  for (RuntimeClass* cls = instance ? instance->classPtr : nullptr; cls; cls = cls->super) {
    LoadedControl* loaded = nullptr;
    if (ControlMap().Lookup(cls->name, &loaded)) return loaded;
  }
  return nullptr;
}

}  // namespace kq
