// Puts the serial ports and sockets into the kernel's main loop; called once
// at start-up.
#pragma once

namespace kq {

void InstallCommunicationIntoKernel();

}  // namespace kq
