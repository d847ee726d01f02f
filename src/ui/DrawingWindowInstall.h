// Tells Graphics where a pane lies in its window and what erases there;
// called once at start-up.
#pragma once

namespace kq {

void InstallWindowsIntoDrawing();

}  // namespace kq
