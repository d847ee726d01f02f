/*
 * Describes the _Keyboard class to the run-time as constant tables and builds its definition from
 * them. Each property row pairs a name and a key mask with one of two shared getters, so one more
 * modifier needs a row and no new function. The method rows share one parameter list in the same
 * way. KeyboardDefinition runs the builder on its first call and hands out the same definition
 * from then on.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "ui/Keyboard.h"
#include "ui/Pane.h"

namespace kq {
namespace {

constexpr uint32_t kMember = 0x4;
// Includes the kMember bit: 0x8004 is 0x8000 plus 0x4.
constexpr uint32_t kPlatformAlias = 0x8004;  // named after another platform's key

using ModifierGetter = bool (*)(RuntimeObjectHeader*, int32_t);

// A read-only Boolean whose getter is handed the mask.
ClassPropertyEntry MaskProperty(uint32_t flags, const char* name, ModifierGetter getter, const char* getterName,
                                int32_t mask) {
  // The cast only changes the type to fit the entry; the getter takes the mask as its signed
  // second argument.
  return {flags, name, &kBooleanType, CodeAddress(getter), getterName, nullptr, nullptr, static_cast<uint32_t>(mask),
          0};
}

ClassPropertyEntry Modifier(uint32_t flags, const char* name, int32_t mask) {
  return MaskProperty(flags, name, &modifierKeyGetter, "modifierKeyGetter", mask);
}

ClassPropertyEntry AsyncModifier(uint32_t flags, const char* name, int32_t mask) {
  return MaskProperty(flags, name, &asyncModifierKeyGetter, "asyncModifierKeyGetter", mask);
}

// Each alias row repeats the getter and mask of the row below it: CommandKey and OSKey both ask
// modifierKeyGetter about kModifierCommand. Change such a pair together, or the two names will
// disagree.
const ClassPropertyEntry kKeyboardProperties[] = {
    Modifier(kMember, "ShiftKey", kModifierShift),
    Modifier(kPlatformAlias, "CommandKey", kModifierCommand),
    Modifier(kMember, "OSKey", kModifierCommand),
    Modifier(kMember, "ControlKey", kModifierControl),
    Modifier(kPlatformAlias, "OptionKey", kModifierAlt),
    Modifier(kMember, "AltKey", kModifierAlt),
    AsyncModifier(kMember, "AsyncShiftKey", kModifierShift),
    AsyncModifier(kPlatformAlias, "AsyncCommandKey", kModifierCommand),
    AsyncModifier(kMember, "AsyncOSKey", kModifierCommand),
    AsyncModifier(kMember, "AsyncControlKey", kModifierControl),
    AsyncModifier(kPlatformAlias, "AsyncOptionKey", kModifierAlt),
    AsyncModifier(kMember, "AsyncAltKey", kModifierAlt),
    Modifier(kMember, "MenuShortcutKey", kMenuShortcutMask),
    Modifier(kMember, "AlternateMenuShortcutKey", kAlternateMenuShortcutMask),
    AsyncModifier(kMember, "AsyncMenuShortcutKey", kMenuShortcutMask),
    AsyncModifier(kMember, "AsyncAlternateMenuShortcutKey", kAlternateMenuShortcutMask),
};

const ClassParameterEntry kKeyCodeParameter[] = {{"KeyCode", &kIntegerType, 0, 0, 0, 0, {}}};

ClassMethodEntry KeyCodeMethod(const char* name, const void* returnType, void* function, const char* exportName) {
  // The 1 is the length of kKeyCodeParameter and must change with it.
  return {name, returnType, kKeyCodeParameter, 1, {function, exportName, {}}, {}, 0, 0, 0};
}

const ClassMethodEntry kKeyboardMethods[] = {
    KeyCodeMethod("AsyncKeyDown", &kBooleanType, CodeAddress(&keyboardAsyncKeyDown), "keyboardAsyncKeyDown"),
    KeyCodeMethod("KeyName", &kStringType, CodeAddress(&keyboardKeyName), "keyboardKeyName"),
};

ObjectDefinition* BuildKeyboardClass() {
  // Instances are a bare object header: the class has no storage of its own, as its getters work
  // from the mask alone.
  ObjectDefinition* definition = NewBuiltDefinition("_Keyboard", nullptr, sizeof(RuntimeObjectHeader));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kKeyboardProperties, CountOf(kKeyboardProperties)));
  ClassDefMethodsFromTable(definition, kKeyboardMethods, CountOf(kKeyboardMethods));
  return definition;
}

}  // namespace

ObjectDefinition* KeyboardDefinition() {
  // A function-local static is initialized once, even when threads race to the first call.
  static ObjectDefinition* const definition = BuildKeyboardClass();
  return definition;
}

}  // namespace kq
