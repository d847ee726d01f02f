/*
 * Looks up the GtkComboBox and entry completion calls by symbol name and fills a table of function
 * pointers for each family. A family is available only if every required name was found; otherwise
 * some of its pointers may be null.
 */
#include "controls/PopupMenuWidgetsGTK.h"

#include "ui/GTKHelpers.h"

namespace kq {
namespace {

template <typename Function>
void Find(Function* slot, const char* name, bool* allFound) {
  *slot = reinterpret_cast<Function>(GtkSymbolLookup(0, name));
  // Only ever clears the flag, so one missing name makes the family unavailable whatever is found
  // after it.
  if (!*slot) *allFound = false;
}

ComboBoxFunctions LookUpComboBox() {
  ComboBoxFunctions calls{};
  calls.available = true;
  Find(&calls.newText, "gtk_combo_box_new_text", &calls.available);
  Find(&calls.appendText, "gtk_combo_box_append_text", &calls.available);
  Find(&calls.insertText, "gtk_combo_box_insert_text", &calls.available);
  Find(&calls.removeText, "gtk_combo_box_remove_text", &calls.available);
  Find(&calls.getActive, "gtk_combo_box_get_active", &calls.available);
  Find(&calls.setActive, "gtk_combo_box_set_active", &calls.available);
  Find(&calls.entryNewWithModel, "gtk_combo_box_entry_new_with_model", &calls.available);
  // A separate flag that is then dropped: this function may be null while the family stays
  // available, so its caller tests the pointer itself.
  bool separatorFound = true;
  Find(&calls.setRowSeparatorFunc, "gtk_combo_box_set_row_separator_func", &separatorFound);
  return calls;
}

CompletionFunctions LookUpCompletion() {
  CompletionFunctions calls{};
  calls.available = true;
  Find(&calls.setCompletion, "gtk_entry_set_completion", &calls.available);
  Find(&calls.create, "gtk_entry_completion_new", &calls.available);
  Find(&calls.setModel, "gtk_entry_completion_set_model", &calls.available);
  Find(&calls.setInlineCompletion, "gtk_entry_completion_set_inline_completion", &calls.available);
  Find(&calls.setTextColumn, "gtk_entry_completion_set_text_column", &calls.available);
  return calls;
}

}  // namespace

const ComboBoxFunctions& ComboBoxCalls() { return GtkFunctionTable<&LookUpComboBox>(); }

const CompletionFunctions& CompletionCalls() { return GtkFunctionTable<&LookUpCompletion>(); }

}  // namespace kq
