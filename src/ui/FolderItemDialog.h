// The application's file dialogs: FolderItemDialog and its three concrete
// kinds, which ask the user for a file to open, a name to save under or a
// folder, in a GtkFileChooserDialog with one filter per registered file type
// the dialog's Filter names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

enum FolderItemDialogKind : int32_t {
  kFolderItemDialogAbstract = -1,
  kFolderItemDialogOpen = 0,
  kFolderItemDialogSave = 1,
  kFolderItemDialogSelectFolder = 2,
};

// What the dialog keeps of a registered file type for one run: its own
// references, so that a type deregistered while the dialog is up stays readable.
struct FileDialogFilterType {
  TULOstring name;
  TULOstring extensions;
};
using FileDialogFilterTypes = std::vector<FileDialogFilterType>;

struct FolderItemDialogObject {
  RuntimeObjectHeader header;
  int32_t kind;  // a FolderItemDialogKind
  int32_t top;
  int32_t left;
  TULOstring title;
  TULOstring actionButtonCaption;
  TULOstring cancelButtonCaption;
  TULOstring suggestedFileName;
  TULOstring promptText;
  TULOstring filter;  // file-type names separated by ";"
  RuntimeObjectHeader* initialDirectory;  // a FolderItem, retained
  RuntimeObjectHeader* result;            // a FolderItem, retained
  FileDialogFilterTypes* filterTypes;     // owned; filled for one run
  const FileDialogFilterType* currentFilterType;  // in filterTypes, or nil
};
static_assert(offsetof(FolderItemDialogObject, kind) == 24 && offsetof(FolderItemDialogObject, top) == 28 &&
                  offsetof(FolderItemDialogObject, left) == 32 && offsetof(FolderItemDialogObject, title) == 36 &&
                  offsetof(FolderItemDialogObject, actionButtonCaption) == 40 &&
                  offsetof(FolderItemDialogObject, cancelButtonCaption) == 44 &&
                  offsetof(FolderItemDialogObject, suggestedFileName) == 48 &&
                  offsetof(FolderItemDialogObject, promptText) == 52 && offsetof(FolderItemDialogObject, filter) == 56 &&
                  offsetof(FolderItemDialogObject, initialDirectory) == 60 &&
                  offsetof(FolderItemDialogObject, result) == 64 &&
                  offsetof(FolderItemDialogObject, filterTypes) == 68 &&
                  offsetof(FolderItemDialogObject, currentFilterType) == 72 && sizeof(FolderItemDialogObject) == 76,
              "FolderItemDialog fields");

inline FolderItemDialogObject* AsFolderItemDialog(RuntimeObjectHeader* object) {
  return reinterpret_cast<FolderItemDialogObject*>(object);
}

ObjectDefinition* FolderItemDialogClassDefinition();
ObjectDefinition* OpenDialogClassDefinition();
ObjectDefinition* SaveAsDialogClassDefinition();
ObjectDefinition* SelectFolderDialogClassDefinition();
// All four, at start-up.
void RegisterFolderItemDialogClasses();

// Runs the dialog. The chosen path (in the file-name encoding, as the file
// system has it), or an empty text when the user chose nothing usable.
std::string RunFolderItemDialog(FolderItemDialogObject* dialog);

// Exported.
void FolderItemDialogInitializer(RuntimeObjectHeader* dialog);
void OpenDialogInitializer(RuntimeObjectHeader* dialog);
void SaveAsDialogInitializer(RuntimeObjectHeader* dialog);
void SelectFolderDialogInitializer(RuntimeObjectHeader* dialog);
void FolderItemDialogFinalizer(RuntimeObjectHeader* dialog);
// The chosen FolderItem (one reference for the caller, one kept as Result), or nil.
RuntimeObjectHeader* FolderItemDialogShowModal(RuntimeObjectHeader* dialog);
RuntimeObjectHeader* FolderItemDialogShowWithin(RuntimeObjectHeader* dialog, RuntimeObjectHeader* parent);

// Exported: the global functions that make a dialog, run it and give its
// result (one reference, the caller's).
RuntimeObjectHeader* RuntimeGetOpenFolderItem(TULOstring filter);
RuntimeObjectHeader* RuntimeGetSaveFolderItem(TULOstring filter, TULOstring defaultName);
RuntimeObjectHeader* RuntimeSelectFolder();

}  // namespace kq
