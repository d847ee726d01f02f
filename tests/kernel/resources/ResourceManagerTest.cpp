/*
 * Registers blocks of bytes as resources, looks them up by type and id or by kind and name, and
 * checks the objects built from them: text, pictures, databases, cursors, movies and sounds. Some
 * tests use a ResourceManager of their own; those that call the exported functions share one
 * manager for the whole process. Entries refer to the caller's bytes, so data given to the shared
 * manager is static. Movies and sounds go through temporary files that must be gone once the
 * shutdown tasks have run, and bad input is checked through the assertion recorder.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/FolderItemImpUnix.h"
#include "graphics/Picture.h"
#include "kernel/resources/CursorResource.h"
#include "ui/CursorFromRecordGTK.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/application/ShutdownTask.h"
#include "media/Movie.h"
#include "media/Sound.h"
#include "support/AssertRecorder.h"
#include "support/BitmapFile.h"
#include "support/OwnedString.h"
#include "support/TempFolder.h"
#include "ui/MouseCursor.h"

namespace kq {
namespace {

using test::Asserts;
using test::BytesOf;
using test::MakeString;
using Owned = test::OwnedString;

constexpr uint32_t kPicture = 0x424D5020;  // 'BMP '
constexpr uint32_t kPictureKind = 3;

// Lookups are checked by address, so two separate arrays show which entry was found. Their sizeof
// includes the terminating zero.
const char kPictureData[] = "picture bytes";
const char kOtherData[] = "other bytes";

TEST(ResourceManagerTest, TypedAndNamedEntriesAreFoundIndependently) {
  ResourceManager manager;
  manager.AddTypedEntry(kPicture, 128, kPictureData, sizeof kPictureData, 1000);
  manager.AddNamedEntry(kPictureKind, "Logo", kPictureData, sizeof kPictureData, 2000);

  const ResourceEntry typed = manager.FindTyped(kPicture, 128);
  EXPECT_EQ(kPictureData, typed.data);
  EXPECT_EQ(sizeof kPictureData, typed.size);
  EXPECT_EQ(1000u, typed.fileOffset);
  EXPECT_EQ(128u, typed.id);

  const ResourceEntry named = manager.FindNamed(kPictureKind, "Logo");
  EXPECT_EQ(kPictureData, named.data);
  EXPECT_EQ(2000u, named.fileOffset);
  EXPECT_STREQ("Logo", named.name);

  // Both parts of a key must match: a wrong id, a kind used as a type and a type used as a kind
  // each find nothing.
  EXPECT_EQ(nullptr, manager.FindTyped(kPicture, 129).data);
  EXPECT_EQ(nullptr, manager.FindTyped(kPictureKind, 128).data);
  EXPECT_EQ(nullptr, manager.FindNamed(kPicture, "Logo").data);
  EXPECT_EQ(2, manager.Count());
}

TEST(ResourceManagerTest, AbsentEntryIsAllZero) {
  ResourceManager manager;
  manager.AddTypedEntry(kPicture, 1, kPictureData, sizeof kPictureData, 7);
  const ResourceEntry none = manager.FindTyped(kPicture, 2);
  const ResourceEntry zero{};
  // The comparison covers the raw bytes of the whole struct, so a field left unset in the result
  // for a missing entry would show up here.
  EXPECT_EQ(0, std::memcmp(&zero, &none, sizeof none));
  EXPECT_EQ(nullptr, manager.FindNamed(kPictureKind, nullptr).data);
}

TEST(ResourceManagerTest, NamesIgnoreAsciiCaseOnly) {
  ResourceManager manager;
  manager.AddNamedEntry(kPictureKind, "Logo_1", kPictureData, sizeof kPictureData, 0);
  // The whole name has to match: "Logo" is only a prefix of the stored name and "Logo_12" runs
  // past it, so both fail. Only letters may differ, and only in case.
  struct {
    const char* name;
    bool found;
  } const cases[] = {{"Logo_1", true}, {"LOGO_1", true}, {"logo_1", true}, {"Logo", false},
                     {"Logo_12", false}, {"", false}, {"Logo_!", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.found, manager.FindNamed(kPictureKind, c.name).data != nullptr) << c.name;
  }
}

TEST(ResourceManagerTest, FirstOfEqualEntriesWins) {
  ResourceManager manager;
  manager.AddTypedEntry(kPicture, 5, kPictureData, sizeof kPictureData, 0);
  manager.AddTypedEntry(kPicture, 5, kOtherData, sizeof kOtherData, 0);
  // Names that differ only in case count as equal, so the second of these can't be reached by
  // name.
  manager.AddNamedEntry(kPictureKind, "same", kPictureData, sizeof kPictureData, 0);
  manager.AddNamedEntry(kPictureKind, "SAME", kOtherData, sizeof kOtherData, 0);
  EXPECT_EQ(kPictureData, manager.FindTyped(kPicture, 5).data);
  EXPECT_EQ(kPictureData, manager.FindNamed(kPictureKind, "Same").data);
}

// A payload may give an unnamed record a kind number or a named record a
// type; neither must make a search read an id as a name or the reverse.
TEST(ResourceManagerTest, FormsAreNotMistakenForEachOther) {
  ResourceManager manager;
  manager.AddTypedEntry(kResourceKindText, 5, kPictureData, sizeof kPictureData, 0);
  const char* name = "name";
  manager.AddNamedEntry(kResourceTypeText, name, kOtherData, sizeof kOtherData, 0);
  EXPECT_EQ(nullptr, manager.FindNamed(kResourceKindText, "x").data);
  // If an id and a name pointer shared storage, the low 16 bits of the pointer could pass for an
  // id. Searching for exactly that value shows that a named entry is not matched this way.
  const auto lowHalf = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name));
  EXPECT_EQ(nullptr, manager.FindTyped(kResourceTypeText, lowHalf).data);
  EXPECT_EQ(kPictureData, manager.FindTyped(kResourceKindText, 5).data);
  EXPECT_EQ(kOtherData, manager.FindNamed(kResourceTypeText, "NAME").data);
}

TEST(ResourceManagerTest, GrowsPastItsFirstCapacity) {
  ResourceManager manager;
  // The vector has its full size from the start, so the addresses handed to the manager stay valid
  // while its own list grows.
  std::vector<int> data(40);
  for (uint16_t id = 0; id < 40; ++id) manager.AddTypedEntry(kPicture, id, &data[id], 4, id);
  ASSERT_EQ(40, manager.Count());
  for (uint16_t id = 0; id < 40; ++id) {
    EXPECT_EQ(&data[id], manager.FindTyped(kPicture, id).data);
    EXPECT_EQ(id, manager.EntryAt(id).fileOffset);
  }
}

TEST(ResourceManagerTest, EntryAtRefusesIndexOutsideTheList) {
  ResourceManager manager;
  manager.AddTypedEntry(kPicture, 9, kPictureData, sizeof kPictureData, 0);
  EXPECT_EQ(kPictureData, manager.EntryAt(0).data);
  EXPECT_TRUE(Asserts().reports.empty());
  // The index 1 is just past the single entry and -1 lies before it. Both give an empty entry and
  // one report with the same condition text.
  for (int32_t index : {1, -1}) {
    // Clearing here makes the count of one below belong to this index alone.
    Asserts().reports.clear();
    EXPECT_EQ(nullptr, manager.EntryAt(index).data) << index;
    ASSERT_EQ(1u, Asserts().reports.size()) << index;
    EXPECT_EQ("index < GetCount()", Asserts().reports[0].condition);
  }
}

// The exports serve the process's manager, so each test uses ids of its own.
TEST(ResourceManagerTest, TextComesBackAsUtf8String) {
  // The shared manager outlives this test and keeps the address, so the text has to be static. The
  // size leaves out the terminating zero, which would otherwise become part of the string.
  static const char text[] = "h\xC3\xA9llo";
  ResourceManagerAddTypedEntry(kResourceTypeText, 31001, text, sizeof text - 1, 0);
  const int32_t before = ResourceManagerCount();
  Owned s(RuntimeGetTextFileFromResourceManager(31001));
  ASSERT_NE(nullptr, s.s);
  EXPECT_EQ(text, BytesOf(s.s));
  EXPECT_EQ(0x08000100u, s.s->encoding);
  // A count of 1 means the caller holds the only reference, which the Owned wrapper then takes
  // care of.
  EXPECT_EQ(1u, s.s->count);
  EXPECT_EQ(before, ResourceManagerCount());
  EXPECT_EQ(nullptr, RuntimeGetTextFileFromResourceManager(31002));
}

TEST(ResourceManagerTest, TextByNameIgnoresCase) {
  static const char text[] = "read me";
  ResourceManagerAddNamedEntry(kResourceKindText, "ReadMe31003", text, sizeof text - 1, 0);
  Owned name(MakeString("README31003"));
  Owned s(RuntimeGetTextFileByNameFromResourceManager(name.s));
  EXPECT_EQ(text, BytesOf(s.s));
  EXPECT_EQ(0x08000100u, StringEncoding(s.s));
  Owned missing(MakeString("ReadMe31004"));
  EXPECT_EQ(nullptr, RuntimeGetTextFileByNameFromResourceManager(missing.s));
  // A nil name is a valid request and gives nil, just as an unknown name does.
  EXPECT_EQ(nullptr, RuntimeGetTextFileByNameFromResourceManager(nullptr));
}

// Reads through the object's class record, so callers first assert that the object is not null.
std::string ClassNameOf(RuntimeObjectHeader* object) { return BytesOf(object->classPtr->name); }

TEST(ResourceManagerTest, BitmapResourceBecomesPictureOfItsSize) {
  // A row of three 24-bit pixels takes 9 bytes and is padded to 12, so two rows need the 24 zero
  // bytes given here.
  static const std::vector<uint8_t> file = test::BitmapFile({3, 2, 24, {}, std::vector<uint8_t>(24, 0)});
  const auto size = static_cast<uint32_t>(file.size());
  ResourceManagerAddTypedEntry(kResourceTypePicture, 32001, file.data(), size, 0);
  ResourceManagerAddNamedEntry(kResourceKindPicture, "Logo32001", file.data(), size, 0);
  Owned name(MakeString("LOGO32001"));
  // Both lookups run before the loop body starts. Each returns a reference that the loop has to
  // unlock.
  for (RuntimeObjectHeader* picture :
       {RuntimeGetBitmapFromResourceManager(32001), RuntimeGetBitmapByNameFromResourceManager(name.s)}) {
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ("Picture", ClassNameOf(picture));
    Drawable* drawable = reinterpret_cast<PictureObject*>(picture)->drawable;
    ASSERT_NE(nullptr, drawable);
    EXPECT_EQ(3, drawable->Width());
    EXPECT_EQ(2, drawable->Height());
    RuntimeUnlockObject(picture);
  }
}

TEST(ResourceManagerTest, UndecodableOrMissingBitmapGivesNil) {
  // This entry exists but its bytes are not an image; the caller gets nil, as for an id that was
  // never added.
  ResourceManagerAddTypedEntry(kResourceTypePicture, 32002, kPictureData, sizeof kPictureData, 0);
  EXPECT_EQ(nullptr, RuntimeGetBitmapFromResourceManager(32002));
  EXPECT_EQ(nullptr, RuntimeGetBitmapFromResourceManager(32003));
  Owned missing(MakeString("Logo32003"));
  EXPECT_EQ(nullptr, RuntimeGetBitmapByNameFromResourceManager(missing.s));
  EXPECT_EQ(nullptr, RuntimeGetBitmapByNameFromResourceManager(nullptr));
}

// A 32-bit length, the data-source name, a 32-bit size and the data.
std::vector<uint8_t> DatabaseRecord(uint32_t nameLength, const std::string& name, uint32_t size,
                                    const std::string& data) {
  // Both lengths are written as given instead of being taken from the strings, so a record can
  // claim more bytes than it holds.
  std::vector<uint8_t> record;
  test::PutLE(record, nameLength, 4);
  record.insert(record.end(), name.begin(), name.end());
  test::PutLE(record, size, 4);
  record.insert(record.end(), data.begin(), data.end());
  return record;
}

TEST(ResourceManagerTest, DatabaseWithoutEnginesIsNil) {
  static const std::vector<uint8_t> records[] = {
      DatabaseRecord(6, "SQLite", 4, "data"),
      DatabaseRecord(60, "SQLite", 4, "data"),  // lengths past the resource
      DatabaseRecord(6, "SQLite", 40, "data"),
      {1, 0},
  };
  ResourceManager manager;
  for (const auto& record : records) {
    manager.AddTypedEntry(kResourceTypeDatabase, 1, record.data(), static_cast<uint32_t>(record.size()), 0);
    manager.AddNamedEntry(kResourceKindDatabase, "Data", record.data(), static_cast<uint32_t>(record.size()), 0);
    EXPECT_EQ(nullptr, manager.GetDatabase(1));
    EXPECT_EQ(nullptr, manager.GetDatabaseByName("data"));
  }
  Owned missing(MakeString("Data32004"));
  EXPECT_EQ(nullptr, RuntimeGetDatabaseByNameFromResource(missing.s));
  EXPECT_TRUE(Asserts().reports.empty());
}

// 68 bytes: image, mask, then the hot spot as big-endian vertical and horizontal.
std::vector<uint8_t> CursorRecord(int16_t vertical, int16_t horizontal) {
  // Bytes 0 to 31 hold the image, 32 to 63 the mask and 64 to 67 the hot spot. All bits not set
  // below stay zero.
  std::vector<uint8_t> record(kCursorRecordSize, 0);
  record[0] = 0x80;  // leftmost pixel of the first row
  record[1] = 0xC5;
  record[32] = 0x01;
  record[63] = 0xFF;
  // The high byte goes first: 300 is stored as 01 2C and -2 as FF FE.
  record[64] = static_cast<uint8_t>(vertical >> 8);
  record[65] = static_cast<uint8_t>(vertical);
  record[66] = static_cast<uint8_t>(horizontal >> 8);
  record[67] = static_cast<uint8_t>(horizontal);
  return record;
}

TEST(ResourceManagerTest, CursorRecordDecodesBitsAndHotSpot) {
  const std::vector<uint8_t> record = CursorRecord(3, 7);
  CursorBits bits;
  ASSERT_TRUE(CursorBitsFromRecord(record.data(), kCursorRecordSize, &bits));
  // The record stores vertical before horizontal, so CursorRecord(3, 7) gives x 7 and y 3.
  EXPECT_EQ(7, bits.hotX);
  EXPECT_EQ(3, bits.hotY);
  // The record keeps the leftmost pixel in the highest bit and the decoded form keeps it in the
  // lowest, so each byte is mirrored: 80 becomes 01, and C5 (11000101) becomes A3 (10100011).
  EXPECT_EQ(0x01, bits.image[0]);
  EXPECT_EQ(0xA3, bits.image[1]);
  EXPECT_EQ(0x00, bits.image[2]);
  EXPECT_EQ(0x80, bits.mask[0]);
  EXPECT_EQ(0xFF, bits.mask[31]);
  EXPECT_TRUE(Asserts().reports.empty());
}

TEST(ResourceManagerTest, CursorHotSpotOutsideImageIsReportedAndBroughtInside) {
  struct {
    // Each coordinate is limited to 0 to 15 separately: vertical 300 with horizontal -300 gives x
    // 0 and y 15. The last case lies on the edge, is still inside and must not be reported.
    int16_t vertical, horizontal, x, y;
  } const cases[] = {{-1, 3, 3, 0}, {2, 16, 15, 2}, {300, -300, 0, 15}, {15, 0, 0, 15}};
  for (const auto& c : cases) {
    Asserts().reports.clear();
    const std::vector<uint8_t> record = CursorRecord(c.vertical, c.horizontal);
    CursorBits bits;
    // A hot spot outside the image is reported but is no failure; the record still decodes and the
    // call returns true.
    ASSERT_TRUE(CursorBitsFromRecord(record.data(), kCursorRecordSize, &bits));
    EXPECT_EQ(c.x, bits.hotX) << c.vertical << "," << c.horizontal;
    EXPECT_EQ(c.y, bits.hotY) << c.vertical << "," << c.horizontal;
    const bool inside = c.vertical >= 0 && c.vertical < 16 && c.horizontal >= 0 && c.horizontal < 16;
    EXPECT_EQ(!inside, !Asserts().reports.empty()) << c.vertical << "," << c.horizontal;
  }
}

TEST(ResourceManagerTest, ShortCursorRecordIsRefused) {
  const std::vector<uint8_t> record = CursorRecord(3, 7);
  CursorBits bits;
  // One byte less than a full record is enough for refusal, since the hot spot would then be cut
  // off.
  EXPECT_FALSE(CursorBitsFromRecord(record.data(), kCursorRecordSize - 1, &bits));
  ASSERT_EQ(1u, Asserts().reports.size());
  EXPECT_EQ("size >= 68", Asserts().reports[0].condition);
}

class CursorDisplayTest : public testing::Test {
 protected:
  void SetUp() override {
    // Cursors need a display connection. Skipping in SetUp keeps the test body from running at all
    // on a machine without one.
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  }
};

TEST_F(CursorDisplayTest, RecordBecomesPixmapCursor) {
  const std::vector<uint8_t> record = CursorRecord(3, 7);
  GdkCursor* cursor = CursorFromRecord(record.data(), kCursorRecordSize);
  ASSERT_NE(nullptr, cursor);
  EXPECT_EQ(GDK_CURSOR_IS_PIXMAP, gdk_cursor_get_cursor_type(cursor));
  // The caller owns the cursor returned by CursorFromRecord and has to release it.
  gdk_cursor_unref(cursor);
}

TEST_F(CursorDisplayTest, HotSpotOutsideImageStillMakesCursor) {
  const std::vector<uint8_t> record = CursorRecord(40, -2);
  GdkCursor* cursor = CursorFromRecord(record.data(), kCursorRecordSize);
  ASSERT_NE(nullptr, cursor);
  // X requests are queued and their errors arrive later, so the round trip makes the server answer
  // for the new cursor while this test is still running.
  gdk_display_sync(gdk_display_get_default());  // an X error would end the process here
  gdk_cursor_unref(cursor);
}

TEST_F(CursorDisplayTest, ShortRecordGivesNoCursor) {
  const std::vector<uint8_t> record = CursorRecord(3, 7);
  EXPECT_EQ(nullptr, CursorFromRecord(record.data(), 20));
  EXPECT_EQ(1u, Asserts().reports.size());
}

TEST_F(CursorDisplayTest, CursorResourceBecomesMouseCursorWithItsId) {
  static const std::vector<uint8_t> record = CursorRecord(3, 7);
  ResourceManagerAddTypedEntry(kResourceTypeCursor, 32010, record.data(), kCursorRecordSize, 0);
  ResourceManagerAddNamedEntry(kResourceKindCursor, "Hand32010", record.data(), kCursorRecordSize, 0);
  Owned name(MakeString("hand32010"));
  // The initializers do both lookups before the loop starts. A cursor found by name has no number
  // to carry, so its resource id is 0.
  const struct {
    RuntimeObjectHeader* object;
    uint32_t id;
  } cases[] = {{RuntimeGetCursorFromResourceManager(32010), 32010},
               {RuntimeGetCursorByNameFromResourceManager(name.s), 0}};
  for (const auto& c : cases) {
    ASSERT_NE(nullptr, c.object);
    EXPECT_EQ("MouseCursor", ClassNameOf(c.object));
    const MouseCursorRecord* cursor = reinterpret_cast<MouseCursorObject*>(c.object)->record;
    ASSERT_NE(nullptr, cursor);
    EXPECT_EQ(c.id, cursor->resourceId);
    ASSERT_NE(nullptr, cursor->cursor);
    EXPECT_EQ(GDK_CURSOR_IS_PIXMAP, gdk_cursor_get_cursor_type(cursor->cursor));
    RuntimeUnlockObject(c.object);
  }
}

TEST_F(CursorDisplayTest, MissingOrShortCursorResourceGivesNil) {
  // These 14 bytes are far short of the 68 a cursor record needs, so the lookup succeeds but
  // decoding reports the size and gives nil.
  ResourceManagerAddTypedEntry(kResourceTypeCursor, 32011, kPictureData, sizeof kPictureData, 0);
  EXPECT_EQ(nullptr, RuntimeGetCursorFromResourceManager(32011));
  EXPECT_EQ(1u, Asserts().reports.size());
  EXPECT_EQ(nullptr, RuntimeGetCursorFromResourceManager(32012));
  Owned missing(MakeString("Hand32012"));
  EXPECT_EQ(nullptr, RuntimeGetCursorByNameFromResourceManager(missing.s));
}

std::string PathOf(const FolderItemImp* file) {
  // A null file or another kind of folder item makes the cast give null. The path is then empty,
  // and the checks on it fail without a crash.
  const auto* item = dynamic_cast<const FolderItemImpUnix*>(file);
  return item ? item->PathText() : std::string();
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

bool EndsWith(const std::string& text, const std::string& end) {
  // The size test has to come first: with a shorter text the unsigned subtraction would wrap to a
  // huge offset and compare would throw.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(ResourceManagerTest, MovieIsWrittenToTemporaryFileWithExtensionOfItsKind) {
  // The extension follows from the content: RIFF with "AVI " at offset 8 gives .avi, while RIFF
  // with WAVE, or RIFF cut off after 4 bytes, falls back to .mov. Lengths are explicit because the
  // data contains zero bytes. The last literal is split because the f of "ftyp" would otherwise be
  // read as another hex digit of \x14.
  static const struct {
    std::string data;
    const char* extension;
  } cases[] = {
      {std::string("RIFF\x10\0\0\0AVI LIST", 16), ".avi"},
      {std::string("RIFF\x10\0\0\0WAVEfmt ", 16), ".mov"},
      {std::string("\x30\x26\xB2\x75\x8E\x66\xCF\x11", 8), ".wmv"},
      {std::string("RIFF", 4), ".mov"},
      {std::string("\0\0\0\x14" "ftyp", 8), ".mov"},
  };
  ResourceManager manager;
  std::vector<std::string> paths;
  uint16_t id = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extension);
    // Every case gets a new id, because the first of equal entries wins and a reused id would keep
    // returning the first movie.
    manager.AddTypedEntry(kResourceTypeMovie, ++id, c.data.data(), static_cast<uint32_t>(c.data.size()), 0);
    RuntimeObjectHeader* movie = manager.GetMovie(id);
    ASSERT_NE(nullptr, movie);
    EXPECT_EQ("Movie", ClassNameOf(movie));
    EXPECT_EQ(kResourceTypeMovie, reinterpret_cast<MovieObject*>(movie)->typeCode);
    const std::string path = PathOf(reinterpret_cast<MovieObject*>(movie)->file);
    EXPECT_EQ(0u, path.find("/tmp/"));
    EXPECT_TRUE(EndsWith(path, c.extension)) << path;
    // The content has to be compared inside the loop, as the files are expected to be gone after
    // the shutdown tasks.
    EXPECT_EQ(c.data, test::FileText(path));
    paths.push_back(path);
    RuntimeUnlockObject(movie);
  }
  RunShutdownTasks();
  for (const std::string& path : paths) EXPECT_FALSE(Exists(path)) << path;
}

TEST(ResourceManagerTest, MovieByNameIgnoresCase) {
  // Without the terminator this is 12 bytes, just enough to include the form type at offsets 8 to
  // 11 that selects .avi.
  static const char kMovie[] = "RIFF\x10\0\0\0AVI ";
  ResourceManagerAddNamedEntry(kResourceKindMovie, "Intro32020", kMovie, sizeof kMovie - 1, 0);
  Owned name(MakeString("INTRO32020"));
  RuntimeObjectHeader* movie = RuntimeGetMovieByNameFromResourceManager(name.s);
  ASSERT_NE(nullptr, movie);
  const std::string path = PathOf(reinterpret_cast<MovieObject*>(movie)->file);
  EXPECT_TRUE(EndsWith(path, ".avi")) << path;
  RuntimeUnlockObject(movie);
  RunShutdownTasks();
  EXPECT_FALSE(Exists(path));
}

TEST(ResourceManagerTest, SoundPlaysTemporaryCopyFromItsStart) {
  static const char kSound[] = "RIFF\x24\0\0\0WAVEfmt sound bytes";
  // The last argument places the data 4000 bytes into its container. The sound plays a copy that
  // holds nothing else, so its source offset must be 0 and not 4000.
  ResourceManagerAddTypedEntry(kResourceTypeSound, 32021, kSound, sizeof kSound, 4000);
  ResourceManagerAddNamedEntry(kResourceKindSound, "Bell32021", kSound, sizeof kSound, 4000);
  Owned name(MakeString("bell32021"));
  std::vector<std::string> paths;
  for (RuntimeObjectHeader* sound :
       {RuntimeGetSoundFromResourceManager(32021), RuntimeGetSoundByNameFromResourceManager(name.s)}) {
    ASSERT_NE(nullptr, sound);
    EXPECT_EQ("Sound", ClassNameOf(sound));
    const SoundImp* imp = reinterpret_cast<SoundObject*>(sound)->imp;
    ASSERT_NE(nullptr, imp);
    EXPECT_EQ(0, imp->SourceOffset());
    const std::string path = PathOf(imp->Source());
    EXPECT_EQ(0u, path.find("/tmp/"));
    // The length is passed because the data contains zero bytes; the terminating zero was
    // registered too, so it is compared as well.
    EXPECT_EQ(std::string(kSound, sizeof kSound), test::FileText(path));
    paths.push_back(path);
    RuntimeUnlockObject(sound);
  }
  // Each request writes a file of its own, even when both entries refer to the same bytes, so two
  // sounds don't share a temporary file.
  EXPECT_NE(paths[0], paths[1]);
  RunShutdownTasks();
  for (const std::string& path : paths) EXPECT_FALSE(Exists(path)) << path;
}

TEST(ResourceManagerTest, MissingMovieOrSoundGivesNil) {
  ResourceManager manager;
  EXPECT_EQ(nullptr, manager.GetMovie(32022));
  EXPECT_EQ(nullptr, manager.GetMovieByName("Intro32022"));
  EXPECT_EQ(nullptr, RuntimeGetSoundFromResourceManager(32022));
  Owned missing(MakeString("Bell32022"));
  EXPECT_EQ(nullptr, RuntimeGetSoundByNameFromResourceManager(missing.s));
  // The name is unknown among movies as well, so the same string serves for both kinds.
  EXPECT_EQ(nullptr, RuntimeGetMovieByNameFromResourceManager(missing.s));
  EXPECT_EQ(nullptr, RuntimeGetSoundByNameFromResourceManager(nullptr));
  EXPECT_EQ(nullptr, RuntimeGetMovieByNameFromResourceManager(nullptr));
}

}  // namespace
}  // namespace kq
