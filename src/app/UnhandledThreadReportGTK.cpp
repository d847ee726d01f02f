#include "app/UnhandledThreadReport.h"

#include <glib.h>

#include <memory>

#include "app/Startup.h"
#include "kernel/application/ApplicationState.h"
#include "kernel/exceptions/ExceptionFrameBridge.h"

namespace kq {
namespace {

struct ThreadReport {
  std::string message;
  std::string explanation;
};

// The dialog's own loop may run compiled handlers that raise beyond GLib's frames.
gboolean ShowOnMainThread(gpointer data) {
  const std::unique_ptr<ThreadReport> report(static_cast<ThreadReport*>(data));
  ShowUnhandledExceptionReport(report->message, report->explanation, false);
  return G_SOURCE_REMOVE;
}

}  // namespace

void ReportUnhandledThreadException(const std::string& message, const std::string& explanation) {
  if (RuntimeApplicationObject() && !RuntimeIsQuitting()) {
    // Ahead of other work on the next pass, as the main thread's own report would be.
    g_idle_add_full(G_PRIORITY_HIGH, BridgedCallback<&ShowOnMainThread>, new ThreadReport{message, explanation}, nullptr);
    return;
  }
  ShowUnhandledExceptionReport(message, explanation, true);
}

}  // namespace kq
