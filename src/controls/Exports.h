// Declarations of everything controls/exports.def names.
#pragma once

#include "controls/Canvas.h"
#include "controls/CheckBox.h"
#include "controls/EmbeddedWindowControl.h"
#include "controls/GroupBox.h"
#include "controls/MessageDialog.h"
#include "controls/MsgBox.h"
#include "controls/MsgBoxButtons.h"
#include "controls/Panels.h"
#include "controls/PopupMenu.h"
#include "controls/ProgressBar.h"
#include "controls/PushButton.h"
#include "controls/RadioButton.h"
#include "controls/ScrollBarSlider.h"
#include "controls/Shapes.h"
#include "controls/StaticText.h"
