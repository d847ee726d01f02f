/*
 * Drives the Sound and Movie runtime classes through the functions that serve their members, then
 * checks the results through getters or directly in the object structs. Sound calls pass through
 * the object's imp pointer to a back end, so the tests cover a fresh back end, a missing one and
 * one swapped in by hand. Sources are passed as raw new pointers that the tests never delete,
 * because the object takes them over. Clones are references of their own and are unlocked
 * separately.
 */
#include <gtest/gtest.h>

#include "files/FolderItemImpUnix.h"
#include "kernel/objects/RuntimeClass.h"
#include "media/Movie.h"
#include "media/OSSDeviceModel.h"
#include "media/SoundFiles.h"
#include "media/Sound.h"
#include "media/SoundImpUnix.h"
#include "media/XineUnderSanitizer.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

// Holds one reference to a new Sound and unlocks it when the scope ends. Imp() returns the pointer
// field itself by reference, so a test can replace the back end; assigning does not free the old
// one, which has to be deleted first.
struct SoundReference {
  SoundReference() : object(ObjectDefinitionNewInstance(SoundClassDefinition())) {}
  ~SoundReference() { RuntimeUnlockObject(object); }
  SoundImp*& Imp() { return reinterpret_cast<SoundObject*>(object)->imp; }
  RuntimeObjectHeader* object;
};

// A new Sound binds the first back end that loads, xine here.
class SoundTest : public testing::Test {
 protected:
  void SetUp() override { KQ_SKIP_XINE_UNDER_SANITIZER(); }
};

TEST_F(SoundTest, NewSoundHasBackEndWithoutSource) {
  EXPECT_EQ(32u, SoundClassDefinition()->objectSize);
  SoundReference sound;
  ASSERT_NE(nullptr, sound.object);
  ASSERT_NE(nullptr, sound.Imp());
  EXPECT_EQ(nullptr, sound.Imp()->Source());
}

TEST_F(SoundTest, NewSourceReplacesTheOldOne) {
  SoundReference sound;
  ASSERT_NE(nullptr, sound.object);
  SoundSetSource(sound.object, new FolderItemImpUnix("/tmp/first.wav"), 0);
  FolderItemImp* second = new FolderItemImpUnix("/tmp/app");
  SoundSetSource(sound.object, second, 4096);
  EXPECT_EQ(second, sound.Imp()->Source());
  EXPECT_EQ(4096, sound.Imp()->SourceOffset());
  SoundSetSource(nullptr, new FolderItemImpUnix("/tmp/none.wav"), 0);  // taken and dropped
}

TEST_F(SoundTest, VolumeAndPanAreClampedBeforeTheBackEnd) {
  struct Case {
    int32_t given, volume, pan;
  };
  // One given value feeds both setters, whose ranges differ: -250 becomes volume 0 but pan -100,
  // while 42 lies in both ranges and passes unchanged.
  const Case cases[] = {{150, 100, 100}, {-250, 0, -100}, {INT32_MAX, 100, 100}, {INT32_MIN, 0, -100}, {42, 42, 42}};
  SoundReference sound;
  for (const Case& c : cases) {
    SoundVolumeSetter(sound.object, 0, c.given);
    SoundPanSetter(sound.object, 0, c.given);
    EXPECT_EQ(c.volume, SoundVolumeGetter(sound.object)) << c.given;
    EXPECT_EQ(c.pan, SoundPanGetter(sound.object)) << c.given;
  }
}

TEST_F(SoundTest, WithoutSourceNothingPlays) {
  SoundReference sound;
  soundPlay(sound.object);
  EXPECT_FALSE(soundIsPlaying(sound.object));
  soundPlayLooping(sound.object);
  EXPECT_FALSE(soundIsPlaying(sound.object));
  soundStop(sound.object);
}

TEST_F(SoundTest, WithoutBackEndMembersDoNothing) {
  SoundReference sound;
  delete sound.Imp();
  // The null must follow the delete, since every later call on the sound reads this field.
  sound.Imp() = nullptr;
  soundPlay(sound.object);
  SoundVolumeSetter(sound.object, 0, 50);
  // The 50 set above had no back end to hold it, so the getter falls back to 0.
  EXPECT_EQ(0, SoundVolumeGetter(sound.object));
  EXPECT_EQ(0, SoundPanGetter(sound.object));
  EXPECT_FALSE(soundIsPlaying(sound.object));
  RuntimeObjectHeader* clone = SoundClone(sound.object);
  ASSERT_NE(nullptr, clone);
  EXPECT_NE(nullptr, reinterpret_cast<SoundObject*>(clone)->imp) << "a fresh back end";
  RuntimeUnlockObject(clone);
}

TEST_F(SoundTest, CloneOfAPlayingSoundIsNotPlayingAndKeepsVolumeAndPan) {
  test::TempFolder folder;
  test::ModelOSSDevices(false, true);
  SoundReference sound;
  delete sound.Imp();
  sound.Imp() = new SoundImpUnix;
  const std::string path = folder.path + "/long.wav";
  // 60000 samples at 8000 a second last 7.5 seconds, and the sound loops, so it is still playing
  // when the clone is made.
  test::WriteBytes(path, test::Wave16(1, 8000, test::RampSamples(60000)));
  SoundSetSource(sound.object, new FolderItemImpUnix(path.c_str()), 0);
  SoundVolumeSetter(sound.object, 0, 60);
  SoundPanSetter(sound.object, 0, -20);
  soundPlayLooping(sound.object);
  ASSERT_TRUE(soundIsPlaying(sound.object));
  RuntimeObjectHeader* clone = SoundClone(sound.object);
  ASSERT_NE(nullptr, clone);
  EXPECT_FALSE(soundIsPlaying(clone));
  EXPECT_EQ(60, SoundVolumeGetter(clone));
  EXPECT_EQ(-20, SoundPanGetter(clone));
  RuntimeUnlockObject(clone);
  // Stops the sound while the modelled devices are still in place.
  soundStop(sound.object);
  test::StopModellingOSSDevices();
}

TEST(MovieTest, MovieOwnsItsFileAndKeepsItsTypeCode) {
  EXPECT_EQ(60u, MovieClassDefinition()->objectSize);
  FolderItemImp* file = new FolderItemImpUnix("/tmp/clip.mov");
  RuntimeObjectHeader* movie = NewMovieOfFile(file, 0x6D6F6F76);
  ASSERT_NE(nullptr, movie);
  EXPECT_EQ(file, reinterpret_cast<MovieObject*>(movie)->file);
  EXPECT_EQ(0x6D6F6F76u, reinterpret_cast<MovieObject*>(movie)->typeCode);
  EXPECT_EQ(nullptr, reinterpret_cast<MovieObject*>(movie)->url);
  RuntimeUnlockObject(movie);
}

}  // namespace
}  // namespace kq
