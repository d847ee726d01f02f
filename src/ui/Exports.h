// Declarations of everything ui/exports.def names.
#pragma once

#include "ui/ControlAccessors.h"
#include "ui/ControlClass.h"
#include "ui/HostMemory.h"
#include "ui/Keyboard.h"
#include "ui/MenuDispatch.h"
#include "ui/MenuItemClass.h"
#include "ui/MouseCursor.h"
#include "ui/MouseCursorStock.h"
#include "ui/PaneAccessors.h"
#include "ui/TrayItems.h"
#include "ui/ImplicitWindows.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowClass.h"
#include "ui/WindowClassContainer.h"
