// Hiding the front window's menu bar, for windows whose MenuBarVisible is
// false. While it is hidden a shutdown task waits to bring it back at exit.
#pragma once

namespace kq {

void MenuBarHide();
void MenuBarShow();

}  // namespace kq
