// Puts the stock mouse cursors and the window frames into the System module;
// called once at start-up, before its class is built.
#pragma once

namespace kq {

void InstallWindowsIntoSystemModule();

}  // namespace kq
