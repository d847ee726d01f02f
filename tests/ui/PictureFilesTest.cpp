/*
 * Tests saving pictures to files and opening them again, and what happens when either is
 * impossible. Most tests compute a picture from a colour function, save it through a folder item,
 * reopen that item and compare pixels or file bytes. Others write hand-made files, some of them
 * broken or oversized, and check the detected format or that opening gives nil. The fixture holds
 * the temporary folder and the objects a test makes, and records the exceptions that are raised.
 */
#include "ui/PictureFilesGTK.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "files/FolderItem.h"
#include "files/FolderItemExports.h"
#include "files/PictureFormats.h"
#include "graphics/DrawingTestSupport.h"
#include "graphics/Picture.h"
#include "graphics/PicturePixbufGTK.h"
#include "kernel/loader/RelocEntry.h"
#include "lang/UnsupportedFormatTestSupport.h"
#include "support/BitmapFile.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

using Pixels = std::vector<uint32_t>;

// The colours computed for this size rely on it: red reaches 15 * 16 = 240 and green 8 * 28 + 15 =
// 239, so neither wraps round at 256.
constexpr int32_t kWidth = 16;
constexpr int32_t kHeight = 9;

// Every pixel differs from its neighbours in each channel.
uint32_t PatternAt(int32_t x, int32_t y) {
  // The result is packed as 0xRRGGBB, the order in which PictureOf takes it apart. At (3, 2) red
  // is 48, green 59 and blue 42, which gives 0x303B2A.
  return static_cast<uint32_t>((x * 16) & 255) << 16 | static_cast<uint32_t>((y * 28 + x) & 255) << 8 |
         static_cast<uint32_t>((x * y * 7) & 255);
}

// A gentle gradient, which JPEG keeps close at any quality.
uint32_t GradientAt(int32_t x, int32_t y) {
  // There is no mask here, so x and y must stay below 128 or a channel would spill into the next.
  // The 96-pixel square used below reaches 190.
  return static_cast<uint32_t>(x * 2) << 16 | static_cast<uint32_t>(y * 2) << 8 | 128;
}

bool IsCommandAvailable(const char* command) {
  // The shell's own lookup exits with 0 when it finds the command; its output is thrown away, so
  // only the exit status counts.
  return std::system(("command -v " + std::string(command) + " >/dev/null 2>&1").c_str()) == 0;
}

int64_t FileSize(const std::string& path) {
  struct stat status;
  // -1 stands for a file that is not there, which keeps it apart from an empty one.
  return stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

void AppendBigEndian(std::string* bytes, uint32_t value) {
  // PNG stores its numbers with the highest byte first: 16000, or 0x3E80, becomes 00 00 3E 80.
  for (int shift : {24, 16, 8, 0}) bytes->push_back(static_cast<char>(value >> shift));
}

// A chunk is its length, its type, its data and a checksum. The length counts the data alone, but
// the checksum covers the type as well, so the two are joined first. For the empty IEND chunk the
// length is 0 and the checksum is that of the four letters.
void AppendChunk(std::string* png, const char* type, const std::string& data) {
  AppendBigEndian(png, static_cast<uint32_t>(data.size()));
  const std::string typed = type + data;
  *png += typed;
  AppendBigEndian(png, static_cast<uint32_t>(
                           crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// A valid PNG of black pixels, one bit each, so that a picture of many
// pixels takes little room and little time to write.
std::string BlackPNG(uint32_t width, uint32_t height) {
  std::string header;
  AppendBigEndian(&header, width);
  AppendBigEndian(&header, height);
  // The length is given because the text contains zero bytes, at which a plain C string would end.
  header += std::string("\x01\x00\x00\x00\x00", 5);  // one bit of grey, no interlace
  // Each row is one filter byte followed by the pixels, eight to a byte and rounded up: a width of
  // 32767 takes 1 + 4096 bytes. All zeros mean no filter and black pixels.
  const std::vector<Bytef> rows(static_cast<size_t>(height) * (1 + (width + 7) / 8), 0);
  // The buffer has room for the worst case. compress2 puts the real length into packedSize, and
  // only that much goes into the file.
  std::vector<Bytef> packed(compressBound(static_cast<uLong>(rows.size())));
  uLongf packedSize = static_cast<uLongf>(packed.size());
  compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 9);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(&png, "IHDR", header);
  AppendChunk(&png, "IDAT", std::string(packed.begin(), packed.begin() + packedSize));
  AppendChunk(&png, "IEND", "");
  return png;
}

// Objects that a test gets from the library pass through Keep, which lets tests nest calls without
// unlocking anything themselves.
class PictureFilesTest : public test::GdkTest {
 protected:
  RuntimeObjectHeader* Keep(RuntimeObjectHeader* object) {
    // Nil is passed on but not stored, so a call that may fail can be wrapped and its answer
    // checked afterwards.
    if (object) kept.push_back(object);
    return object;
  }
  RuntimeObjectHeader* Item(const std::string& name) {
    return Keep(NewFolderItemForPath((folder.path + "/" + name).c_str()));
  }
  std::string PathOf(const std::string& name) const { return folder.path + "/" + name; }
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before anything reads it.
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }
  RuntimeObjectHeader* PictureOf(uint32_t (*colour)(int32_t, int32_t), int32_t width, int32_t height) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        // Rows are found through the rowstride because a pixbuf may pad them: at 3 bytes a pixel,
        // a row can take more than width * 3 bytes.
        guchar* pixel = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) + x * 3;
        const uint32_t value = colour(x, y);
        pixel[0] = static_cast<guchar>(value >> 16);
        pixel[1] = static_cast<guchar>(value >> 8);
        pixel[2] = static_cast<guchar>(value);
      }
    }
    RuntimeObjectHeader* picture = Keep(PixbufToPicture(pixbuf, false));
    // The picture is made by now, so the test's own reference to the pixbuf can go.
    g_object_unref(pixbuf);
    return picture;
  }
  // Reads the pixels back row by row, the same order that Expected uses. A nil picture, or one
  // that gives no pixbuf, yields an empty list, so a comparison fails without a crash.
  static Pixels PixelsOf(RuntimeObjectHeader* picture) {
    Pixels pixels;
    GdkPixbuf* pixbuf = picture ? PictureToPixbuf(picture, false) : nullptr;
    if (!pixbuf) return pixels;
    for (int32_t y = 0; y < gdk_pixbuf_get_height(pixbuf); ++y) {
      for (int32_t x = 0; x < gdk_pixbuf_get_width(pixbuf); ++x) {
        // The step is the pixbuf's own channel count, as a reopened picture may come with 3 or 4
        // bytes a pixel.
        pixels.push_back(test::RGBOf(gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) +
                                     x * gdk_pixbuf_get_n_channels(pixbuf)));
      }
    }
    g_object_unref(pixbuf);
    return pixels;
  }
  static Pixels Expected(uint32_t (*colour)(int32_t, int32_t), int32_t width, int32_t height) {
    Pixels pixels;
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) pixels.push_back(colour(x, y));
    }
    return pixels;
  }
  // The mean difference per channel between the pixels and the gradient.
  static double MeanGradientError(const Pixels& pixels, int32_t width) {
    double total = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
      // Turns the index back into a position: with a width of 96, pixel 100 is at x 4, y 1.
      const uint32_t want = GradientAt(static_cast<int32_t>(i % width), static_cast<int32_t>(i / width));
      for (int shift : {0, 8, 16}) {
        total += std::abs(static_cast<int>((pixels[i] >> shift) & 255) - static_cast<int>((want >> shift) & 255));
      }
    }
    // No pixels give a huge error and not 0, so a picture that did not open cannot pass as a
    // perfect copy.
    return pixels.empty() ? 1e9 : total / (3.0 * static_cast<double>(pixels.size()));
  }
  void TearDown() override {
    // Unlocks in the reverse order of making, so later objects go before the ones they were made
    // from.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) RuntimeUnlockObject(*it);
  }

  test::TempFolder folder;
  std::vector<RuntimeObjectHeader*> kept;
  test::RecordRaises raises;
};

TEST(PictureFileExports, AreInTheTable) {
  for (const char* name :
       {"FolderItemOpenImage", "FolderItemOpenVectorImage", "FolderItemSaveAsPicture", "FolderItemSaveAsJPEG"}) {
    EXPECT_NE(nullptr, RelocEntryFindFirst(name)) << name;
  }
}

TEST_F(PictureFilesTest, FormatComesFromTheNameThenTheFirstBytes) {
  struct Case {
    const char* name;
    std::string content;
    int32_t format;
  };
  // The name wins over the content: "x.JPG" is a JPEG even though it starts with "BM". Only when
  // the extension says nothing are the first bytes read, and then both letters must be there in
  // the right order, so "B" and "MB" stay unknown.
  for (const Case& c : {Case{"x.JPG", "BM", kPictureFormatJPEG}, Case{"x.jpeg", "", kPictureFormatJPEG},
                        Case{"x.Png", "", kPictureFormatPNG}, Case{"x.tif", "", kPictureFormatTIFF},
                        Case{"x.TIFF", "", kPictureFormatTIFF}, Case{"x.gif", "", kPictureFormatGIF},
                        Case{"x.pict", "", kPictureFormatPICT}, Case{"x.PCT", "", kPictureFormatPICT},
                        Case{"x.xpm", "", kPictureFormatXPM}, Case{"x.xbm", "", kPictureFormatXBM},
                        Case{"bitmap", "BM rest", kPictureFormatBMP}, Case{"short", "B", kPictureFormatUnknown},
                        Case{"empty", "", kPictureFormatUnknown}, Case{"text.txt", "MB", kPictureFormatUnknown}}) {
    SCOPED_TRACE(c.name);
    WriteBytes(c.name, c.content);
    EXPECT_EQ(DetectPictureFormat(FolderItemGetImp(Item(c.name))), c.format);
  }
  // An item can stand for a file that does not exist; there are no bytes to read, and the format
  // is unknown.
  EXPECT_EQ(DetectPictureFormat(FolderItemGetImp(Item("missing"))), kPictureFormatUnknown);
}

TEST_F(PictureFilesTest, LosslessFormatsRoundTripPixelForPixel) {
  RuntimeObjectHeader* picture = PictureOf(&PatternAt, kWidth, kHeight);
  ASSERT_NE(picture, nullptr);
  struct Case {
    const char* name;
    int32_t format;
  };
  // The extensionless bitmap is told by its first bytes when it is opened.
  for (const Case& c : {Case{"saved.png", kPictureFormatPNG}, Case{"plain", kPictureFormatUnknown},
                        Case{"saved.bmp", kPictureFormatBMP}, Case{"bitmap", kPictureFormatBMP},
                        Case{"saved.tiff", kPictureFormatTIFF}}) {
    SCOPED_TRACE(c.name);
    RuntimeObjectHeader* item = Item(c.name);
    // Saving goes by the format passed in and not by the name, which is how "bitmap" becomes a BMP
    // without an extension.
    EXPECT_TRUE(FolderItemSaveAsPicture(item, picture, c.format));
    EXPECT_EQ(FolderItemGetLastError(item, 0), 0);
    RuntimeObjectHeader* reopened = Keep(FolderItemOpenImage(item));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(pictureWidthGetter(reopened, 0), kWidth);
    EXPECT_EQ(pictureHeightGetter(reopened, 0), kHeight);
    EXPECT_EQ(PixelsOf(reopened), Expected(&PatternAt, kWidth, kHeight));
  }
  EXPECT_EQ(test::FileText(PathOf("bitmap")).substr(0, 2), "BM");
  // Saving with the unknown format falls back to PNG. The comparison starts at the second byte, as
  // the first one of a PNG is not a letter.
  EXPECT_EQ(test::FileText(PathOf("plain")).substr(1, 3), "PNG");
}

TEST_F(PictureFilesTest, JPEGQualityShowsInSizeAndError) {
  constexpr int32_t kSide = 96;
  RuntimeObjectHeader* picture = PictureOf(&GradientAt, kSide, kSide);
  ASSERT_NE(picture, nullptr);
  RuntimeObjectHeader* low = Item("low.jpg");
  RuntimeObjectHeader* high = Item("high.jpg");
  EXPECT_TRUE(FolderItemSaveAsPicture(low, picture, kPictureFormatJPEGLow));
  // The call without a format saves at the default quality, which must give a larger file and a
  // smaller error than the low setting.
  EXPECT_TRUE(FolderItemSaveAsJPEG(high, picture));
  EXPECT_EQ(test::FileText(PathOf("high.jpg")).substr(0, 2), "\xFF\xD8");
  EXPECT_LT(FileSize(PathOf("low.jpg")), FileSize(PathOf("high.jpg")));
  const double lowError = MeanGradientError(PixelsOf(Keep(FolderItemOpenImage(low))), kSide);
  const double highError = MeanGradientError(PixelsOf(Keep(FolderItemOpenImage(high))), kSide);
  EXPECT_LT(highError, lowError);
  // Even the low quality may be off by less than 8 of 255 steps a channel on average. The limit
  // also catches a picture that did not open, whose error is 1e9.
  EXPECT_LT(lowError, 8.0);
  EXPECT_LT(highError, 1.0) << "the default quality keeps a photograph's gradients (50 gave 1.36)";
}

TEST_F(PictureFilesTest, SavingIntoAMissingFolderAnswersFalseWithTheError) {
  RuntimeObjectHeader* picture = PictureOf(&PatternAt, kWidth, kHeight);
  RuntimeObjectHeader* item = Keep(NewFolderItemForPath((folder.path + "/nowhere/x.png").c_str()));
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(FolderItemSaveAsPicture(item, picture, kPictureFormatPNG));
  // The reason for the failure stays on the item, as the system's own error number.
  EXPECT_EQ(FolderItemGetLastError(item, 0), ENOENT);
  // A depth of 0 makes a vector picture. Its target folder exists, so this failure comes from the
  // picture and is reported as EIO, not ENOENT.
  RuntimeObjectHeader* vector = Keep(newPicture(4, 4, 0));
  RuntimeObjectHeader* writable = Item("vector.png");
  EXPECT_FALSE(FolderItemSaveAsPicture(writable, vector, kPictureFormatPNG)) << "a vector picture has no pixels";
  EXPECT_EQ(FolderItemGetLastError(writable, 0), EIO);
}

TEST_F(PictureFilesTest, UnsupportedFormatsRaiseAndTouchNothing) {
  RuntimeObjectHeader* picture = PictureOf(&PatternAt, kWidth, kHeight);
  RuntimeObjectHeader* item = Item("x.gif");
  EXPECT_FALSE(FolderItemSaveAsPicture(item, picture, kPictureFormatGIF));
  // Taking the messages also empties the list, so the next check sees only what its own call
  // raised.
  EXPECT_EQ(test::TakeUnsupportedFormatMessages(),
            test::Messages{"SaveAsPicture doesn't support format 402 in Linux."});
  // The format is refused before the file is created, so not even an empty file is left behind.
  EXPECT_EQ(FileSize(PathOf("x.gif")), -1);
  EXPECT_EQ(FolderItemOpenVectorImage(item), nullptr);
  EXPECT_EQ(test::TakeUnsupportedFormatMessages(),
            test::Messages{"OpenAsPicture doesn't support format 1 in Linux"});
  EXPECT_FALSE(FolderItemSaveAsJPEG(item, nullptr));
  const std::vector<test::RaisedException> raised = test::RecordRaises::Take();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].className, "NilObjectException");
}

TEST_F(PictureFilesTest, BadFilesOpenAsNil) {
  // The header claims a row of 40,000 pixels at 24 bits, which would be 120,000 bytes, but only 4
  // bytes of pixels follow.
  std::vector<uint8_t> tooWide = test::BitmapFile({40000, 1, 24, {}, std::vector<uint8_t>(4, 0)});
  std::string hugeBitmap = "#define h_width 40000\n#define h_height 1\nstatic char h_bits[] = {\n";
  // XBM holds eight pixels in a byte, so 5,000 bytes make a complete row. The data matches the
  // header, and what is left to refuse is the width.
  for (int i = 0; i < 40000 / 8; ++i) hugeBitmap += " 0x00,";
  hugeBitmap += " };\n";
  struct Case {
    const char* name;
    std::string content;
  };
  // The cases go from no bytes at all, through a cut-off signature and plain text under picture
  // names, to headers whose size cannot be accepted. Each must give nil.
  for (const Case& c :
       {Case{"empty.png", ""}, Case{"one.png", "\x89"}, Case{"text.png", "not a picture at all"},
        Case{"text.jpg", "still not a picture"}, Case{"bitmap", "BM"}, Case{"short", "BMxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        Case{"wide", std::string(tooWide.begin(), tooWide.end())},
        Case{"huge.xbm", hugeBitmap},
        Case{"text.xpm", "/* XPM */ nothing"}, Case{"text.pict", "not a PICT"}}) {
    SCOPED_TRACE(c.name);
    WriteBytes(c.name, c.content);
    EXPECT_EQ(FolderItemOpenImage(Item(c.name)), nullptr);
  }
  EXPECT_EQ(FolderItemOpenImage(Item("absent.png")), nullptr);
}

// 16,000 x 16,000 pixels would take a gigabyte decoded, beside the picture's
// own pixels: more than a 32-bit process can hold. The small file is refused
// before it is decoded; one of fewer pixels opens.
TEST_F(PictureFilesTest, PicturesTooLargeToHoldOpenAsNil) {
  // The black rows come to about 32 million bytes but pack very small, so the size of the file
  // gives no hint of what decoding it would need.
  WriteBytes("huge.png", BlackPNG(16000, 16000));
  EXPECT_EQ(FolderItemOpenImage(Item("huge.png")), nullptr);
  // Very wide but only 8 rows high, 262,136 pixels in all, which shows that the limit is not on a
  // width of this size.
  WriteBytes("wide.png", BlackPNG(32767, 8));
  RuntimeObjectHeader* wide = Keep(FolderItemOpenImage(Item("wide.png")));
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(pictureWidthGetter(wide, 0), 32767);
}

TEST_F(PictureFilesTest, TextFormatsOpen) {
  // The first string gives 3 columns, 2 rows, 2 colours and 1 letter for each colour. The rows
  // "rbr" and "bbb" then read as red, blue, red and three times blue.
  WriteBytes("two.xpm",
             "/* XPM */\nstatic char* two[] = {\"3 2 2 1\", \"r c #FF0000\", \"b c #0000FF\", \"rbr\", \"bbb\"};\n");
  // The lowest bit is the leftmost pixel and a set bit is black: 0x05 gives black, white, black
  // and 0x02 gives white, black, white.
  WriteBytes("two.xbm", "#define t_width 3\n#define t_height 2\nstatic char t_bits[] = {\n  0x05, 0x02 };\n");
  const Pixels xpm = PixelsOf(Keep(FolderItemOpenImage(Item("two.xpm"))));
  EXPECT_EQ(xpm, (Pixels{test::kRed, test::kBlue, test::kRed, test::kBlue, test::kBlue, test::kBlue}));
  const Pixels xbm = PixelsOf(Keep(FolderItemOpenImage(Item("two.xbm"))));
  EXPECT_EQ(xbm, (Pixels{test::kBlack, test::kWhite, test::kBlack, test::kWhite, test::kBlack, test::kWhite}));
}

TEST_F(PictureFilesTest, PicturesMadeByTheConverterOpen) {
  if (!IsCommandAvailable("convert")) GTEST_SKIP() << "ImageMagick's convert is not installed";
  RuntimeObjectHeader* picture = PictureOf(&PatternAt, kWidth, kHeight);
  // The converter needs this file as its input, so a failed save ends the test here.
  ASSERT_TRUE(FolderItemSaveAsPicture(Item("source.png"), picture, kPictureFormatPNG));
  for (const char* name : {"made.pict", "made.gif"}) {
    SCOPED_TRACE(name);
    // The converter picks its output format from the extension. The quotes keep a path with spaces
    // together as one argument.
    const std::string command = "convert '" + PathOf("source.png") + "' '" + PathOf(name) + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    RuntimeObjectHeader* opened = Keep(FolderItemOpenImage(Item(name)));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(pictureWidthGetter(opened, 0), kWidth);
    EXPECT_EQ(pictureHeightGetter(opened, 0), kHeight);
  }
  // Only the PICT is compared pixel by pixel; for the GIF the test checks the size alone.
  EXPECT_EQ(PixelsOf(Keep(FolderItemOpenImage(Item("made.pict")))), Expected(&PatternAt, kWidth, kHeight));
}

}  // namespace
}  // namespace kq
