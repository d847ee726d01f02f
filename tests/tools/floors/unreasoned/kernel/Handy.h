#pragma once
#include "ui/Pane.h"
