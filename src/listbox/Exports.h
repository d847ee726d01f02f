// Declarations of everything listbox/exports.def names.
#pragma once

#include "listbox/ListColumnClass.h"
#include "listbox/ListboxAccessors.h"
#include "listbox/ListboxBoundParts.h"
#include "listbox/ListboxClass.h"
