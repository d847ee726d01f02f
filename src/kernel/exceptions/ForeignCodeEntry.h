// What compiled code is handed for a function of a plug-in: the function
// itself, called at the cost of any call. Plug-ins are built by their vendors,
// often without frame pointers, so the chain of saved frames that an exception
// walks breaks inside them; the walk finds the frame beyond them when it
// meets them (ForeignFrameCaller.h), and the entries that plug-ins once got
// for that are no longer made.
#pragma once

namespace kq {

// The address through which compiled code calls the plug-in function.
void* ForeignCodeEntry(void* function);

}  // namespace kq
