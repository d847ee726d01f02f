// The report of an exception that ended an application Thread, made on that
// thread. GTK runs on the main thread only: a desktop application's main loop
// shows the dialog on its next pass, and the thread ends without waiting for
// it. Any other application, and one that is quitting already, whose main
// loop may not pass again, gets the report on standard error at once.
#pragma once

#include <string>

namespace kq {

void ReportUnhandledThreadException(const std::string& message, const std::string& explanation);

}  // namespace kq
