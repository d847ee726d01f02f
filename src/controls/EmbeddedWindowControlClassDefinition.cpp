/*
 * Builds the EmbeddedWindowControl class on top of Canvas and makes it known to the runtime and
 * the control framework. The definition joins the instance size, an initializer, a finalizer and a
 * table that ties event names to hook functions. It is made once, when first asked for, and shared
 * from then on.
 */
#include "controls/EmbeddedWindowControl.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/IntrinsicClassRegistry.h"

namespace kq {
namespace {

// Uses the function's own name as its text, so the address and the name in a row cannot drift
// apart.
#define KQ_HOOK(event, function)                       \
  {                                                    \
    event, { CodeAddress(&function), #function, {} } \
  }

const ClassHookEntry kEmbeddedWindowControlHooks[] = {
    KQ_HOOK("Open", ewcOpen),
    KQ_HOOK("Close", ewcClose),
    KQ_HOOK("MouseMove", ewcMouseMove),
    KQ_HOOK("MouseEnter", ewcMouseEnter),
    KQ_HOOK("MouseExit", ewcMouseExit),
    KQ_HOOK("DropObject", ewcDropObject),
    KQ_HOOK("MouseWheel", ewcMouseWheel),
    KQ_HOOK("Paint", ewcPaint),
    KQ_HOOK("MouseDown", ewcMouseDown),
    KQ_HOOK("MouseDrag", ewcMouseDrag),
    KQ_HOOK("MouseUp", ewcMouseUp),
    KQ_HOOK("KeyDown", ewcKeyDown),
    KQ_HOOK("GotFocus", ewcGotFocus),
    KQ_HOOK("LostFocus", ewcLostFocus),
    KQ_HOOK("EnableMenuItems", ewcEnableMenuItems),
};
// Stops the build when a row is added or lost without this count being changed too.
static_assert(sizeof(kEmbeddedWindowControlHooks) / sizeof(kEmbeddedWindowControlHooks[0]) == 15,
              "EmbeddedWindowControl hooks");

#undef KQ_HOOK

ObjectDefinition* BuildEmbeddedWindowControlClass() {
  // The size covers the canvas part and the template window field behind it, which the hooks reach
  // by casting the control.
  ObjectDefinition* definition = NewBuiltDefinition("EmbeddedWindowControl", CanvasClassDefinition(),
                                                    sizeof(EmbeddedWindowControlObject));
  definition->initializer =
      FunctionRecordOf(CodeAddress(&EmbeddedWindowControlInitializer), "EmbeddedWindowControlInitializer");
  definition->finalizer =
      FunctionRecordOf(CodeAddress(&EmbeddedWindowControlFinalizer), "EmbeddedWindowControlFinalizer");
  ClassDefHooksFromTable(definition, kEmbeddedWindowControlHooks, CountOf(kEmbeddedWindowControlHooks));
  return definition;
}

}  // namespace

ObjectDefinition* EmbeddedWindowControlClassDefinition() {
  static ObjectDefinition* const definition = BuildEmbeddedWindowControlClass();
  return definition;
}

void RegisterEmbeddedWindowControlClass() {
  RegisterIntrinsicClass("EmbeddedWindowControl", &EmbeddedWindowControlClassDefinition);
  // Both calls pass the accessor function and not a finished definition, so neither call here
  // builds the class itself.
  EmbeddedWindowControlInstall(&EmbeddedWindowControlClassDefinition);
}

}  // namespace kq
