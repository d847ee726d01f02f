// The GtkFileChooser functions the file dialogs use, looked up by name once
// per process: a GTK+ without them gets the older GtkFileSelection, without
// an initial folder or filters.
#pragma once

#include <gtk/gtk.h>

namespace kq {

struct FileChooserFunctions {
  GtkWidget* (*dialogNew)(const gchar* title, GtkWindow* parent, GtkFileChooserAction action,
                          const gchar* firstButton, ...);
  void (*setCurrentName)(GtkFileChooser* chooser, const gchar* name);
  gchar* (*getFilename)(GtkFileChooser* chooser);
  gboolean (*setCurrentFolder)(GtkFileChooser* chooser, const gchar* folder);
  GtkFileFilter* (*filterNew)();
  void (*filterSetName)(GtkFileFilter* filter, const gchar* name);
  void (*filterAddPattern)(GtkFileFilter* filter, const gchar* pattern);
  void (*addFilter)(GtkFileChooser* chooser, GtkFileFilter* filter);
  GtkFileFilter* (*getFilter)(GtkFileChooser* chooser);
  const gchar* (*filterGetName)(GtkFileFilter* filter);

  // The chooser itself can be made and read.
  bool HasChooser() const { return dialogNew && setCurrentName && getFilename; }
  bool CanAddFilters() const { return filterNew && filterSetName && filterAddPattern && addFilter; }
  bool CanReadFilter() const { return getFilter && filterGetName; }
  bool CanRenameChoice() const { return getFilename && setCurrentName; }
};

const FileChooserFunctions& FileChooser();

}  // namespace kq
