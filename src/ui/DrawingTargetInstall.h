// Lets Graphics draw on panes, windows and off-screen drawables through its
// drawing-target operations; called once at start-up.
#pragma once

namespace kq {

void InstallPanesIntoDrawing();

}  // namespace kq
