/*
 * Defines the registration point with default operations that return nil for both the parent
 * window and its class.
 */
#include "graphics/DialogParentPoint.h"

namespace kq {
namespace {

const DialogParentOperations kNoDialogParent = {
    [](RuntimeObjectHeader*) -> GtkWindow* { return nullptr; },
    []() -> ObjectDefinition* { return nullptr; },
};

}  // namespace

RegistrationPoint<DialogParentOperations> gDialogParent(&kNoDialogParent);

}  // namespace kq
