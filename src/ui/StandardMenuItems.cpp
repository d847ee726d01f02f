/*
 * Builds three MenuItem subclasses, two of which hook the inherited Action event with a function
 * from this file. That function looks up the subclass's own Action event, offers it the command,
 * and then applies the default behaviour. The event entries are shared between building the class
 * and looking up the handler.
 */
#include "ui/StandardMenuItems.h"

#include "kernel/application/Application.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/ObjectEvents.h"
#include "ui/MenuItemClass.h"
#include "ui/MenuItemObject.h"

namespace kq {
namespace {

// Not const, because the class builder takes a mutable entry. OwnAction reads the token from this
// same entry later, so it has to outlive the building of the class.
ClassEventEntry gQuitEvents[] = {
    {0, "Action", "", "Boolean", nullptr, 0},
};

ClassEventEntry gPrefsEvents[] = {
    {0, "Action", "", "Boolean", nullptr, 0},
};

// A MenuItem subclass whose own Action event the hook offers first.
ObjectDefinition* BuildItemClass(const char* name, ClassEventEntry* event, const ClassHookEntry& hook) {
  ObjectDefinition* definition = NewBuiltDefinition(name, MenuItemClassDefinition(), sizeof(MenuItemObject));
  ClassDefEventsFromTable(definition, event, 1);
  ClassDefHooksFromTable(definition, &hook, 1);
  return definition;
}

// The handler of the subclass's own Action event, or nil. The event's hook is
// made with the subclass's definition, which compiled code may never have
// asked for.
MenuItemActionHandler OwnAction(RuntimeObjectHeader* item, ObjectDefinition* (*definition)(),
                                const ClassEventEntry& event) {
  // Called for its effect, not its result: the definition must exist before event.token is read on
  // the next line.
  definition();
  return reinterpret_cast<MenuItemActionHandler>(ObjectEventHandler(item, event.token));
}

}  // namespace

ObjectDefinition* AppleMenuItemClassDefinition() {
  // Without events or hooks of its own, this class differs from MenuItem in name alone.
  static ObjectDefinition* const definition =
      NewBuiltDefinition("AppleMenuItem", MenuItemClassDefinition(), sizeof(MenuItemObject));
  return definition;
}

ObjectDefinition* QuitMenuItemClassDefinition() {
  static ObjectDefinition* const definition = BuildItemClass(
      "QuitMenuItem", gQuitEvents, {"Action", FunctionRecordOf(CodeAddress(&QuitMenuAction), "QuitMenuAction")});
  return definition;
}

ObjectDefinition* PrefsMenuItemClassDefinition() {
  static ObjectDefinition* const definition = BuildItemClass(
      "PrefsMenuItem", gPrefsEvents, {"Action", FunctionRecordOf(CodeAddress(&PrefsMenuAction), "PrefsMenuAction")});
  return definition;
}

int32_t QuitMenuAction(RuntimeObjectHeader* item) {
  MenuItemActionHandler action = OwnAction(item, &QuitMenuItemClassDefinition, gQuitEvents[0]);
  // The Boolean is judged by its low byte, so the other bits of the returned integer don't count.
  // A handler that returns true prevents the quit; a missing handler or a false result lets it go
  // ahead.
  if (!(action && static_cast<uint8_t>(action(item)) != 0)) ApplicationQuit(nullptr, true);
  return 1;
}

int32_t PrefsMenuAction(RuntimeObjectHeader* item) {
  // The handler's answer is dropped, since there is no default action for it to prevent.
  if (MenuItemActionHandler action = OwnAction(item, &PrefsMenuItemClassDefinition, gPrefsEvents[0])) action(item);
  return 1;
}

}  // namespace kq
