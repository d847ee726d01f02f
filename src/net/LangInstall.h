// Puts the network interfaces, the Network class and the serial ports into
// the System module, and names TCPSocket as what standard input converts to;
// called once at start-up, before those classes are built.
#pragma once

namespace kq {

void InstallNetworkIntoLang();

}  // namespace kq
