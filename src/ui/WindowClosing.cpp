#include "ui/WindowClosing.h"

namespace kq {

void CloseAllWindows() {}

bool CloseEveryWindowForQuit() { return true; }

}  // namespace kq
