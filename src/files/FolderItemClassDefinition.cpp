/*
 * Describes the FolderItem class to the run-time through tables of properties, parameters and
 * methods, whose rows pair a name the application uses with the address and symbol name of the
 * function behind it. Class definitions exist only at run time, so entries that refer to one start
 * with a nullptr type. The first request for the class creates its definition, writes those types
 * into the tables and then hands the tables to the class builder; this order matters, because the
 * builder should see finished rows. Later requests get the same definition back.
 */
#include <cstring>
#include <initializer_list>

#include "files/FileStreams.h"
#include "files/FolderItem.h"
#include "files/FolderItemExports.h"
#include "files/Permissions.h"
#include "files/VirtualVolume.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "lang/Date.h"

namespace kq {
namespace {

// Types that name classes are filled in by the builder.
ClassPropertyEntry gFolderItemProperties[] = {
    {0, "AbsolutePath", &kStringType, CodeAddress(&fileAbsolutePathGetter), "fileAbsolutePathGetter", nullptr, nullptr,
     0, 0},
    {0, "Count", &kIntegerType, CodeAddress(&fileCountGetter), "fileCountGetter", nullptr, nullptr, 0, 0},
    {0, "Name", &kStringType, CodeAddress(&fileNameGetter), "fileNameGetter", CodeAddress(&fileNameSetter),
     "fileNameSetter", 0, 0},
    {0, "DisplayName", &kStringType, CodeAddress(&FileDisplayNameGetter), "FileDisplayNameGetter", nullptr, nullptr, 0,
     0},
    {0, "Length", &kUInt64Type, CodeAddress(&fileSizeGetter), "fileSizeGetter", nullptr, nullptr, 0, 0},
    {0, "ResourceForkLength", &kIntegerType, CodeAddress(&fileRFSizeGetter), "fileRFSizeGetter", nullptr, nullptr, 0,
     0},
    {0, "ExtensionVisible", &kBooleanType, CodeAddress(&FileExtensionVisibleGetter), "FileExtensionVisibleGetter",
     CodeAddress(&FileExtensionVisibleSetter), "FileExtensionVisibleSetter", 0, 0},
    {0, "Locked", &kBooleanType, CodeAddress(&fileLockedGetter), "fileLockedGetter", CodeAddress(&fileLockedSetter),
     "fileLockedSetter", 0, 0},
    {0, "Exists", &kBooleanType, CodeAddress(&fileExistsGetter), "fileExistsGetter", nullptr, nullptr, 0, 0},
    {0, "Alias", &kBooleanType, CodeAddress(&fileAliasGetter), "fileAliasGetter", nullptr, nullptr, 0, 0},
    {0, "Visible", &kBooleanType, CodeAddress(&fileVisibleGetter), "fileVisibleGetter", CodeAddress(&fileVisibleSetter),
     "fileVisibleSetter", 0, 0},
    {0, "Directory", &kBooleanType, CodeAddress(&fileDirectoryGetter), "fileDirectoryGetter", nullptr, nullptr, 0, 0},
    {0, "Type", &kStringType, CodeAddress(&fileTypeGetter), "fileTypeGetter", nullptr, nullptr, 0, 0},
    {0, "Parent", nullptr, CodeAddress(&folderParentGetter), "folderParentGetter", nullptr, nullptr, 0, 0},
    {0, "CreationDate", nullptr, CodeAddress(&folderGetCreation), "folderGetCreation", CodeAddress(&folderSetCreation),
     "folderSetCreation", 0, 0},
    {0, "ModificationDate", nullptr, CodeAddress(&folderGetModified), "folderGetModified",
     CodeAddress(&folderSetModified), "folderSetModified", 0, 0},
    {0, "MacType", &kStringType, CodeAddress(&fileMacTypeGetter), "fileMacTypeGetter", CodeAddress(&fileMacTypeSetter),
     "fileMacTypeSetter", 0, 0},
    {0, "MacCreator", &kStringType, CodeAddress(&fileMacCreatorGetter), "fileMacCreatorGetter",
     CodeAddress(&fileMacCreatorSetter), "fileMacCreatorSetter", 0, 0},
    {0, "DesktopFolder", nullptr, CodeAddress(&folderFindFolder), "folderFindFolder", nullptr, nullptr, 1684370283, 0},
    {0, "TrashFolder", nullptr, CodeAddress(&folderFindFolder), "folderFindFolder", nullptr, nullptr, 1953657704, 0},
    {0, "SharedTrashFolder", nullptr, CodeAddress(&folderFindFolder), "folderFindFolder", nullptr, nullptr, 1701671028,
     0},
    {0, "TemporaryFolder", nullptr, CodeAddress(&folderFindFolder), "folderFindFolder", nullptr, nullptr, 1952804208,
     0},
    {0, "VirtualVolume", nullptr, CodeAddress(&folderVirtVolGetter), "folderVirtVolGetter", nullptr, nullptr, 0, 0},
    {0, "IsReadable", &kBooleanType, CodeAddress(&FolderItemIsCurrentlyReadable), "FolderItemIsCurrentlyReadable",
     nullptr, nullptr, 0, 0},
    {0, "IsWriteable", &kBooleanType, CodeAddress(&FolderItemIsCurrentlyWriteable), "FolderItemIsCurrentlyWriteable",
     nullptr, nullptr, 0, 0},
    {0, "LastErrorCode", &kIntegerType, CodeAddress(&FolderItemGetLastError), "FolderItemGetLastError",
     CodeAddress(&FolderItemSetLastError), "FolderItemSetLastError", 0, 0},
    {0, "MacVRefNum", &kIntegerType, CodeAddress(&fileVRefNumGetter), "fileVRefNumGetter", nullptr, nullptr, 0, 0},
    {0, "MacDirID", &kIntegerType, CodeAddress(&fileDirIDGetter), "fileDirIDGetter", nullptr, nullptr, 0, 0},
    {0, "ShellPath", &kStringType, CodeAddress(&FileShellPathGetter), "FileShellPathGetter", nullptr, nullptr, 0, 0},
    {0, "URLPath", &kStringType, CodeAddress(&FileURLGetter), "FileURLGetter", nullptr, nullptr, 0, 0},
    {0, "Group", &kStringType, CodeAddress(&FolderItemGroupGetter), "FolderItemGroupGetter",
     CodeAddress(&FolderItemGroupSetter), "FolderItemGroupSetter", 0, 0},
    {0, "Owner", &kStringType, CodeAddress(&FolderItemOwnerGetter), "FolderItemOwnerGetter",
     CodeAddress(&FolderItemOwnerSetter), "FolderItemOwnerSetter", 0, 0},
};

// For the path Constructor. The fourth value, 1, marks pathMode as optional, so the constructor
// can be called with the path alone.
ClassParameterEntry gPathParameters[] = {
    {"Path", &kStringType, 0, 0, 0, 0, {}},
    {"pathMode", &kIntegerType, 0, 1, 0, 0, {}},
};

// For the copying Constructor. The type stays nullptr until FillClassTypes sets the FolderItem
// definition; it is what tells this form from the one that takes a path string.
ClassParameterEntry gSourceParameters[] = {
    {"Source", nullptr, 0, 0, 0, 0, {}},
};

// One list serves Item, TrueItem and OpenResourceMovie, so a change here changes the signature of
// all three.
ClassParameterEntry gIndexParameters[] = {
    {"Index", &kIntegerType, 0, 0, 0, 0, {}},
};

// Child and TrueChild share this list and so keep the same signature.
ClassParameterEntry gNameParameters[] = {
    {"Name", &kStringType, 0, 0, 0, 0, {}},
};

// ReadWrite is optional, so OpenAsBinaryFile may be called without arguments.
ClassParameterEntry gReadWriteParameters[] = {
    {"ReadWrite", &kBooleanType, 0, 1, 0, 0, {}},
};

// Shared by CreateBinaryFile and CreateResourceFork; both need the argument, as it is not marked
// optional.
ClassParameterEntry gTypeParameters[] = {
    {"Type", &kStringType, 0, 0, 0, 0, {}},
};

// An EditField; text fields are a subsystem of their own.
ClassParameterEntry gFieldParameters[] = {
    {"Field", nullptr, 0, 0, 0, 0, {}},
};

// A Picture; pictures belong to the graphics subsystem above.
ClassParameterEntry gImageParameters[] = {
    {"Image", nullptr, 0, 0, 0, 0, {}},
};

// SaveAsPicture has a list of its own for the optional Format; SaveAsJPEG uses the one-entry list
// above.
ClassParameterEntry gImageFormatParameters[] = {
    {"Image", nullptr, 0, 0, 0, 0, {}},
    {"Format", &kIntegerType, 0, 1, 0, 0, {}},
};

// For the Launch form without a parameter text. Activate may be left out, so a bare Launch fits
// this form and not the other, which needs a string.
ClassParameterEntry gActivateParameters[] = {
    {"Activate", &kBooleanType, 0, 1, 0, 0, {}},
};

// For the second Launch form. Parameters is required, which tells this form from the one above
// even when Activate is left out.
ClassParameterEntry gLaunchParameters[] = {
    {"Parameters", &kStringType, 0, 0, 0, 0, {}},
    {"Activate", &kBooleanType, 0, 1, 0, 0, {}},
};

// Used by CopyFileTo and MoveFileTo; the type is nullptr until FillClassTypes sets the FolderItem
// definition.
ClassParameterEntry gDestinationParameters[] = {
    {"Destination", nullptr, 0, 0, 0, 0, {}},
};

// FillClassTypes sets the type of entry 0, RelativeTo, by its position, so that entry must stay
// first. Mode may be left out.
ClassParameterEntry gSaveInfoParameters[] = {
    {"RelativeTo", nullptr, 0, 0, 0, 0, {}},
    {"Mode", &kIntegerType, 0, 1, 0, 0, {}},
};

// The string argument of GetRelative, of the same type as the result of GetSaveInfo.
ClassParameterEntry gRelativeParameters[] = {
    {"SaveInfo", &kStringType, 0, 0, 0, 0, {}},
};

// The value in an assignment of an integer to Permissions. Its type is a built-in one, so the
// entry is complete as it stands.
ClassParameterEntry gPermissionsInteger[] = {
    {"perms", &kIntegerType, 0, 0, 0, 0, {}},
};

// The value in an assignment of an object to Permissions; its class is set by FillClassTypes.
ClassParameterEntry gPermissionsClass[] = {
    {"perms", nullptr, 0, 0, 0, 0, {}},
};

// A row holds the name, result type, parameter list with its count, and the function's address and
// symbol name. The counts are written by hand, so a list that grows needs its rows changed too:
// Launch has 1 with gActivateParameters and 2 with gLaunchParameters. Rows of the same name are
// overloads told apart by their parameters; Permissions has one row for reading and two marked
// kMethodAssigns for assignment. FillClassTypes finds rows by name to set class results, so
// renaming such a row means changing the name there as well.
ClassMethodEntry gFolderItemMethods[] = {
    {"Constructor", nullptr, nullptr, 0, {CodeAddress(&FolderItemPathCtorNoParams), "FolderItemPathCtorNoParams", {}},
     {}, 0, 0, 0},
    {"Constructor", nullptr, gPathParameters, 2, {CodeAddress(&FolderItemPathCtor), "FolderItemPathCtor", {}}, {}, 0, 0,
     0},
    {"Constructor", nullptr, gSourceParameters, 1, {CodeAddress(&FolderItemCopyCtor), "FolderItemCopyCtor", {}}, {}, 0,
     0, 0},
    {"Item", nullptr, gIndexParameters, 1, {CodeAddress(&FolderItemItem), "FolderItemItem", {}}, {}, 0, 0, 0},
    {"TrueItem", nullptr, gIndexParameters, 1, {CodeAddress(&FolderItemTrueItem), "FolderItemTrueItem", {}}, {}, 0, 0,
     0},
    {"Child", nullptr, gNameParameters, 1, {CodeAddress(&FolderChild), "FolderChild", {}}, {}, 0, 0, 0},
    {"TrueChild", nullptr, gNameParameters, 1, {CodeAddress(&FolderTrueChild), "FolderTrueChild", {}}, {}, 0, 0, 0},
    {"OpenAsTextFile", nullptr, nullptr, 0, {CodeAddress(&FolderItemOpenTextFile), "FolderItemOpenTextFile", {}}, {}, 0,
     0, 0},
    {"AppendToTextFile", nullptr, nullptr, 0, {CodeAddress(&FolderItemAppendTextFile), "FolderItemAppendTextFile", {}},
     {}, 0, 0, 0},
    {"CreateTextFile", nullptr, nullptr, 0, {CodeAddress(&FolderItemCreateTextFile), "FolderItemCreateTextFile", {}},
     {}, 0, 0, 0},
    {"CreateVirtualVolume", nullptr, nullptr, 0, {CodeAddress(&FolderItemCreateVirtualVolume),
     "FolderItemCreateVirtualVolume", {}}, {}, 0, 0, 0},
    {"OpenAsVirtualVolume", nullptr, nullptr, 0, {CodeAddress(&FolderItemOpenAsVirtualVolume),
     "FolderItemOpenAsVirtualVolume", {}}, {}, 0, 0, 0},
    {"OpenAsBinaryFile", nullptr, gReadWriteParameters, 1, {CodeAddress(&FolderItemOpenBinaryFile),
     "FolderItemOpenBinaryFile", {}}, {}, 0, 0, 0},
    {"CreateBinaryFile", nullptr, gTypeParameters, 1, {CodeAddress(&FolderItemCreateBinaryFile),
     "FolderItemCreateBinaryFile", {}}, {}, 0, 0, 0},
    {"OpenResourceFork", nullptr, nullptr, 0, {CodeAddress(&folderOpenResourceFork), "folderOpenResourceFork", {}}, {},
     0, 0, 0},
    {"CreateResourceFork", nullptr, gTypeParameters, 1, {CodeAddress(&folderCreateResourceFork),
     "folderCreateResourceFork", {}}, {}, 0, 0, 0},
    {"_OpenAsCursor", nullptr, nullptr, 0, {CodeAddress(&FolderItemOpenAsCursor), "FolderItemOpenAsCursor", {}}, {}, 0,
     0, 0},
    {"_OpenAsIcons", nullptr, nullptr, 0, {CodeAddress(&FolderItemOpenAsIcons), "FolderItemOpenAsIcons", {}}, {}, 0, 0,
     0},
    {"OpenAsPicture", nullptr, nullptr, 0, {CodeAddress(&FolderItemOpenImage), "FolderItemOpenImage", {}}, {}, 0, 0,
     0},
    {"OpenAsVectorPicture", nullptr, nullptr, 0, {CodeAddress(&FolderItemOpenVectorImage),
     "FolderItemOpenVectorImage", {}}, {}, 0, 0, 0},
    {"OpenAsSound", nullptr, nullptr, 0, {CodeAddress(&FolderItemOpenSound), "FolderItemOpenSound", {}}, {}, 0, 0, 0},
    {"OpenAsMovie", nullptr, nullptr, 0, {CodeAddress(&FolderItemOpenMovie), "FolderItemOpenMovie", {}}, {}, 0, 0, 0},
    {"OpenResourceMovie", nullptr, gIndexParameters, 1, {CodeAddress(&FolderItemOpenResourceMovie),
     "FolderItemOpenResourceMovie", {}}, {}, 0, 0, 0},
    {"OpenStyledEditField", &kBooleanType, gFieldParameters, 1, {CodeAddress(&FolderItemOpenStyledEditField),
     "FolderItemOpenStyledEditField", {}}, {}, 0, 0, 0},
    {"SaveStyledEditField", &kBooleanType, gFieldParameters, 1, {CodeAddress(&FolderItemSaveStyledEditField),
     "FolderItemSaveStyledEditField", {}}, {}, 0, 0, 0},
    {"SaveAsPicture", &kBooleanType, gImageFormatParameters, 2, {CodeAddress(&FolderItemSaveAsPicture),
     "FolderItemSaveAsPicture", {}}, {}, 0, 0, 0},
    {"SaveAsJPEG", &kBooleanType, gImageParameters, 1, {CodeAddress(&FolderItemSaveAsJPEG), "FolderItemSaveAsJPEG",
     {}}, {}, 0, 0, 0},
    {"Delete", nullptr, nullptr, 0, {CodeAddress(&FolderItemDelete), "FolderItemDelete", {}}, {}, 0, 0, 0},
    {"CreateAsFolder", nullptr, nullptr, 0, {CodeAddress(&FolderItemCreateAsFolder), "FolderItemCreateAsFolder", {}},
     {}, 0, 0, 0},
    {"Launch", nullptr, gActivateParameters, 1, {CodeAddress(&FolderItemLaunch), "FolderItemLaunch", {}}, {}, 0, 0, 0},
    {"Launch", nullptr, gLaunchParameters, 2, {CodeAddress(&FolderItemLaunchWithParameters),
     "FolderItemLaunchWithParameters", {}}, {}, 0, 0, 0},
    {"CopyFileTo", nullptr, gDestinationParameters, 1, {CodeAddress(&FolderItemCopyFileTo), "FolderItemCopyFileTo", {}},
     {}, 0, 0, 0},
    {"MoveFileTo", nullptr, gDestinationParameters, 1, {CodeAddress(&FolderItemMoveFileTo), "FolderItemMoveFileTo", {}},
     {}, 0, 0, 0},
    {"GetSaveInfo", &kStringType, gSaveInfoParameters, 2, {CodeAddress(&FolderItemGetSaveInfo), "FolderItemGetSaveInfo",
     {}}, {}, 0, 0, 0},
    {"GetRelative", nullptr, gRelativeParameters, 1, {CodeAddress(&FolderItemGetRelative), "FolderItemGetRelative", {}},
     {}, 0, 0, 0},
    {"_MakeFileExecutable", nullptr, nullptr, 0, {CodeAddress(&FolderItemImpMakeFileExecutable),
     "FolderItemImpMakeFileExecutable", {}}, {}, 0, 0, 0},
    {"Permissions", &kIntegerType, nullptr, 0, {CodeAddress(&FolderItemGetPermissions), "FolderItemGetPermissions", {}},
     {}, 0, 0, 0},
    {"Permissions", nullptr, gPermissionsInteger, 1, {CodeAddress(&FolderItemSetPermissionsInteger),
     "FolderItemSetPermissionsInteger", {}}, {}, kMethodAssigns, 0, 0},
    {"Permissions", nullptr, gPermissionsClass, 1, {CodeAddress(&FolderItemSetPermissionsClass),
     "FolderItemSetPermissionsClass", {}}, {}, kMethodAssigns, 0, 0},
};

// Sets the result type on each row whose name is in the list, overloads included. A name with
// overloads of different results must therefore not be passed: "Permissions" would also give a
// result to its two assigning rows. A name that matches no row is passed over silently, and the
// row it was meant for keeps its nullptr type.
void SetMethodResults(std::initializer_list<const char*> names, const void* type) {
  for (ClassMethodEntry& method : gFolderItemMethods) {
    for (const char* name : names) {
      // Compares the text, because equal string literals need not share one address.
      if (std::strcmp(method.name, name) == 0) method.returnType = type;
    }
  }
}

// Parameters and results of class types learn their definitions here, once
// those are built.
void FillClassTypes(ObjectDefinition* folderItem) {
  // These properties give FolderItems, so they take the definition still being built. It comes in
  // as an argument because calling FolderItemClassDefinition from here would re-enter the
  // initialiser of its static variable, which is undefined behaviour.
  for (const char* name : {"Parent", "DesktopFolder", "TrashFolder", "SharedTrashFolder", "TemporaryFolder"}) {
    SetPropertyType(gFolderItemProperties, name, folderItem);
  }
  for (const char* name : {"CreationDate", "ModificationDate"}) {
    // One entry holds both the getter and the setter of a date, so this type covers reading as
    // well as assigning.
    SetPropertyType(gFolderItemProperties, name, DateClassDefinition());
  }
  // Entries are picked by position, not by name: a parameter inserted before one of these would
  // receive the class type in its place.
  for (ClassParameterEntry* parameter : {&gSourceParameters[0], &gDestinationParameters[0], &gSaveInfoParameters[0]}) {
    parameter->type = folderItem;
  }
  // The two assigning Permissions rows have the same name and flags, so this type is what
  // separates the object form from the integer form.
  gPermissionsClass[0].type = PermissionsClassDefinition();
  // Each of these names has a single row, so setting results by name touches no other overload.
  SetMethodResults({"Item", "TrueItem", "Child", "TrueChild", "GetRelative"}, folderItem);
  // Opening for reading gives an input stream; the append and create calls in the next line give
  // an output stream.
  SetMethodResults({"OpenAsTextFile"}, TextInputStreamClassDefinition());
  SetMethodResults({"AppendToTextFile", "CreateTextFile"}, TextOutputStreamClassDefinition());
  // Opening and creating share one class, since a BinaryStream is not split into a reading and a
  // writing kind as the text streams are.
  SetMethodResults({"OpenAsBinaryFile", "CreateBinaryFile"}, BinaryStreamClassDefinition());
}

// Must run once only, since it creates a new definition and writes to the shared tables at each
// call; the static variable in FolderItemClassDefinition sees to that.
ObjectDefinition* BuildFolderItemClass() {
  // The instance size is 28 bytes: 24 of header and a 4-byte imp pointer. A field added to
  // FolderItemObject is counted here through sizeof, but its static_assert must be changed with
  // it.
  ObjectDefinition* definition = NewBuiltDefinition("FolderItem", nullptr, sizeof(FolderItemObject));
  FillClassTypes(definition);
  // The finalizer deletes the implementation that an instance owns; without it each destroyed
  // FolderItem would leak its imp.
  definition->finalizer = FunctionRecordOf(CodeAddress(&FolderItemDestructor), "FolderItemDestructor");
  // CountOf takes the number of rows from the array itself, so a property added to the table needs
  // no change here. The same holds for the methods below.
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(gFolderItemProperties, CountOf(gFolderItemProperties)));
  ClassDefMethodsFromTable(definition, gFolderItemMethods, CountOf(gFolderItemMethods));
  return definition;
}

}  // namespace

// Builds the class at the first call and gives the same pointer from then on, so definitions can
// be compared by address. The language makes the initialisation of a local static happen once even
// when several threads call at the same time; the others wait until the build is done.
ObjectDefinition* FolderItemClassDefinition() {
  static ObjectDefinition* const definition = BuildFolderItemClass();
  return definition;
}

}  // namespace kq
