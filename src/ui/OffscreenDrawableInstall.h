// Lets graphics make off-screen drawables and print pages, which are panes;
// called once at start-up.
#pragma once

namespace kq {

void InstallPanesIntoOffscreenDrawing();

}  // namespace kq
