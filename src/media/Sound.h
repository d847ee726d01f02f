// The application's Sound class, as far as its objects are made and given
// their source.
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/FolderItemImp.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "media/SoundImp.h"

namespace kq {

constexpr uint32_t kSoundInstanceSize = 32;

struct SoundObject {
  RuntimeObjectHeader header;
  SoundImp* imp;  // owned; nil only when construction failed
};
static_assert(offsetof(SoundObject, imp) == 24 && sizeof(SoundObject) <= kSoundInstanceSize, "Sound fields");

ObjectDefinition* SoundClassDefinition();

// Gives the sound's back end its file (taken over) and the offset of the sound
// data in it; without a sound or a back end the file is deleted.
void SoundSetSource(RuntimeObjectHeader* sound, FolderItemImp* file, int32_t offset);

// Exported.
void RuntimeSoundConstructor(RuntimeObjectHeader* sound);
void RuntimeSoundDestructor(RuntimeObjectHeader* sound);

}  // namespace kq
