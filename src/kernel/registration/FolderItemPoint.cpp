/*
 * Defines the point with a default table that answers nil throughout, so callers must be prepared
 * for nil.
 */
#include "kernel/registration/FolderItemPoint.h"

namespace kq {
namespace {

const FolderItemOperations kNoFolderItems = {
    [](const char*) -> RuntimeObjectHeader* { return nullptr; },
    []() -> ObjectDefinition* { return nullptr; },
    []() -> TULOstring { return nullptr; },
};

}  // namespace

RegistrationPoint<FolderItemOperations> gFolderItems(&kNoFolderItems);

}  // namespace kq
