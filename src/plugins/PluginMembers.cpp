/*
 * Turns the tables in a plug-in's class record into the properties, methods, events, event
 * handlers and interfaces of an ObjectDefinition. Types and declarations arrive as text and are
 * parsed here; an entry that cannot be resolved is skipped and the rest go on. Properties and
 * events keep the order of their tables, while methods and handlers are put in front of their
 * lists. Event numbers continue those of the super classes, so the definition's super must be set,
 * and its events added, before the first event here.
 */
#include "plugins/PluginMembers.h"

#include <string>

#include "kernel/objects/ClassDefTables.h"
#include "kernel/strings/DeclarationText.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/strings/StringUtils.h"
#include "kernel/strings/TypeText.h"
#include "kernel/application/Utility.h"
#include "plugins/PluginClassRegistry.h"
#include "plugins/PluginControlDrawing.h"
#include "plugins/PluginDeclaration.h"
#include "plugins/PluginMissingMethod.h"
#include "plugins/PluginTypes.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/plugin";

// The shared accessors of a field and the bytes they read and write.
struct FieldAccessors {
  void* getter;
  void* setter;
  uint32_t size;
};

template <typename Getter, typename Setter>
FieldAccessors AccessorsOf(Getter getter, Setter setter, uint32_t size) {
  return {reinterpret_cast<void*>(getter), reinterpret_cast<void*>(setter), size};
}

// Reads any type record through IntrinsicTypeRecord, which relies on the kind lying at the same
// place in all of them. The kind is tested first because the name is only meaningful for an
// intrinsic type.
bool IsIntrinsicNamed(const void* type, const char* name) {
  return static_cast<const IntrinsicTypeRecord*>(type)->kind == kTypeIntrinsic &&
         CStringCompareNoCase(static_cast<const IntrinsicTypeRecord*>(type)->name, name) == 0;
}

// Integer and Color are 32-bit fields; a class type is an object field.
FieldAccessors DefaultAccessors(const void* type) {
  if (IsIntrinsicNamed(type, "String")) return AccessorsOf(stringGetter, stringSetter, sizeof(TULOstring));
  if (IsIntrinsicNamed(type, "Boolean")) return AccessorsOf(boolGetter, boolSetter, sizeof(uint8_t));
  if (IsIntrinsicNamed(type, "Single")) return AccessorsOf(singleGetter, singleSetter, sizeof(float));
  if (IsIntrinsicNamed(type, "Double")) return AccessorsOf(doubleGetter, doubleSetter, sizeof(double));
  if (static_cast<const IntrinsicTypeRecord*>(type)->kind == kTypeClass) {
    return AccessorsOf(objGetter, objSetter, sizeof(RuntimeObjectHeader*));
  }
  // Whatever matched nothing above is treated as a 32-bit field, so a new type of another width
  // needs its own line before this one.
  return AccessorsOf(intGetter, intSetter, sizeof(int32_t));
}

// A control's property flagged to redraw gets a setter that also refreshes
// the control's pane; Single and Double have none.
FieldAccessors ControlDefaultAccessors(const void* type) {
  if (IsIntrinsicNamed(type, "String")) {
    return AccessorsOf(stringGetter, stringInvalidateSetter, sizeof(TULOstring));
  }
  if (IsIntrinsicNamed(type, "Boolean")) return AccessorsOf(boolGetter, boolInvalidateSetter, sizeof(uint8_t));
  if (IsIntrinsicNamed(type, "Single") || IsIntrinsicNamed(type, "Double")) return DefaultAccessors(type);
  if (static_cast<const IntrinsicTypeRecord*>(type)->kind == kTypeClass) {
    return AccessorsOf(objGetter, objInvalidateSetter, sizeof(RuntimeObjectHeader*));
  }
  return AccessorsOf(intGetter, intInvalidateSetter, sizeof(int32_t));
}

// kPluginNone in an accessor's place asks for the shared one; other values are taken as the
// plug-in's own function.
bool IsDefault(const void* accessor) { return reinterpret_cast<uintptr_t>(accessor) == kPluginNone; }

// False when a default accessor would reach past the plug-in's data.
bool PropertyEntryOf(const PluginPropertyDefinition& entry, const void* type, uint32_t dataStart, uint32_t dataSize,
                     bool isControl, ClassPropertyEntry* out) {
  const bool redraws = isControl && (entry.flags & kPluginPropertyRedraws);
  const FieldAccessors defaults = redraws ? ControlDefaultAccessors(type) : DefaultAccessors(type);
  // One shared accessor is enough to make the parameter an offset into the plug-in's data.
  const bool usesField = IsDefault(entry.getter) || IsDefault(entry.setter);
  // The sum is 64-bit so that a huge offset cannot wrap past the check. With 8 bytes of data, an
  // Integer at offset 4 ends at 8 and fits; a Double there would end at 12 and is refused.
  if (usesField && uint64_t{entry.parameter} + defaults.size > dataSize) return false;
  ClassPropertyEntry& property = *out;
  property = ClassPropertyEntry{};
  // Only the marked flag is carried over; the redraw flag has done its work in the choice of
  // setter.
  property.flags = kPluginPropertyRead | (entry.flags & kPluginPropertyMarked);
  property.name = entry.name;
  property.type = type;
  property.getter = IsDefault(entry.getter) ? defaults.getter : entry.getter;
  property.setter = IsDefault(entry.setter) ? defaults.setter : entry.setter;
  property.parameter = entry.parameter;
  // Moves the offset from the plug-in's data to the whole object: with dataStart 24, offset 4
  // becomes 28. Getter and setter share one parameter, so a plug-in's own accessor paired with a
  // shared one gets the moved value too. With two accessors of its own, the parameter stays as the
  // plug-in gave it.
  if (usesField) property.parameter += dataStart;
  return true;
}

// Walks the links and not the items, so an empty list needs no case of its own.
void AppendItem(InstanceVariable** list, InstanceVariable* item) {
  while (*list) list = &(*list)->next;
  *list = item;
}

TULOstring StringOf(const std::string& text) {
  return StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), kEncodingASCII);
}

// Starts at the super class, so the definition's own events are not counted.
int32_t InheritedEventCount(const ObjectDefinition* definition) {
  int32_t count = 0;
  for (const ObjectDefinition* super = definition->super; super; super = super->super) {
    for (const ObjectHook* hook = super->hooks; hook; hook = hook->next) ++count;
  }
  return count;
}

// Only reports: the event is still added afterwards, and each earlier event of the same name,
// compared without regard to case, gives its own report.
void ReportDuplicateEvents(const ObjectDefinition* definition, TULOstring name) {
  for (const ObjectHook* hook = definition->hooks; hook; hook = hook->next) {
    if (StringCompareNoCase(hook->name, name) != 0) continue;
    const std::string message =
        std::string("Duplicate name found while trying to build class events.  Matched names are: ") +
        StringCStringConst(&name);
    ReportFailure(kSourcePath, 0, "tail->name != h->name", message.c_str());
  }
}

// The hook's number follows the last event of the definition, or the events
// of its super classes when it is the first.
void AppendHook(ObjectDefinition* definition, ObjectHook* hook) {
  ObjectHook** link = &definition->hooks;
  // With super classes holding 3 and 2 events, the first event here gets number 5 and the next 6.
  hook->eventNumber = InheritedEventCount(definition);
  while (*link) {
    hook->eventNumber = (*link)->eventNumber + 1;
    link = &(*link)->next;
  }
  *link = hook;
}

}  // namespace

void PluginAddProperties(ObjectDefinition* definition, PluginPropertyDefinition* entries, uint32_t count,
                         uint32_t dataStart, uint32_t dataSize, bool isControl) {
  for (uint32_t i = 0; entries && i < count; ++i) {
    PluginPropertyDefinition& entry = entries[i];
    // Written back into the plug-in's own record, even for an entry that is then skipped.
    entry.flags |= kPluginPropertyRead;
    const void* type = PluginPropertyType(entry.typeName);
    ClassPropertyEntry property;
    // The type must be tested before PropertyEntryOf, which reads through it.
    if (!entry.name || !type || !PropertyEntryOf(entry, type, dataStart, dataSize, isControl, &property)) continue;
    AppendItem(&definition->ivars, ClassDefPropertiesFromTable(&property, 1));
  }
}

// Puts the method in front of the definition's list. When the declaration does not parse, it
// returns false before anything is made and the definition is unchanged.
bool CustomControlMethodNew(ObjectDefinition* definition, const PluginMethodDefinition* entry) {
  ParsedDeclaration parsed;
  if (!PluginParseMethodDeclaration(entry->declaration, &parsed)) return false;
  auto* method = new ObjectMethod{};
  method->name = StringOf(parsed.name);
  method->entry.name = StringCStringConst(&method->name);
  method->entry.returnType = parsed.returnType;
  method->entry.parameterCount = parsed.parameterCount;
  method->entry.parameters = parsed.TakeParameters();
  method->entry.kind = parsed.Kind();
  // The key is the class name, a dot and the whole declaration, not just the method's name, so
  // overloads get different keys.
  const std::string key = std::string(StringCStringConst(&definition->className)) + "." + entry->declaration;
  // A nil function leaves the entry as it was zeroed above, without a stub.
  if (entry->function) method->entry.function.toc = PluginImplementationOrStub(entry->function, key, PluginCurrent());
  if (!IsDefault(entry->setter)) method->entry.secondFunction.toc = entry->setter;
  method->returnType = TypeRecordToText(parsed.returnType, nullptr);
  // Made from the method itself, so it comes after the name, parameters and return type are filled
  // in.
  method->declaration = DeclarationText(method);
  method->next = definition->methods;
  definition->methods = method;
  return true;
}

void PluginAddMethods(ObjectDefinition* definition, uint8_t* methods, uint32_t count, uint32_t version) {
  for (uint32_t i = 0; methods && i < count; ++i) {
    // The version goes along because the layout of a method record depends on it, so the table
    // cannot be indexed as a plain array. A declaration that does not parse drops that method
    // alone.
    CustomControlMethodNew(definition, PluginMethodAt(methods, version, i));
  }
}

// Adds one event; if its declaration does not parse, neither the definition nor the entry's hook
// field is touched.
void PluginBuildEventList(ObjectDefinition* definition, PluginEventDefinition* entry) {
  ParsedDeclaration parsed;
  if (!PluginParseMethodDeclaration(entry->declaration, &parsed)) return;
  auto* hook = new ObjectHook{};
  hook->name = StringOf(parsed.name);
  hook->parameterText = StringOf(parsed.parameterText);
  // Nil marks an event that returns nothing.
  hook->returnType = parsed.returnTypeText.empty() ? nullptr : StringOf(parsed.returnTypeText);
  hook->access = kAccessPrivateScope;
  hook->parameterCount = parsed.parameterCount;
  hook->parameters = parsed.TakeParameters();
  // Must come before the hook is appended, or the hook would match its own name.
  ReportDuplicateEvents(definition, hook->name);
  AppendHook(definition, hook);
  // Gives the plug-in's record the hook that stands for this event in the definition.
  entry->hook = hook;
}

void PluginAddEvents(ObjectDefinition* definition, PluginEventDefinition* entries, uint32_t count) {
  for (uint32_t i = 0; entries && i < count; ++i) PluginBuildEventList(definition, &entries[i]);
}

void PluginAddEventInstances(ObjectDefinition* definition, const PluginEventInstanceDefinition* entries,
                             uint32_t count) {
  for (uint32_t i = 0; entries && i < count; ++i) {
    // Each handler goes in front of the earlier ones, so the list ends up in the reverse of the
    // table's order.
    auto* handler = new ObjectHookInstance{definition->hookInstances, StringFromLiteral(entries[i].name), -1, {}};
    handler->handler.toc = entries[i].handler;
    definition->hookInstances = handler;
  }
}

// Takes the names as one text parted by commas, with spaces allowed around each. A name that finds
// no class, or one that is not an interface, is passed over without a report.
void PluginAddInterfaces(ObjectDefinition* definition, const char* names) {
  if (!names) return;
  TULOstring text = StringFromLiteral(names);
  SimpleVector<TULOstring> pieces;
  StringSplitByChar(text, ',', &pieces);
  for (uint32_t i = 0; i < pieces.Count(); ++i) {
    TULOstring name = StringTrim(pieces[i]);
    ObjectDefinition* interface = PluginClassAliasLookup(StringCStringConst(&name));
    if (interface && interface->isInterface) ObjectDefinitionAddInterface(definition, interface);
    // Both the trimmed name and the piece it came from are released here, so the definition found
    // must not depend on either.
    StringRelease(name);
    StringRelease(pieces[i]);
  }
  StringRelease(text);
}

}  // namespace kq
