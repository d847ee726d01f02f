// The open serial ports, ticked from the main loop.
#pragma once

namespace kq {

// Ticks every open serial port, front first. The Serial class is not part of
// the run-time yet, so no port is ever open.
void SerialTickAll();

}  // namespace kq
