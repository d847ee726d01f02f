#include "kernel/registration/WindowingPoint.h"

namespace kq {
namespace {

// Without a window system there is no window to show, hold or close.
const WindowingOperations kNoWindows = {
    [] {}, [] { return false; }, [] {}, [] { return false; }, [] {}, [] { return true; }, [] {},
};

}  // namespace

RegistrationPoint<WindowingOperations> gWindowing(&kNoWindows);

}  // namespace kq
