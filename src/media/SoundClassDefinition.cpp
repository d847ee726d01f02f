/*
 * Describes the Sound class to the object system: its properties, methods, constructor and
 * destructor, each given as a code address with the function's name. SoundClassDefinition hands
 * FillSound to BuildDefinitionOnce to fill in the definition.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "media/Sound.h"

namespace kq {
namespace {

// Expands to two initialisers, the address and the spelled name, so a property without accessors,
// such as __kqf_mImp, needs four nulls in their place.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
#define KQ_METHOD0(name, result, function) \
  { name, result, nullptr, 0, {KQ_ACCESSOR(function), {}}, {}, 0, 0, 0 }

const ClassPropertyEntry kSoundProperties[] = {
    {0, "Pan", &kIntegerType, KQ_ACCESSOR(SoundPanGetter), KQ_ACCESSOR(SoundPanSetter), 0, 0},
    {0, "Volume", &kIntegerType, KQ_ACCESSOR(SoundVolumeGetter), KQ_ACCESSOR(SoundVolumeSetter), 0, 0},
    {0, "__kqf_mImp", &kIntegerType, nullptr, nullptr, nullptr, nullptr, 0, 0},
};

void FillSound(ObjectDefinition* definition) {
  // Built here and not as a constant table like the properties, because Clone's result type is the
  // very definition being filled.
  const ClassMethodEntry methods[] = {
      KQ_METHOD0("Play", nullptr, soundPlay),
      KQ_METHOD0("Stop", nullptr, soundStop),
      KQ_METHOD0("PlayLooping", nullptr, soundPlayLooping),
      KQ_METHOD0("IsPlaying", &kBooleanType, soundIsPlaying),
      KQ_METHOD0("Clone", definition, SoundClone),
  };
  definition->initializer = FunctionRecordOf(KQ_ACCESSOR(RuntimeSoundConstructor));
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(RuntimeSoundDestructor));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kSoundProperties, CountOf(kSoundProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
}

#undef KQ_METHOD0
#undef KQ_ACCESSOR

ObjectDefinition* gSound = nullptr;

}  // namespace

ObjectDefinition* SoundClassDefinition() {
  return BuildDefinitionOnce(&gSound, "Sound", nullptr, kSoundInstanceSize, &FillSound);
}

}  // namespace kq
