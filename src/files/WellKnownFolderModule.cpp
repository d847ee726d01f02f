/*
 * Builds the SpecialFolder module, whose properties each answer one well-known folder. All the
 * properties share the getter GetSpecialFolder and differ only in name and in the code stored with
 * them; the GetFromCode method takes a code as a string instead. The tables start without the
 * FolderItem class, which is known only at run time, so the builder fills it in before it makes
 * the definition from them.
 */
#include "files/FolderItem.h"
#include "files/WellKnownFolders.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/IntrinsicClassRegistry.h"

namespace kq {
namespace {

// Shared by every property in the table below.
constexpr uint32_t kSpecialFolderFlags = 0x5;

// The code is the parameter the getter receives: reading Trash calls GetSpecialFolder with 1000.
// The codes do not follow the table's order throughout (1046 stands between 1033 and 1034) and
// 1028 has no property, so a code cannot be worked out from an entry's position.
#define KQ_SPECIAL_FOLDER(name, code) \
  { kSpecialFolderFlags, name, nullptr, CodeAddress(&GetSpecialFolder), "GetSpecialFolder", nullptr, nullptr, code, 0 }

// Read-only, each by its folder-type code.
ClassPropertyEntry gSpecialFolderProperties[] = {
    KQ_SPECIAL_FOLDER("Trash", 1000),
    KQ_SPECIAL_FOLDER("Temporary", 1001),
    KQ_SPECIAL_FOLDER("Fonts", 1002),
    KQ_SPECIAL_FOLDER("ApplicationData", 1003),
    KQ_SPECIAL_FOLDER("ShutdownItems", 1004),
    KQ_SPECIAL_FOLDER("StartupItems", 1005),
    KQ_SPECIAL_FOLDER("Preferences", 1006),
    KQ_SPECIAL_FOLDER("Extensions", 1007),
    KQ_SPECIAL_FOLDER("ControlPanels", 1008),
    KQ_SPECIAL_FOLDER("Desktop", 1009),
    KQ_SPECIAL_FOLDER("Documents", 1010),
    KQ_SPECIAL_FOLDER("AppleMenu", 1011),
    KQ_SPECIAL_FOLDER("System", 1012),
    KQ_SPECIAL_FOLDER("SharedApplicationData", 1013),
    KQ_SPECIAL_FOLDER("SharedDesktop", 1014),
    KQ_SPECIAL_FOLDER("Favorites", 1015),
    KQ_SPECIAL_FOLDER("SharedFavorites", 1016),
    KQ_SPECIAL_FOLDER("SharedDocuments", 1017),
    KQ_SPECIAL_FOLDER("Cookies", 1018),
    KQ_SPECIAL_FOLDER("History", 1019),
    KQ_SPECIAL_FOLDER("InternetCache", 1020),
    KQ_SPECIAL_FOLDER("Music", 1021),
    KQ_SPECIAL_FOLDER("Pictures", 1022),
    KQ_SPECIAL_FOLDER("Applications", 1023),
    KQ_SPECIAL_FOLDER("SharedApplications", 1024),
    KQ_SPECIAL_FOLDER("RecentItems", 1025),
    KQ_SPECIAL_FOLDER("SendTo", 1026),
    KQ_SPECIAL_FOLDER("Windows", 1027),
    KQ_SPECIAL_FOLDER("SharedStartupItems", 1029),
    KQ_SPECIAL_FOLDER("Templates", 1030),
    KQ_SPECIAL_FOLDER("SharedTemplates", 1031),
    KQ_SPECIAL_FOLDER("NetworkPlaces", 1032),
    KQ_SPECIAL_FOLDER("Printers", 1033),
    KQ_SPECIAL_FOLDER("SharedPreferences", 1046),
    KQ_SPECIAL_FOLDER("Etc", 1034),
    KQ_SPECIAL_FOLDER("Bin", 1035),
    KQ_SPECIAL_FOLDER("UserBin", 1036),
    KQ_SPECIAL_FOLDER("SBin", 1037),
    KQ_SPECIAL_FOLDER("UserSBin", 1038),
    KQ_SPECIAL_FOLDER("Var", 1039),
    KQ_SPECIAL_FOLDER("VarLog", 1040),
    KQ_SPECIAL_FOLDER("UserHome", 1041),
    KQ_SPECIAL_FOLDER("Home", 1042),
    KQ_SPECIAL_FOLDER("Mount", 1043),
    KQ_SPECIAL_FOLDER("Library", 1044),
    KQ_SPECIAL_FOLDER("UserLibrary", 1045),
    KQ_SPECIAL_FOLDER("CurrentWorkingDirectory", 1047),
};

#undef KQ_SPECIAL_FOLDER

// One entry, matching the parameter count of 1 given in the method below.
const ClassParameterEntry kFromCodeParameters[] = {
    {"code", &kStringType, 0, 0, 0, 0, {}},
};

// Not const, because the return type is written into it when the module is built.
ClassMethodEntry gSpecialFolderMethods[] = {
    {"GetFromCode",
     nullptr,
     kFromCodeParameters,
     1,
     {CodeAddress(&GetSpecialFolderFromCode), "GetSpecialFolderFromCode", {}},
     {},
     0,
     0,
     0},
};

ObjectDefinition* BuildSpecialFolderModule() {
  ObjectDefinition* folderItem = FolderItemClassDefinition();
  // Must come before the tables are turned into the definition, or the properties would carry no
  // type.
  for (ClassPropertyEntry& entry : gSpecialFolderProperties) entry.type = folderItem;
  // Found by position: GetFromCode has to stay the first entry, or another method would get the
  // type.
  gSpecialFolderMethods[0].returnType = folderItem;
  ObjectDefinition* definition = NewBuiltDefinition("SpecialFolder", nullptr, 0);
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(gSpecialFolderProperties, CountOf(gSpecialFolderProperties)));
  ClassDefMethodsFromTable(definition, gSpecialFolderMethods, CountOf(gSpecialFolderMethods));
  return definition;
}

}  // namespace

ObjectDefinition* SpecialFolderDefinition() {
  // The module is built once, on first use, so registering it and making instances work with the
  // same definition.
  static ObjectDefinition* const definition = BuildSpecialFolderModule();
  return definition;
}

void RegisterSpecialFolderModule() { RegisterIntrinsicModule(SpecialFolderDefinition()); }

RuntimeObjectHeader* systemGetSpecialFoldersClass() { return ObjectDefinitionNewInstance(SpecialFolderDefinition()); }

}  // namespace kq
