// The application's Sound class: a file played through the back end that the
// platform offers.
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

// Exported. Every member does nothing, or answers 0 or false, for a sound
// without back end.
void RuntimeSoundConstructor(RuntimeObjectHeader* sound);
void RuntimeSoundDestructor(RuntimeObjectHeader* sound);
int32_t SoundPanGetter(RuntimeObjectHeader* sound, int32_t parameter = 0);
void SoundPanSetter(RuntimeObjectHeader* sound, int32_t parameter, int32_t pan);
int32_t SoundVolumeGetter(RuntimeObjectHeader* sound, int32_t parameter = 0);
void SoundVolumeSetter(RuntimeObjectHeader* sound, int32_t parameter, int32_t volume);
void soundPlay(RuntimeObjectHeader* sound);
void soundStop(RuntimeObjectHeader* sound);
void soundPlayLooping(RuntimeObjectHeader* sound);
bool soundIsPlaying(RuntimeObjectHeader* sound);
// A new Sound on the same file with the same pan and volume, not playing.
RuntimeObjectHeader* SoundClone(RuntimeObjectHeader* sound);

}  // namespace kq
