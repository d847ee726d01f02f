// Lets the print dialogs open over the application's windows; called once at
// start-up, before the PrinterSetup class is built.
#pragma once

namespace kq {

void InstallWindowsIntoPrintDialogs();

}  // namespace kq
