/*
 * The global functions that ask for a file or folder in one call: each makes a dialog of its
 * class, sets its fields, runs it and lets it go.
 */
#include <cstddef>

#include "kernel/objects/FieldAccessors.h"
#include "ui/FolderItemDialog.h"
#include "ui/Pane.h"

namespace kq {
namespace {

// Offsets for stringSetter, the same setter the class's property table uses for these fields.
constexpr uint32_t kFilterField = offsetof(FolderItemDialogObject, filter);
constexpr uint32_t kSuggestedNameField = offsetof(FolderItemDialogObject, suggestedFileName);

// Runs a new dialog of the class with the keyboard focus taken from the
// windows, and gives its result to the caller.
template <typename Setup>
RuntimeObjectHeader* AskWith(ObjectDefinition* definition, Setup setup) {
  RuntimeClearFocus();
  RuntimeObjectHeader* dialog = ObjectDefinitionNewInstance(definition);
  if (!dialog) return nullptr;
  // Before ShowModal, which reads Filter at the start of the run.
  setup(dialog);
  RuntimeObjectHeader* result = FolderItemDialogShowModal(dialog);
  // The result outlives the dialog: the finalizer gives up only the Result field's reference, and
  // the caller has its own.
  RuntimeUnlockObject(dialog);
  return result;
}

}  // namespace

RuntimeObjectHeader* RuntimeGetOpenFolderItem(TULOstring filter) {
  return AskWith(OpenDialogClassDefinition(),
                 [filter](RuntimeObjectHeader* dialog) { stringSetter(dialog, kFilterField, filter); });
}

RuntimeObjectHeader* RuntimeGetSaveFolderItem(TULOstring filter, TULOstring defaultName) {
  return AskWith(SaveAsDialogClassDefinition(), [filter, defaultName](RuntimeObjectHeader* dialog) {
    stringSetter(dialog, kFilterField, filter);
    stringSetter(dialog, kSuggestedNameField, defaultName);
  });
}

RuntimeObjectHeader* RuntimeSelectFolder() {
  // Nothing to set: a folder dialog adds no filters and suggests no name.
  return AskWith(SelectFolderDialogClassDefinition(), [](RuntimeObjectHeader*) {});
}

}  // namespace kq
