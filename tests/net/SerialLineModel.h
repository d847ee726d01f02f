// Modem lines for pseudo-terminals, which have none: the serial tests link
// with ioctl wrapped, and the wrapper answers the modem-line and break
// requests for the terminals registered here from a model the test drives.
// Every other request, and every other descriptor, goes to the real ioctl.
// tcsetattr is wrapped too: a pseudo-terminal keeps eight data bits and no
// parity whatever it is asked, so the model keeps the settings asked for.
#pragma once

#include <termios.h>

#include <string>

namespace kq::test {

struct ModelledLines {
  int bits = 0;           // TIOCM_* levels
  int breakStarts = 0;    // TIOCSBRK requests
  int breakEnds = 0;      // TIOCCBRK requests
  int lineRequests = 0;   // TIOCMGET and TIOCMSET requests
  termios requested = {};  // the last settings asked for
};

// Models the terminal at the path (any descriptor open on it) until removed.
void ModelLinesOf(const std::string& path);
void StopModellingLines();

// The model of the registered terminal.
ModelledLines& ModelledLinesNow();

}  // namespace kq::test
