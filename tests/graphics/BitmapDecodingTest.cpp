/*
 * Tests the decoding of bitmap files into drawables. Most inputs are built in memory from a layout
 * of width, height, bit count, palette and data, and a few are read from disk. Decode hands the
 * bytes to the decoder and Pixels reads the picture back, to be compared with colours worked out
 * by hand or taken from ImageMagick. The assertion recorder separates the two ways to fail: an
 * unknown header is reported, while data that holds no image gives null in silence.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "DrawingTestSupport.h"
#include "graphics/BitmapDrawable.h"
#include "support/AssertRecorder.h"
#include "support/BitmapFile.h"

namespace kq {
namespace {

using test::Asserts;
using test::BitmapFile;
using test::BitmapLayout;

// Lets unique_ptr give up the drawable through DrawableUnlock instead of delete. A null result
// never gets here, as unique_ptr skips its deleter then.
struct Unlock {
  void operator()(Drawable* drawable) const { DrawableUnlock(drawable); }
};

std::unique_ptr<Drawable, Unlock> Decode(const std::vector<uint8_t>& file) {
  return std::unique_ptr<Drawable, Unlock>(
      DrawablePaneDrawBitmap(file.data(), static_cast<uint32_t>(file.size())));
}

// Lists the top row first and each row from the left, so pixel (x, y) is at y * width + x whatever
// the row order of the file.
std::vector<uint32_t> Pixels(Drawable& drawable) {
  std::vector<uint32_t> pixels;
  for (int32_t y = 0; y < drawable.Height(); ++y)
    for (int32_t x = 0; x < drawable.Width(); ++x) pixels.push_back(test::PixelAt(drawable.GetPixmap(), x, y));
  return pixels;
}

using BitmapDecodingTest = test::GdkTest;

// Two rows of two blue-green-red pixels, each row padded to 8 bytes.
const std::vector<uint8_t> kBottomRow = {1, 2, 3, 4, 5, 6, 0, 0};
const std::vector<uint8_t> kTopRow = {7, 8, 9, 10, 11, 12, 0, 0};

// Joins rows in file order; the first vector is taken by value, so the shared row constants stay
// unchanged.
std::vector<uint8_t> Joined(std::vector<uint8_t> first, const std::vector<uint8_t>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST_F(BitmapDecodingTest, BottomUpFileGivesItsFirstRowAsTheBottomRow) {
  auto drawable = Decode(BitmapFile({2, 2, 24, {}, Joined(kBottomRow, kTopRow)}));
  ASSERT_NE(nullptr, drawable);
  EXPECT_EQ(2, drawable->Width());
  EXPECT_EQ(2, drawable->Height());
  EXPECT_EQ(24, drawable->Depth());
  // Bytes 7, 8, 9 are blue, green, red and read back as 0x090807. That row is second in the file
  // but comes first here.
  EXPECT_EQ((std::vector<uint32_t>{0x090807, 0x0C0B0A, 0x030201, 0x060504}), Pixels(*drawable));
}

TEST_F(BitmapDecodingTest, TopDownFileGivesTheSamePicture) {
  auto bottomUp = Decode(BitmapFile({2, 2, 24, {}, Joined(kBottomRow, kTopRow)}));
  // A negative height marks rows stored from the top; the drawable still reports 2.
  auto topDown = Decode(BitmapFile({2, -2, 24, {}, Joined(kTopRow, kBottomRow)}));
  ASSERT_NE(nullptr, topDown);
  EXPECT_EQ(2, topDown->Height());
  EXPECT_EQ(Pixels(*bottomUp), Pixels(*topDown));
}

TEST_F(BitmapDecodingTest, EachBitCountConverts) {
  // Entries are blue, green, red and an unused byte, so the first reads as 0x302010. The core
  // header case has its own palette, with three bytes to an entry.
  const std::vector<uint8_t> palette = {0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 0, 0x70, 0x80, 0x90, 0};
  // At 1 bit, 0xA0 starts with 101 and picks entries 1, 0, 1. At 16 bits, 0x4210 holds 16 in each
  // channel, widened to 8 bits as 16 * 8 + 16 / 4 = 132, or 0x84. In the run-length case, the run
  // 3, 0x12 alternates entries 1, 2, 1 on the bottom row, the absolute run gives 2, 1, 0 on the
  // row above, and pixels left uncoded are white.
  struct {
    BitmapLayout layout;
    std::vector<uint32_t> pixels;
  } const cases[] = {
      {{3, 1, 1, palette, {0xA0, 0, 0, 0}}, {0x605040, 0x302010, 0x605040}},
      {{3, 1, 4, palette, {0x12, 0x00, 0, 0}}, {0x605040, 0x908070, 0x302010}},
      // an index past the palette is black
      {{3, 1, 8, palette, {2, 0, 7, 0}}, {0x908070, 0x302010, 0x000000}},
      {{2, 1, 32, {}, {1, 2, 3, 0xFF, 4, 5, 6, 0xFF}}, {0x030201, 0x060504}},
      {{2, 1, 8, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60}, {1, 0, 0, 0}, true}, {0x605040, 0x302010}},
      // 16 bits without masks are 5-5-5
      {{3, 1, 16, {}, {0x00, 0x7C, 0xE0, 0x03, 0x10, 0x42, 0, 0}}, {0xFF0000, 0x00FF00, 0x848484}},
      // run-length coded 4 bits: a run of three, an end of line, an absolute run of three, the end
      {{5, 2, 4, palette, {3, 0x12, 0, 0, 0, 3, 0x21, 0x00, 0, 1}, false, 2},
       {0x908070, 0x605040, 0x302010, 0xFFFFFF, 0xFFFFFF, 0x605040, 0x908070, 0x605040, 0xFFFFFF, 0xFFFFFF}},
  };
  for (const auto& c : cases) {
    auto drawable = Decode(BitmapFile(c.layout));
    ASSERT_NE(nullptr, drawable) << c.layout.bitCount;
    EXPECT_EQ(c.pixels, Pixels(*drawable)) << c.layout.bitCount << (c.layout.coreHeader ? " core" : "");
  }
  EXPECT_TRUE(Asserts().reports.empty());
}

// A file that cannot be opened gives an empty vector, which the caller checks before decoding.
std::vector<uint8_t> FileBytes(const std::string& name) {
  const char* data = std::getenv("KQRT_TEST_DATA");
  std::ifstream in(std::string(data ? data : "tests") + "/graphics/bitmaps/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Files written by ImageMagick, with the pixels ImageMagick reads from them.
TEST_F(BitmapDecodingTest, FilesWrittenByImageMagickReadAsImageMagickReadsThem) {
  const std::vector<uint32_t> chart = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFFFFFF, 0x000000};
  auto joined = [](std::vector<uint32_t> first, std::vector<uint32_t> second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
  };
  // Nine pixels at 1 bit need a second byte in each row; index 17 is the ninth pixel of the lower
  // row and comes from that byte.
  std::vector<uint32_t> yellow(18, 0xFFFF00);
  yellow[1] = yellow[17] = 0x0000FF;
  std::vector<uint32_t> runs(36, 0x123456);
  for (int x = 2; x <= 9; ++x) runs[x] = 0xFF0000;
  runs[12 + 5] = runs[12 + 7] = 0x00FF00;
  for (int x = 24; x < 36; ++x) runs[x] = 0xFFFF00;
  // The two 16-bit files differ in green, which has 6 bits in one and 5 in the other. A middle
  // grey gives 31 * 4 + 1 = 0x7D from 6 bits but 15 * 8 + 3 = 0x7B from 5.
  const struct {
    const char* name;
    int32_t width, height;
    std::vector<uint32_t> pixels;
  } cases[] = {
      {"bitfields565.bmp", 4, 2, joined(chart, {0x7B7D7B, 0x103052})},
      {"bitfields555.bmp", 4, 2, joined(chart, {0x7B7B7B, 0x103152})},
      {"palette1.bmp", 9, 2, yellow},
      {"rle8.bmp", 12, 3, runs},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> file = FileBytes(c.name);
    ASSERT_FALSE(file.empty()) << c.name;
    auto drawable = Decode(file);
    ASSERT_NE(nullptr, drawable) << c.name;
    EXPECT_EQ(c.width, drawable->Width()) << c.name;
    EXPECT_EQ(c.height, drawable->Height()) << c.name;
    EXPECT_EQ(c.pixels, Pixels(*drawable)) << c.name;
  }
  EXPECT_TRUE(Asserts().reports.empty());
}

TEST_F(BitmapDecodingTest, UnknownHeaderIsReportedAndGivesNothing) {
  std::vector<uint8_t> file = BitmapFile({2, 2, 24, {}, Joined(kBottomRow, kTopRow)});
  // The header's size follows the 14 bytes of the file header, and 20 is the size of no known
  // header.
  file[14] = 20;
  EXPECT_EQ(nullptr, Decode(file));
  ASSERT_EQ(1u, Asserts().reports.size());
  EXPECT_EQ("0", Asserts().reports[0].condition);
  EXPECT_EQ("../Common/drawable", Asserts().reports[0].sourcePath);
}

TEST_F(BitmapDecodingTest, DataThatHoldsNoImageGivesNothing) {
  const std::vector<uint8_t> truncated = BitmapFile({2, 2, 24, {}, kBottomRow});
  const std::vector<uint8_t> empty = BitmapFile({0, 2, 24, {}, {}});
  // The rows would take 2^41 bytes, which is 0 in 32-bit arithmetic, so a size computed that way
  // would let four bytes pass as enough.
  const std::vector<uint8_t> huge16 = BitmapFile({1 << 20, 1 << 20, 16, {}, {0, 0, 0, 0}});
  // Rows that the data holds, but wider than a drawable can be.
  const std::vector<uint8_t> wide = BitmapFile({40000, 1, 1, {}, std::vector<uint8_t>(5000, 0)});
  const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
  // Run-length data of ten bytes cannot stand for 30,000 x 30,000 pixels.
  const std::vector<uint8_t> runsTooFew = BitmapFile({30000, 30000, 8, {}, {255, 0, 255, 0, 0, 0, 255, 0, 0, 1}, false, 1});
  for (const auto* file : {&truncated, &empty, &huge16, &wide, &text, &runsTooFew}) EXPECT_EQ(nullptr, Decode(*file));
  // A null pointer is refused even when the count claims 100 bytes.
  EXPECT_EQ(nullptr, DrawablePaneDrawBitmap(nullptr, 100));
  EXPECT_TRUE(Asserts().reports.empty());
}

}  // namespace
}  // namespace kq
