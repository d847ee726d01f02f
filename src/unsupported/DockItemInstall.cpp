/*
 * Gives the window classes the address of DockItemClassDefinition, in a constant table that
 * outlives the call.
 */
#include "unsupported/DockItemInstall.h"

#include "ui/WindowDockItemClass.h"
#include "unsupported/DockItem.h"

namespace kq {
namespace {

const WindowDockItemOperations kDockItemClass = {&DockItemClassDefinition};

}  // namespace

void InstallDockItemIntoWindows() { gWindowDockItem.Install(&kDockItemClass); }

}  // namespace kq
