// Showing, hiding and closing the application's windows, as compiled code
// asks for it through the Window methods.
#pragma once

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Exported.
void RuntimeShowAsWindow(RuntimeObjectHeader* window);
void RuntimeShowWindow(RuntimeObjectHeader* window);
void RuntimeHideWindow(RuntimeObjectHeader* window);
void RuntimeCloseWindow(RuntimeObjectHeader* window);
// Returns once the window is hidden or closed, or the application quits.
void RuntimeShowModal(RuntimeObjectHeader* window);

}  // namespace kq
