// Declarations of everything ui/exports.def names.
#pragma once

#include "ui/HostMemory.h"
#include "ui/Keyboard.h"
#include "ui/MenuDispatch.h"
#include "ui/MenuItemClass.h"
#include "ui/MouseCursor.h"
#include "ui/MouseCursorStock.h"
#include "ui/TrayItems.h"
#include "ui/ImplicitWindows.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowClass.h"
#include "ui/WindowClassContainer.h"
