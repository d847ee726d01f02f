// Plays the user of the file dialogs in the test process: a GLib time-out
// finds the dialog among the top-level windows, acts on it as a user would
// and answers it, one step after another.
#pragma once

#include <gtk/gtk.h>

#include <deque>
#include <functional>
#include <string>

namespace kq::test {

class FileDialogUser {
 public:
  // True when the step is done; false to try again at the next tick (GTK
  // loads folders and checks names in the background).
  using Step = std::function<bool(GtkWidget* dialog)>;

  FileDialogUser() { mSource = g_timeout_add(20, &Tick, this); }
  ~FileDialogUser() { g_source_remove(mSource); }
  FileDialogUser(const FileDialogUser&) = delete;
  FileDialogUser& operator=(const FileDialogUser&) = delete;

  // A step on the file dialog (a chooser, or the older file selection).
  void OnFileDialog(Step step) { mSteps.push_back({false, std::move(step)}); }
  // A step on the question the file dialog asks.
  void OnQuestion(Step step) { mSteps.push_back({true, std::move(step)}); }
  bool Finished() const { return mSteps.empty(); }

  static GtkFileChooser* Chooser(GtkWidget* dialog) { return GTK_FILE_CHOOSER(dialog); }
  static bool Respond(GtkWidget* dialog, gint response) {
    gtk_dialog_response(GTK_DIALOG(dialog), response);
    return true;
  }
  // Selects the file in the list as a click on its row does. A typed-location
  // entry left open by an earlier dialog (GTK keeps the mode in the user's
  // settings) is closed first, as Ctrl+L in it does: it would show the display name
  // ("(invalid encoding)" for a name that is no UTF-8) and GTK reads it back
  // as the chosen name.
  static void Pick(GtkWidget* dialog, const std::string& path) {
    if (GtkWidget* entry = Find(dialog, "GtkFileChooserEntry"); entry && GTK_WIDGET_VISIBLE(entry)) {
      gtk_widget_grab_focus(entry);
      g_signal_emit_by_name(Find(dialog, "GtkFileChooserDefault"), "location-toggle-popup");
    }
    gtk_file_chooser_select_filename(Chooser(dialog), path.c_str());
  }
  // The text of a message dialog.
  static std::string TextOf(GtkWidget* question) {
    gchar* text = nullptr;
    g_object_get(question, "text", &text, nullptr);
    std::string copy = text ? text : "";
    g_free(text);
    return copy;
  }

 private:
  struct Pending {
    bool question;
    Step step;
  };

  // The dialog's inner widget of that type, by name: GTK does not export them.
  static GtkWidget* Find(GtkWidget* widget, const char* typeName) {
    if (std::string(G_OBJECT_TYPE_NAME(widget)) == typeName) return widget;
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    GtkWidget* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* link = children; link && !found; link = link->next) found = Find(GTK_WIDGET(link->data), typeName);
    g_list_free(children);
    return found;
  }

  static bool IsFileDialog(GtkWidget* widget) {
    return GTK_IS_FILE_CHOOSER_DIALOG(widget) || GTK_IS_FILE_SELECTION(widget);
  }

  GtkWidget* FrontDialog(bool question) const {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* link = windows; link; link = link->next) {
      auto* widget = GTK_WIDGET(link->data);
      if (!GTK_WIDGET_VISIBLE(widget)) continue;
      if (question ? GTK_IS_MESSAGE_DIALOG(widget) : IsFileDialog(widget)) found = widget;
    }
    g_list_free(windows);
    return found;
  }

  static gboolean Tick(gpointer data) {
    auto* user = static_cast<FileDialogUser*>(data);
    if (user->mSteps.empty()) return TRUE;
    Pending& next = user->mSteps.front();
    // The file dialog stays up under its question: it is not the one to act on then.
    if (!next.question && user->FrontDialog(true)) return TRUE;
    GtkWidget* dialog = user->FrontDialog(next.question);
    if (dialog && next.step(dialog)) user->mSteps.pop_front();
    return TRUE;
  }

  guint mSource;
  std::deque<Pending> mSteps;
};

}  // namespace kq::test
