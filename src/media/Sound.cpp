#include "media/Sound.h"

#include "kernel/objects/ClassDefBuilder.h"

namespace kq {
namespace {

SoundObject* AsSound(RuntimeObjectHeader* sound) { return reinterpret_cast<SoundObject*>(sound); }

ObjectDefinition* BuildSoundClass() {
  ObjectDefinition* definition = NewBuiltDefinition("Sound", nullptr, kSoundInstanceSize);
  definition->initializer =
      FunctionRecordOf(CodeAddress(&RuntimeSoundConstructor), "RuntimeSoundConstructor");
  definition->finalizer = FunctionRecordOf(CodeAddress(&RuntimeSoundDestructor), "RuntimeSoundDestructor");
  return definition;
}

}  // namespace

ObjectDefinition* SoundClassDefinition() {
  static ObjectDefinition* const definition = BuildSoundClass();
  return definition;
}

void SoundSetSource(RuntimeObjectHeader* sound, FolderItemImp* file, int32_t offset) {
  if (!sound || !AsSound(sound)->imp) {
    delete file;
    return;
  }
  AsSound(sound)->imp->SetSource(file, offset);
}

void RuntimeSoundConstructor(RuntimeObjectHeader* sound) {
  if (sound) AsSound(sound)->imp = new SoundImp;
}

void RuntimeSoundDestructor(RuntimeObjectHeader* sound) {
  if (!sound) return;
  delete AsSound(sound)->imp;
  AsSound(sound)->imp = nullptr;
}

}  // namespace kq
