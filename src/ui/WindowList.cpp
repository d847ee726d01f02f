#include "ui/WindowList.h"

namespace kq {

bool AnyWindowOpen() { return false; }

void ShowPendingWindows() {}

}  // namespace kq
