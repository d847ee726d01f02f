// Detaching a pane that has parts of its own, which stay with it.
#pragma once

#include <functional>

#include "ui/Pane.h"

namespace kq {

// Detach's work: the children the pane does not keep go to its parent, and
// the pane keeps its place in its window's order.
void SubPaneDetachExcept(SubPane* pane, const std::function<bool(SubPane* child)>& keeps);

}  // namespace kq
