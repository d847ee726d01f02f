#include <strings.h>

#include <cstring>
#include <string>

#include "debugger/DebuggerCommands.h"
#include "debugger/DebuggerMemoryGuardPosix.h"
#include "debugger/DebuggerState.h"
#include "debugger/DebuggerValueText.h"
#include "debugger/DebuggerVariableText.h"
#include "debugger/DebuggerWireFields.h"
#include "kernel/exceptions/ExceptionCatchingCall.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {
namespace {

struct PropertyRequest {
  RuntimeObjectHeader* object;
  void* getter;
  uint32_t parameter;
};

template <typename R>
R CallGetter(const PropertyRequest& p) {
  return reinterpret_cast<R (*)(RuntimeObjectHeader*, uint32_t)>(p.getter)(p.object, p.parameter);
}

// The front end writes a property as "."-separated fields, perhaps followed by
// "%" and more: the property's name is the second-to-last field.
std::string LookupName(const std::string& name) {
  const std::string beforeMarker = name.substr(0, name.find('%'));
  const std::string::size_type last = beforeMarker.rfind('.');
  if (last == std::string::npos) return "";
  const std::string::size_type previous = last == 0 ? std::string::npos : beforeMarker.rfind('.', last - 1);
  const std::string::size_type start = previous == std::string::npos ? 0 : previous + 1;
  return beforeMarker.substr(start, last - start);
}

// Only the object's own class is searched, not its super classes.
void* ClassPropertyGetter(RuntimeObjectHeader* object, const std::string& name) {
  if (name.empty()) return nullptr;
  const auto& properties = object->classPtr->properties;
  for (uint32_t i = 0; i < properties.count; ++i) {
    const RuntimePropertyEntry& entry = properties.items[i];
    const char* entryName = StringCStringConst(&entry.name);
    if (StringLength(entry.name) == name.size() && strncasecmp(entryName, name.c_str(), name.size()) == 0) {
      return entry.getter;
    }
  }
  return nullptr;
}

void* FindGetter(RuntimeObjectHeader* object, const std::string& name) {
  TULOstring exportName = StringFromBytes(name.data(), static_cast<uint32_t>(name.size()), kEncodingASCII);
  RelocEntry* entry = name.find('\0') == std::string::npos ? RelocEntryLookup(exportName) : nullptr;
  StringRelease(exportName);
  if (entry) return entry->code;
  return object ? ClassPropertyGetter(object, LookupName(name)) : nullptr;
}

// The object must be nil or alive: its class and getter are used.
bool ParsePropertyRequest(const DebuggerRequest& request, size_t firstField, uintptr_t object,
                          PropertyRequest* parsed) {
  if (object != 0 && !DebuggerIsLiveObject(object)) return false;
  parsed->object = reinterpret_cast<RuntimeObjectHeader*>(object);
  parsed->parameter = static_cast<uint32_t>(request.Number(firstField + 1));
  parsed->getter = FindGetter(parsed->object, request.Field(firstField));
  return parsed->getter != nullptr;
}

template <typename R>
std::string BitsText(R value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  return DebuggerHexField(bits, sizeof value);
}

std::string EncodedAndReleased(TULOstring s) {
  std::string text = DebuggerEncodedString(s);
  StringRelease(s);
  return text;
}

template <bool (*Read)(uintptr_t, TULOstring*)>
bool PointedText(const PropertyRequest& p, std::string* value) {
  TULOstring text = nullptr;
  if (!Read(CallGetter<uintptr_t>(p), &text)) return false;
  *value = EncodedAndReleased(text);
  return true;
}

// A new object that only the getter holds stays alive, under the identifier
// just sent, until the program resumes.
bool ObjectValue(const PropertyRequest& p, std::string* value) {
  RuntimeObjectHeader* object = CallGetter<RuntimeObjectHeader*>(p);
  if (object && object->refCount < 2) {
    RuntimeLockObject(object);
    gDebugger.held.Append(object);
  }
  const bool ok = DebuggerObjectText(reinterpret_cast<uintptr_t>(object), value);
  RuntimeUnlockObject(object);
  return ok;
}

bool VariantValue(const PropertyRequest& p, std::string* value) {
  RuntimeObjectHeader* variant = CallGetter<RuntimeObjectHeader*>(p);
  const bool ok = DebuggerVariantText(reinterpret_cast<uintptr_t>(variant), value);
  RuntimeUnlockObject(variant);
  return ok;
}

struct PropertyKind {
  const char* tag;
  const char* answerTag;
  bool (*value)(const PropertyRequest&, std::string*);
};

const PropertyKind kKinds[] = {
    {"DPVB", "VALPVB", [](const PropertyRequest& p, std::string* v) { return *v = BitsText(CallGetter<uint8_t>(p)), true; }},
    {"DPVH", "VALPVH", [](const PropertyRequest& p, std::string* v) {
       return *v = BitsText(static_cast<uint16_t>(CallGetter<uint32_t>(p))), true;
     }},
    {"DPVI", "VALPVI", [](const PropertyRequest& p, std::string* v) { return *v = BitsText(CallGetter<uint32_t>(p)), true; }},
    {"DPVL", "VALPVL", [](const PropertyRequest& p, std::string* v) { return *v = BitsText(CallGetter<uint64_t>(p)), true; }},
    {"DPVF", "VALPVF", [](const PropertyRequest& p, std::string* v) { return *v = BitsText(CallGetter<float>(p)), true; }},
    {"DPVD", "VALPVD", [](const PropertyRequest& p, std::string* v) { return *v = BitsText(CallGetter<double>(p)), true; }},
    {"DPVS", "VALPVS", [](const PropertyRequest& p, std::string* v) {
       return *v = EncodedAndReleased(CallGetter<TULOstring>(p)), true;
     }},
    {"DPVCS", "VALPVS", PointedText<DebuggerReadCStringAt>},
    {"DPVWS", "VALPVS", PointedText<DebuggerReadWStringAt>},
    {"DPVPS", "VALPVS", PointedText<DebuggerReadPStringAt>},
    {"DPVCFS", "VALPVS", [](const PropertyRequest& p, std::string* v) {
       CallGetter<uintptr_t>(p);
       return *v = DebuggerEncodedString(nullptr), true;
     }},
    {"DPVO", "VALPVO", ObjectValue},
    {"DPVV", "VALPVV", VariantValue},
};

// A value worked out inside the interpreter's own protected region: an
// exception the application's code raises ends there, released, and is never
// dispatched to the program's handlers or its unhandled path. The call's
// neutral result is then no answer. A fault in the called code, which the
// front end may hand any argument, ends the call without an answer too.
template <typename Call>
bool ValueWithoutRaise(Call&& call, std::string* value) {
  struct Context {
    Call* call;
    std::string* value;
    bool ok;
    RuntimeObjectHeader* raised;
  } context{&call, value, false, nullptr};
  const bool finished = DebuggerGuardedCall(
      [](void* argument) {
        auto* c = static_cast<Context*>(argument);
        c->raised = CallCatchingExceptions(
            [](void* inner) {
              auto* c = static_cast<Context*>(inner);
              c->ok = (*c->call)(c->value);
            },
            c);
      },
      &context);
  if (!finished) return false;
  if (!context.raised) return context.ok;
  RuntimeUnlockObject(context.raised);
  return false;
}

}  // namespace

bool DebuggerPropertyValue(const DebuggerRequest& request) {
  PropertyRequest parsed;
  if (!ParsePropertyRequest(request, 2, request.Address(1), &parsed)) return false;
  for (const PropertyKind& kind : kKinds) {
    if (strcasecmp(request.tag.c_str(), kind.tag) != 0) continue;
    std::string value;
    if (ValueWithoutRaise([&](std::string* v) { return kind.value(parsed, v); }, &value)) {
      request.AnswerValue(kind.answerTag, value);
    }
    return false;
  }
  return false;
}

// Read as a property request with a nil object: the name, then the argument.
bool DebuggerCallExport(const DebuggerRequest& request) {
  PropertyRequest parsed;
  if (!ParsePropertyRequest(request, 1, 0, &parsed)) return false;
  std::string value;
  const bool answered = ValueWithoutRaise(
      [&](std::string* v) {
        *v = DebuggerHexField(reinterpret_cast<uint32_t (*)(uint32_t)>(parsed.getter)(parsed.parameter), 4);
        return true;
      },
      &value);
  if (answered) request.AnswerValue("VALMVI", value);
  return false;
}

}  // namespace kq
