/*
 * Holds the life cycle of a file dialog object: initializers, finalizer and the modal run. A run
 * loads the filter types named by Filter, drops the previous Result, lets RunFolderItemDialog ask
 * the user, clears the types and wraps the chosen path in a FolderItem. The object owns its
 * strings, its two FolderItem references and the type list. The list object lasts as long as the
 * dialog, but its entries last for one run.
 */
#include "ui/FolderItemDialog.h"

#include "files/FileTypes.h"
#include "files/FolderItem.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "lang/UnsupportedFormatRaise.h"

namespace kq {
namespace {

void SetKind(RuntimeObjectHeader* dialog, FolderItemDialogKind kind) {
  if (dialog) AsFolderItemDialog(dialog)->kind = kind;
}

void ReleaseString(TULOstring* field) {
  StringRelease(*field);
  *field = nullptr;
}

void ReleaseObject(RuntimeObjectHeader** field) {
  RuntimeUnlockObject(*field);
  *field = nullptr;
}

// A new FolderItem for the chosen path, kept as Result; nil when there is none.
RuntimeObjectHeader* StoreResult(FolderItemDialogObject* dialog, const std::string& path) {
  // Result was released before the run, so after a cancelled dialog it stays nil.
  if (path.empty()) return nullptr;
  dialog->result = NewFolderItemForPath(path.c_str());
  // A second reference: this one belongs to the result field, and the one from
  // NewFolderItemForPath goes to the caller.
  RuntimeLockObject(dialog->result);
  return dialog->result;
}

// Fills the filter-type list from Filter, once per run.
void LoadFilterTypes(FolderItemDialogObject* dialog) {
  if (StringLength(dialog->filter) == 0 || !dialog->filterTypes->empty()) return;
  std::vector<const FileTypeRecord*> records;
  FileTypeListFromText(dialog->filter, &records);
  for (const FileTypeRecord* record : records) {
    // StringShare gives the entry its own references, which ClearFilterTypes releases. All entries
    // go in before the dialog runs, because growing the vector later would move the element
    // currentFilterType points to.
    dialog->filterTypes->push_back({StringShare(record->name), StringShare(record->extensions)});
  }
}

void ClearFilterTypes(FolderItemDialogObject* dialog) {
  // Reset before the entries go, so that it never points at a removed element.
  dialog->currentFilterType = nullptr;
  if (!dialog->filterTypes) return;
  for (FileDialogFilterType& type : *dialog->filterTypes) {
    StringRelease(type.name);
    StringRelease(type.extensions);
  }
  dialog->filterTypes->clear();
}

}  // namespace

void FolderItemDialogInitializer(RuntimeObjectHeader* dialog) {
  if (!dialog) return;
  FolderItemDialogObject* fields = AsFolderItemDialog(dialog);
  // The base class starts as abstract, which ShowModal refuses; a concrete initializer must
  // therefore run after this one, or its kind would be overwritten.
  fields->kind = kFolderItemDialogAbstract;
  fields->top = -1;
  fields->left = -1;
  fields->filterTypes = new FileDialogFilterTypes();
}

void OpenDialogInitializer(RuntimeObjectHeader* dialog) { SetKind(dialog, kFolderItemDialogOpen); }
void SaveAsDialogInitializer(RuntimeObjectHeader* dialog) { SetKind(dialog, kFolderItemDialogSave); }
void SelectFolderDialogInitializer(RuntimeObjectHeader* dialog) { SetKind(dialog, kFolderItemDialogSelectFolder); }

void FolderItemDialogFinalizer(RuntimeObjectHeader* dialog) {
  if (!dialog) return;
  FolderItemDialogObject* fields = AsFolderItemDialog(dialog);
  ReleaseObject(&fields->initialDirectory);
  ReleaseObject(&fields->result);
  for (TULOstring* text : {&fields->title, &fields->actionButtonCaption, &fields->cancelButtonCaption,
                           &fields->suggestedFileName, &fields->promptText, &fields->filter}) {
    ReleaseString(text);
  }
  // Clearing comes before the delete: the vector holds bare string pointers, and deleting it alone
  // would not release them.
  ClearFilterTypes(fields);
  delete fields->filterTypes;
  fields->filterTypes = nullptr;
}

RuntimeObjectHeader* FolderItemDialogShowModal(RuntimeObjectHeader* object) {
  if (!object) {
    RaiseNilObjectException();
    return nullptr;
  }
  FolderItemDialogObject* dialog = AsFolderItemDialog(object);
  if (dialog->kind == kFolderItemDialogAbstract) {
    RaiseUnsupportedFormatException(
        "It looks like you're trying to use the abstract FolderItemDialog class instead of a concrete class");
    return nullptr;
  }
  LoadFilterTypes(dialog);
  // Dropped before the user is asked, so a dialog shown twice does not keep the first choice when
  // the second run is cancelled.
  ReleaseObject(&dialog->result);
  // A kind outside 0 to 2, such as 3, shows nothing and gives nil.
  const bool knownKind = dialog->kind >= kFolderItemDialogOpen && dialog->kind <= kFolderItemDialogSelectFolder;
  const std::string path = knownKind ? RunFolderItemDialog(dialog) : std::string();
  // RunFolderItemDialog has destroyed its widget by now, so no filter signal can arrive for the
  // entries released here.
  ClearFilterTypes(dialog);
  return StoreResult(dialog, path);
}

// The dialog is not made transient for the window: it runs as ShowModal does.
RuntimeObjectHeader* FolderItemDialogShowWithin(RuntimeObjectHeader* dialog, RuntimeObjectHeader*) {
  return FolderItemDialogShowModal(dialog);
}

}  // namespace kq
