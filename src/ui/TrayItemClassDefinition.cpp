/*
 * Describes the TrayItem class to the run-time: one Action event, the Icon and HelpTag properties
 * with their setters, and the initializer and finalizer. The definition is built on first use from
 * static tables and then shared by all callers.
 */
#include "graphics/Picture.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "ui/TrayItems.h"

namespace kq {
namespace {

ClassEventEntry gTrayItemEvents[] = {
    {4, "Action", "cause as Integer", "", nullptr, 0},
};

ClassPropertyEntry gTrayItemProperties[] = {
    {0, "Icon", nullptr, CodeAddress(&objGetter), "objGetter", CodeAddress(&TrayItemSetPicture), "TrayItemSetPicture",
     offsetof(TrayItemObject, icon), 0},
    {0, "HelpTag", &kStringType, CodeAddress(&stringGetter), "stringGetter", CodeAddress(&TrayItemSetHelpTag),
     "TrayItemSetHelpTag", offsetof(TrayItemObject, helpTag), 0},
};

ObjectDefinition* BuildTrayItemClass() {
  ObjectDefinition* definition = NewBuiltDefinition("TrayItem", nullptr, sizeof(TrayItemObject));
  definition->initializer = FunctionRecordOf(CodeAddress(&TrayItemInitializer), "TrayItemInitializer");
  definition->finalizer = FunctionRecordOf(CodeAddress(&TrayItemFinalizer), "TrayItemFinalizer");
  ClassDefEventsFromTable(definition, gTrayItemEvents, CountOf(gTrayItemEvents));
  // The table cannot name the Picture class statically, so its type is filled in here, before the
  // table is turned into properties.
  SetPropertyType(gTrayItemProperties, "Icon", PictureClassDefinition());
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gTrayItemProperties, CountOf(gTrayItemProperties)));
  return definition;
}

}  // namespace

ObjectDefinition* TrayItemClassDefinition() {
  static ObjectDefinition* const definition = BuildTrayItemClass();
  return definition;
}

const ObjectHook* TrayItemActionHook() {
  // Builds the class if need be, so that the event table has been processed before its token is
  // read.
  TrayItemClassDefinition();
  return gTrayItemEvents[0].token;
}

}  // namespace kq
