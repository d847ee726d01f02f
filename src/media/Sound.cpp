/*
 * Carries the Sound class's calls to the back end that the object owns. The constructor makes the
 * back end and the destructor deletes it; in between, calls look it up through ImpOf. That answers
 * null for a nil sound as well as for a failed construction, so one test covers both.
 */
#include "media/Sound.h"

namespace kq {
namespace {

SoundImp* ImpOf(RuntimeObjectHeader* sound) {
  return sound ? reinterpret_cast<SoundObject*>(sound)->imp : nullptr;
}

}  // namespace

void SoundSetSource(RuntimeObjectHeader* sound, FolderItemImp* file, int32_t offset) {
  SoundImp* imp = ImpOf(sound);
  if (!imp) {
    delete file;
    return;
  }
  imp->SetSource(file, offset);
}

void RuntimeSoundConstructor(RuntimeObjectHeader* sound) {
  if (!sound) return;
  try {
    reinterpret_cast<SoundObject*>(sound)->imp = SoundImpCreate();
  } catch (...) {
    // The exception ends here, and the null left behind turns later calls into no-ops.
    reinterpret_cast<SoundObject*>(sound)->imp = nullptr;
  }
}

void RuntimeSoundDestructor(RuntimeObjectHeader* sound) {
  if (!sound) return;
  delete ImpOf(sound);
  // Cleared so that a second run would delete null, which does nothing.
  reinterpret_cast<SoundObject*>(sound)->imp = nullptr;
}

int32_t SoundPanGetter(RuntimeObjectHeader* sound, int32_t) {
  SoundImp* imp = ImpOf(sound);
  return imp ? imp->Pan() : 0;
}

void SoundPanSetter(RuntimeObjectHeader* sound, int32_t, int32_t pan) {
  // A pan of 150 reaches the back end as 100, one of -150 as -100.
  if (SoundImp* imp = ImpOf(sound)) imp->SetPan(ClampSoundPan(pan));
}

int32_t SoundVolumeGetter(RuntimeObjectHeader* sound, int32_t) {
  SoundImp* imp = ImpOf(sound);
  return imp ? imp->Volume() : 0;
}

void SoundVolumeSetter(RuntimeObjectHeader* sound, int32_t, int32_t volume) {
  if (SoundImp* imp = ImpOf(sound)) imp->SetVolume(ClampSoundVolume(volume));
}

void soundPlay(RuntimeObjectHeader* sound) {
  if (SoundImp* imp = ImpOf(sound)) imp->Play();
}

void soundStop(RuntimeObjectHeader* sound) {
  if (SoundImp* imp = ImpOf(sound)) imp->Stop();
}

void soundPlayLooping(RuntimeObjectHeader* sound) {
  if (SoundImp* imp = ImpOf(sound)) imp->PlayLooping();
}

bool soundIsPlaying(RuntimeObjectHeader* sound) {
  SoundImp* imp = ImpOf(sound);
  return imp && imp->IsPlaying();
}

// The new object's constructor made a fresh back end; a clone replaces it.
RuntimeObjectHeader* SoundClone(RuntimeObjectHeader* sound) {
  RuntimeObjectHeader* clone = ObjectDefinitionNewInstance(SoundClassDefinition());
  SoundImp* imp = ImpOf(sound);
  if (!clone || !imp) return clone;
  SoundImp* copy = imp->Clone();
  // Deleted only once the copy exists: if Clone throws, the new object still points at the back
  // end its constructor made.
  delete ImpOf(clone);
  reinterpret_cast<SoundObject*>(clone)->imp = copy;
  return clone;
}

}  // namespace kq
