// The objects that the resource manager makes from resource bytes: pictures,
// mouse cursors, sounds, movies and databases belong to the subsystems above
// the kernel, each of which installs the maker of its own kind.
#pragma once

#include <cstdint>

#include "kernel/registration/RegistrationPoint.h"
#include "kernel/resources/ResourceManager.h"

namespace kq {

struct ResourceMakerOperations {
  // A new object made from the entry (all zero when the resource is absent);
  // id is the entry's id, 0 when it was found by name. Nil when none is made.
  RuntimeObjectHeader* (*make)(const ResourceEntry& entry, uint32_t id);
};

extern RegistrationPoint<ResourceMakerOperations> gPictureResources;
extern RegistrationPoint<ResourceMakerOperations> gCursorResources;
extern RegistrationPoint<ResourceMakerOperations> gSoundResources;
extern RegistrationPoint<ResourceMakerOperations> gMovieResources;
extern RegistrationPoint<ResourceMakerOperations> gDatabaseResources;

}  // namespace kq
