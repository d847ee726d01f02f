// Rebuilding a list's whole selection at once, as a sort does when it puts
// the selected rows back at their new places: the application hears one
// selection change (one Change event), however many rows are selected.
#pragma once

#include <cstdint>

#include "listbox/NuListbox.h"

namespace kq {

// Rows in increasing order; rows outside the list or out of order are
// skipped. Runs of consecutive rows become one range each. The rows are not
// redrawn one by one: the caller redraws the list.
void ListReplaceSelection(NuListbox* list, const int32_t* rows, int32_t count);

}  // namespace kq
