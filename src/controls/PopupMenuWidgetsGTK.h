// The GTK calls of the pop-up pane that a GTK+ library may lack, looked up
// by name once: the GtkComboBox family (else the pane falls back to the
// older GtkCombo) and the entry completion of the editable combo box.
#pragma once

#include <gtk/gtk.h>

namespace kq {

struct ComboBoxFunctions {
  GtkWidget* (*newText)();
  void (*appendText)(GtkComboBox*, const gchar*);
  void (*insertText)(GtkComboBox*, gint, const gchar*);
  void (*removeText)(GtkComboBox*, gint);
  gint (*getActive)(GtkComboBox*);
  void (*setActive)(GtkComboBox*, gint);
  GtkWidget* (*entryNewWithModel)(GtkTreeModel*, gint);
  void (*setRowSeparatorFunc)(GtkComboBox*, GtkTreeViewRowSeparatorFunc, gpointer, GDestroyNotify);
  // All but the row-separator function were found.
  bool available;
};

struct CompletionFunctions {
  void (*setCompletion)(GtkEntry*, GtkEntryCompletion*);
  GtkEntryCompletion* (*create)();
  void (*setModel)(GtkEntryCompletion*, GtkTreeModel*);
  void (*setInlineCompletion)(GtkEntryCompletion*, gboolean);
  void (*setTextColumn)(GtkEntryCompletion*, gint);
  bool available;
};

const ComboBoxFunctions& ComboBoxCalls();
const CompletionFunctions& CompletionCalls();

}  // namespace kq
