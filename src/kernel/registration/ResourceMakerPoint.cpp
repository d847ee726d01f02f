/*
 * Five independent points start on one shared default that makes nothing, so a kind whose
 * subsystem installed no maker gives nil, just as an absent resource does.
 */
#include "kernel/registration/ResourceMakerPoint.h"

namespace kq {
namespace {

const ResourceMakerOperations kNoMaker = {[](const ResourceEntry&, uint32_t) -> RuntimeObjectHeader* { return nullptr; }};

}  // namespace

RegistrationPoint<ResourceMakerOperations> gPictureResources(&kNoMaker);
RegistrationPoint<ResourceMakerOperations> gCursorResources(&kNoMaker);
RegistrationPoint<ResourceMakerOperations> gSoundResources(&kNoMaker);
RegistrationPoint<ResourceMakerOperations> gMovieResources(&kNoMaker);
RegistrationPoint<ResourceMakerOperations> gDatabaseResources(&kNoMaker);

}  // namespace kq
