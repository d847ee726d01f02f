#include <gtest/gtest.h>

#include "files/FolderItemImpUnix.h"
#include "kernel/objects/RuntimeClass.h"
#include "media/Movie.h"
#include "media/Sound.h"

namespace kq {
namespace {

TEST(SoundTest, NewSoundHasBackEndWithoutSource) {
  EXPECT_EQ(32u, SoundClassDefinition()->objectSize);
  RuntimeObjectHeader* sound = ObjectDefinitionNewInstance(SoundClassDefinition());
  ASSERT_NE(nullptr, sound);
  const SoundImp* imp = reinterpret_cast<SoundObject*>(sound)->imp;
  ASSERT_NE(nullptr, imp);
  EXPECT_EQ(nullptr, imp->Source());
  RuntimeUnlockObject(sound);
}

TEST(SoundTest, NewSourceReplacesTheOldOne) {
  RuntimeObjectHeader* sound = ObjectDefinitionNewInstance(SoundClassDefinition());
  ASSERT_NE(nullptr, sound);
  SoundSetSource(sound, new FolderItemImpUnix("/tmp/first.wav"), 0);
  FolderItemImp* second = new FolderItemImpUnix("/tmp/app");
  SoundSetSource(sound, second, 4096);
  const SoundImp* imp = reinterpret_cast<SoundObject*>(sound)->imp;
  EXPECT_EQ(second, imp->Source());
  EXPECT_EQ(4096, imp->SourceOffset());
  RuntimeUnlockObject(sound);
  SoundSetSource(nullptr, new FolderItemImpUnix("/tmp/none.wav"),
                 0);  // taken and dropped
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
