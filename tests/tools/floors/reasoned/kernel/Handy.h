#pragma once
#include "ui/Pane.h"  // floor: a fixture that names its reason
