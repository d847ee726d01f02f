// Declarations of everything unsupported/exports.def names.
#pragma once

#include "unsupported/AppleEvent.h"
#include "unsupported/DatabaseConnectionDialog.h"
#include "unsupported/DockItem.h"
#include "unsupported/KeyChain.h"
#include "unsupported/MDIWindow.h"
#include "unsupported/NotePlayer.h"
#include "unsupported/OLEContainer.h"
#include "unsupported/OLEObject.h"
#include "unsupported/OLEParameter.h"
#include "unsupported/QuickTimeInstallStatus.h"
#include "unsupported/RegistryItem.h"
#include "unsupported/ResourceFork.h"
#include "unsupported/Speech.h"
