#include "app/UnhandledThreadReport.h"

#include <glib.h>

#include <deque>

#include "app/Startup.h"
#include "kernel/application/ApplicationState.h"
#include "kernel/application/ShutdownTask.h"
#include "kernel/exceptions/ExceptionFrameBridge.h"

namespace kq {
namespace {

struct ThreadReport {
  std::string message;
  std::string explanation;
};

// Reports that wait for the main loop's next pass. Only the thread that holds
// the processor touches them, so they need no lock.
std::deque<ThreadReport> gWaiting;
uint32_t gShowSource = 0;

// The application may end before its loop passes again: what was not shown
// by then is printed as the process ends.
class UnshownThreadReports final : public runShutdownTask {
 public:
  ~UnshownThreadReports() override;
};
UnshownThreadReports* gUnshown = nullptr;

UnshownThreadReports::~UnshownThreadReports() {
  gUnshown = nullptr;
  if (gShowSource != 0) g_source_remove(gShowSource);
  gShowSource = 0;
  for (const ThreadReport& report : gWaiting) ShowUnhandledExceptionReport(report.message, report.explanation, true);
  gWaiting.clear();
}

// One at a time, each taken off the list before its dialog runs: the dialog's
// own loop may run this again for a report that came meanwhile, and may run
// compiled handlers that raise beyond GLib's frames.
gboolean ShowWaitingReports(gpointer) {
  gShowSource = 0;
  while (!gWaiting.empty()) {
    const ThreadReport report = gWaiting.front();
    gWaiting.pop_front();
    ShowUnhandledExceptionReport(report.message, report.explanation, false);
  }
  return G_SOURCE_REMOVE;
}

}  // namespace

void ReportUnhandledThreadException(const std::string& message, const std::string& explanation) {
  if (!RuntimeApplicationObject() || RuntimeIsQuitting()) {
    ShowUnhandledExceptionReport(message, explanation, true);
    return;
  }
  if (!gUnshown) gUnshown = new UnshownThreadReports;
  gWaiting.push_back({message, explanation});
  // Ahead of other work on the next pass, as the main thread's own report would be.
  if (gShowSource == 0) gShowSource = g_idle_add_full(G_PRIORITY_HIGH, BridgedCallback<&ShowWaitingReports>, nullptr, nullptr);
}

}  // namespace kq
