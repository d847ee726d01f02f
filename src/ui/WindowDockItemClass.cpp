/*
 * Defines the registration point for the dock item's class, which by default answers null.
 */
#include "ui/WindowDockItemClass.h"

namespace kq {
namespace {

const WindowDockItemOperations kNoDockItemClass = {[]() -> ObjectDefinition* { return nullptr; }};

}  // namespace

RegistrationPoint<WindowDockItemOperations> gWindowDockItem(&kNoDockItemClass);

}  // namespace kq
