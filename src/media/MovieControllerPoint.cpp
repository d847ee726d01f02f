/*
 * Supplies default operations that find no movie, release nothing and name no class, so callers
 * need no null check.
 */
#include "media/MovieControllerPoint.h"

namespace kq {
namespace {

const MovieControllerOperations kNoMovieController = {
    [](void*) -> void* { return nullptr; },
    [](void*) {},
    []() -> ObjectDefinition* { return nullptr; },
};

}  // namespace

RegistrationPoint<MovieControllerOperations> gMovieController(&kNoMovieController);

}  // namespace kq
