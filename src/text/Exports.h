// Declarations of everything text/exports.def names.
#pragma once

#include "text/EditField.h"
#include "text/Range.h"
#include "text/StyleRun.h"
#include "text/StyledText.h"
#include "text/StyledTextPrinter.h"
