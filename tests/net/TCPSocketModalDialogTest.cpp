// A modal dialog runs a main loop of its own, in which neither the
// application's loop nor its polling of sockets runs: the socket's watch alone
// must bring DataAvailable while the dialog is up, as it would for a MsgBox.
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include "net/TCPSocketPosix.h"
#include "support/OwnedString.h"
#include "tests/net/SocketTestSupport.h"

namespace kq {
namespace {

using namespace test;

struct ModalRun {
  GtkWidget* dialog = nullptr;
  int peer = -1;
  bool cameWhileUp = false;
};

// The peer's bytes leave only once the dialog is shown.
void SendWhenShown(GtkWidget*, gpointer data) {
  const ModalRun* run = static_cast<ModalRun*>(data);
  WriteAll(run->peer, "ping");
}

gboolean GiveUp(gpointer dialog) {
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  return FALSE;
}

class TCPSocketModalDialogTest : public WatchedSocketTest {};

TEST_F(TCPSocketModalDialogTest, DataAvailableArrivesWhileAModalDialogRuns) {
  if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  LoopbackListener listener;
  RecordingDelegate delegate;
  TCPSocketPosix socket{nullptr, &delegate};
  OwnedString address(MakeString("127.0.0.1"));
  socket.Connect(address.s, listener.port);
  ModalRun run;
  run.peer = listener.Accept();
  ASSERT_GE(run.peer, 0);
  ASSERT_TRUE(ServeSocketsUntil([&] { return socket.mConnected != 0; }));

  run.dialog = gtk_dialog_new();
  g_signal_connect(run.dialog, "show", G_CALLBACK(SendWhenShown), &run);
  delegate.onData = [&run](TCPSocket*) {
    run.cameWhileUp = gtk_widget_get_visible(run.dialog) && gtk_window_get_modal(GTK_WINDOW(run.dialog));
    gtk_dialog_response(GTK_DIALOG(run.dialog), GTK_RESPONSE_OK);
  };
  const guint bound = g_timeout_add(kSocketWaitBoundMs, GiveUp, run.dialog);
  const gint response = gtk_dialog_run(GTK_DIALOG(run.dialog));
  if (response != GTK_RESPONSE_CANCEL) g_source_remove(bound);
  gtk_widget_destroy(run.dialog);
  close(run.peer);

  EXPECT_EQ(GTK_RESPONSE_OK, response);
  EXPECT_TRUE(run.cameWhileUp);
  EXPECT_EQ("ping", ReadAllOf(socket));
}

}  // namespace
}  // namespace kq
