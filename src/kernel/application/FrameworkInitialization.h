// The hook through which compiled code runs its framework's initialization.
#pragma once

namespace kq {

using FrameworkCallback = void (*)();

// Exported. Calls the callback; a nil one is reported and not called.
void RunFrameworkInitialization(FrameworkCallback fpCallback);

}  // namespace kq
