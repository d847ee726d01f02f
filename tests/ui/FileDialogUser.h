// Plays the user of the file dialogs in the test process: a GLib time-out
// finds the dialog among the top-level windows, acts on it as a user would
// and answers it, one step after another.
#pragma once

#include <gtest/gtest.h>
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
  void OnFileDialog(Step step) { Queue({false, std::move(step)}); }
  // A step on the question the file dialog asks.
  void OnQuestion(Step step) { Queue({true, std::move(step)}); }
  bool Finished() const { return mSteps.empty(); }

  static GtkFileChooser* Chooser(GtkWidget* dialog) { return GTK_FILE_CHOOSER(dialog); }
  static bool Respond(GtkWidget* dialog, gint response) {
    gtk_dialog_response(GTK_DIALOG(dialog), response);
    return true;
  }
  // Selects the file in the list, as a click on its row does.
  static void Pick(GtkWidget* dialog, const std::string& path) {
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

  void Queue(Pending step) {
    if (mSteps.empty()) mStepStarted = g_get_monotonic_time();
    mSteps.push_back(std::move(step));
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
    if (g_get_monotonic_time() - user->mStepStarted > kPatience) return user->GiveUp(), TRUE;
    // The file dialog stays up under its question: it is not the one to act on then.
    if (!next.question && user->FrontDialog(true)) return TRUE;
    GtkWidget* dialog = user->FrontDialog(next.question);
    if (dialog && next.step(dialog)) user->StepDone();
    return TRUE;
  }

  void StepDone() {
    mSteps.pop_front();
    ++mStepsDone;
    mStepStarted = g_get_monotonic_time();
  }

  // A step that never comes true fails the test with what the dialog showed,
  // and every dialog is cancelled, so that the run ends instead of waiting
  // for the suite's time-out.
  void GiveUp() {
    const bool question = mSteps.front().question;
    GtkWidget* dialog = FrontDialog(question);
    std::string shown = "no dialog";
    if (dialog && !question && !GTK_IS_FILE_SELECTION(dialog)) {
      gchar* name = gtk_file_chooser_get_filename(Chooser(dialog));
      gchar* folder = gtk_file_chooser_get_current_folder(Chooser(dialog));
      shown = std::string("name [") + (name ? name : "none") + "] folder [" + (folder ? folder : "none") + "]";
      g_free(name);
      g_free(folder);
    } else if (dialog) {
      shown = "a dialog";
    }
    ADD_FAILURE() << "step " << mStepsDone + 1 << (question ? " (a question)" : "") << " never came true: " << shown;
    mSteps.clear();
    for (bool q : {true, false}) {
      if (GtkWidget* front = FrontDialog(q)) Respond(front, GTK_RESPONSE_CANCEL);
    }
  }

  // A step's time: a loaded two-core machine running the sanitizer build
  // under the emulator loads a folder ten times slower than an idle one.
  static constexpr gint64 kPatience = 180 * G_USEC_PER_SEC;

  guint mSource;
  std::deque<Pending> mSteps;
  int mStepsDone = 0;
  gint64 mStepStarted = g_get_monotonic_time();
};

}  // namespace kq::test
