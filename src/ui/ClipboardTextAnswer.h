// Whether the clipboard holds text, for menus being prepared on a key press
// or a click: that question must not wait on another program, which may take
// long to answer, or never answer, while events would run inside the caller.
#pragma once

namespace kq {

// A clipboard of this process answers at once. Another owner is asked without
// waiting, and as soon as the clipboard changes hands; until its answer comes,
// the last answer stands (none: no text).
bool ClipboardTextAvailableWithoutWaiting();

}  // namespace kq
