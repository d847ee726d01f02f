// Pictures against GDK doing the same work in the same X server.
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "files/FolderItem.h"
#include "files/FolderItemExports.h"
#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"
#include "graphics/PixMapRotate.h"
#include "graphics/RGBSurface.h"

#include "BenchRow.h"
#include "tests/net/PeerProcess.h"

namespace kqbench {
namespace {

// Pictures against GDK doing the same work in the same X server; both sides
// end with gdk_flush, so the server's share is counted for each. `size` is the
// number of rounds; the result is the target's pixels read back.
using PictureHolder = std::shared_ptr<kq::RuntimeObjectHeader>;

// The holder unlocks the picture when its last copy goes, so a trial's closures keep the picture
// alive by copying the holder. The graphics object is needed for the fill alone and is unlocked
// here.
PictureHolder FilledPicture(int width, int height, uint32_t color) {
  kq::RuntimeObjectHeader* picture = kq::newPicture(width, height, 32);
  kq::RuntimeObjectHeader* graphics = kq::pictureGraphicsGetter(picture, 0);
  kq::graphicsForeColorSetter(graphics, 0, color);
  kq::RuntimeGraphicsFillRect(graphics, 0, 0, width, height);
  kq::RuntimeUnlockObject(graphics);
  return PictureHolder(picture, kq::RuntimeUnlockObject);
}

// The null destination makes GDK allocate a new pixbuf, which the caller must unref. The size
// comes from the picture, so the read-back covers all of it.
GdkPixbuf* PixelsOf(kq::RuntimeObjectHeader* picture) {
  GdkPixmap* pixmap = kq::PictureDrawable(picture)->GetPixmap();
  return gdk_pixbuf_get_from_drawable(nullptr, pixmap, gdk_colormap_get_system(), 0, 0, 0, 0,
                                      kq::pictureWidthGetter(picture, 0), kq::pictureHeightGetter(picture, 0));
}

uint64_t FoldPixels(kq::RuntimeObjectHeader* picture) {
  GdkPixbuf* pixels = PixelsOf(picture);
  // PNGLoadRow's peer starts its fold from this same value; the two must change together or its
  // results no longer match those of FoldPixels.
  uint64_t hash = 1469598103934665603ull;
  // Only the bytes that hold pixels are folded. A row may be padded up to its rowstride, and
  // padding has no defined content: five pixels of three channels are 15 bytes even where the next
  // row starts at byte 16.
  const size_t rowBytes = size_t(gdk_pixbuf_get_width(pixels)) * gdk_pixbuf_get_n_channels(pixels);
  for (int y = 0; y < gdk_pixbuf_get_height(pixels); ++y) {
    hash = Fold(gdk_pixbuf_get_pixels(pixels) + size_t(y) * gdk_pixbuf_get_rowstride(pixels), rowBytes, hash);
  }
  g_object_unref(pixels);
  return hash;
}

// The closure owns a copy of the holder, so the picture is still there when the result is asked
// for after the work has ended.
std::function<uint64_t()> PixelsResult(PictureHolder picture) {
  return [picture] { return FoldPixels(picture.get()); };
}

// The pixmap's own graphics context, released with the trial.
std::shared_ptr<GdkGC> ContextFor(kq::RuntimeObjectHeader* picture) {
  return std::shared_ptr<GdkGC>(gdk_gc_new(kq::PictureDrawable(picture)->GetPixmap()), g_object_unref);
}

// Copies a square from the pixbuf's top left corner to the picture's. The pixbuf must be at least
// `side` pixels in both directions.
void DrawWhole(kq::RuntimeObjectHeader* target, GdkGC* gc, GdkPixbuf* pixels, int side) {
  gdk_draw_pixbuf(kq::PictureDrawable(target)->GetPixmap(), gc, pixels, 0, 0, 0, 0, side, side, GDK_RGB_DITHER_NONE, 0,
                  0);
}

// The pictures and contexts are made before the Trial is returned, so its first closure, the work,
// holds drawing and the flush but no set-up. The second closure reads the target back.
Row ScaledDrawPictureRow() {
  Side ours = [](int size) {
    PictureHolder source = FilledPicture(200, 200, 0x3060C0);
    PictureHolder target = FilledPicture(400, 400, 0xFFFFFF);
    PictureHolder graphics(kq::pictureGraphicsGetter(target.get(), 0), kq::RuntimeUnlockObject);
    return Trial{[=] {
                   for (int r = 0; r < size; ++r) {
                     kq::RuntimeGraphicsDrawPicture(graphics.get(), source.get(), 0, 0, 400, 400, 0, 0, 200, 200);
                   }
                   gdk_flush();
                 },
                 PixelsResult(target)};
  };
  Side theirs = [](int size) {
    PictureHolder source = FilledPicture(200, 200, 0x3060C0);
    PictureHolder target = FilledPicture(400, 400, 0xFFFFFF);
    std::shared_ptr<GdkPixbuf> pixels(PixelsOf(source.get()), g_object_unref);
    std::shared_ptr<GdkGC> gc = ContextFor(target.get());
    return Trial{[=] {
                   // The peer scales once for a whole trial, however many rounds follow, and that
                   // one scaling is part of its work. The source has a single colour, so
                   // nearest-neighbour scaling gives the same pixels as a smoother filter would.
                   GdkPixbuf* scaled = gdk_pixbuf_scale_simple(pixels.get(), 400, 400, GDK_INTERP_NEAREST);
                   for (int r = 0; r < size; ++r) DrawWhole(target.get(), gc.get(), scaled, 400);
                   gdk_flush();
                   g_object_unref(scaled);
                 },
                 PixelsResult(target)};
  };
  return {"DrawPicture 200x200 scaled to 400x400", "scale once, gdk_draw_pixbuf", 0, 12, 1000, 2, ours, theirs};
}

// A four-way fill by spans on plain 0xRRGGBB words.
void FillPlainPixels(std::vector<uint32_t>& pixels, int width, int height, int x, int y, uint32_t color) {
  const uint32_t old = pixels[y * width + x];
  // Without this return the loop would never end: painted pixels would still equal `old`, so each
  // span would seed its neighbours again and again.
  if (old == color) return;
  std::vector<std::pair<int, int>> seeds = {{x, y}};
  while (!seeds.empty()) {
    auto [seedX, seedY] = seeds.back();
    seeds.pop_back();
    uint32_t* row = &pixels[seedY * width];
    // A pixel can be seeded from the row above and the row below, or be painted by a wider span
    // before its seed is popped. Such a seed has nothing left to do.
    if (row[seedX] != old) continue;
    int left = seedX;
    while (left > 0 && row[left - 1] == old) --left;
    int right = seedX;
    while (right < width - 1 && row[right + 1] == old) ++right;
    // The whole span is painted before its neighbours are looked at, so seeds that lead back to
    // this row find it done.
    for (int i = left; i <= right; ++i) row[i] = color;
    for (int neighbour : {seedY - 1, seedY + 1}) {
      if (neighbour < 0 || neighbour >= height) continue;
      const uint32_t* next = &pixels[neighbour * width];
      for (int i = left; i <= right; ++i) {
        // Seeds only the first pixel of each matching run, as popping the seed widens it to the
        // full run. For a span from 2 to 6 whose neighbour matches at 2, 3, 5 and 6, the seeds are
        // 2 and 5. The test for `left` comes first, so next[i - 1] is never read before the start
        // of the span.
        if (next[i] == old && (i == left || next[i - 1] != old)) seeds.push_back({i, neighbour});
      }
    }
  }
}

constexpr int kFillSide = 500;

// Round 0 fills with red, round 1 with white, and so on. The picture starts white, so each round
// meets a colour other than its own and has the full square to paint; one fixed colour would leave
// later rounds with nothing to do.
uint32_t FillColor(int round) { return round % 2 ? 0xFFFFFF : 0xFF0000; }

// One round of the peer's fill: read back, fill plain words, draw.
void PeerFloodFill(kq::RuntimeObjectHeader* picture, GdkGC* gc, int round) {
  const int side = kFillSide;
  // The read-back pixbuf also serves as the buffer that is drawn at the end, so only the three
  // colour bytes of each pixel are rewritten and its layout stays as GDK made it.
  GdkPixbuf* read = PixelsOf(picture);
  std::vector<uint32_t> plain(side * side);
  guchar* bytes = gdk_pixbuf_get_pixels(read);
  const int stride = gdk_pixbuf_get_rowstride(read);
  const int channels = gdk_pixbuf_get_n_channels(read);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Positions go by the pixbuf's own stride and channel count, while the plain words are
      // packed with no padding, so the two need separate index sums.
      const guchar* p = bytes + y * stride + x * channels;
      // Red goes to the top of the word: bytes 0x30, 0x60, 0xC0 become 0x3060C0, the same order
      // FillColor uses.
      plain[y * side + x] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
  }
  FillPlainPixels(plain, side, side, side / 2, side / 2, FillColor(round));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      guchar* p = bytes + y * stride + x * channels;
      p[0] = guchar(plain[y * side + x] >> 16);
      p[1] = guchar(plain[y * side + x] >> 8);
      p[2] = guchar(plain[y * side + x]);
    }
  }
  DrawWhole(picture, gc, read, side);
  g_object_unref(read);
}

Row FloodFillRow() {
  Side ours = [](int size) {
    PictureHolder picture = FilledPicture(kFillSide, kFillSide, 0xFFFFFF);
    PictureHolder surface(kq::pictureRGBSurfaceGetter(picture.get(), 0), kq::RuntimeUnlockObject);
    // This closure captures the surface but not the picture, which it never names; the copy inside
    // PixelsResult keeps the picture alive.
    return Trial{[=] {
                   for (int r = 0; r < size; ++r) {
                     // The seed is the centre and the colour follows the round number, exactly as
                     // in PeerFloodFill. Both sides must keep the same seed and colours for their
                     // final pixels to match.
                     kq::rgbSurfaceSeedFill(surface.get(), kFillSide / 2, kFillSide / 2, FillColor(r));
                   }
                   gdk_flush();
                 },
                 PixelsResult(picture)};
  };
  Side theirs = [](int size) {
    PictureHolder picture = FilledPicture(kFillSide, kFillSide, 0xFFFFFF);
    std::shared_ptr<GdkGC> gc = ContextFor(picture.get());
    return Trial{[=] {
                   for (int r = 0; r < size; ++r) PeerFloodFill(picture.get(), gc.get(), r);
                   gdk_flush();
                 },
                 PixelsResult(picture)};
  };
  return {"FloodFill of 500x500, rounds", "read back, plain fill, draw", 0, 12, 10, 2, ours, theirs};
}

// Every pixel of a side x side picture of many colours inverted; `size` is the side.
PictureHolder ColourfulPicture(int side) {
  PictureHolder picture = FilledPicture(side, side, 0xFFFFFF);
  kq::RuntimeObjectHeader* graphics = kq::pictureGraphicsGetter(picture.get(), 0);
  // Vertical bands eight pixels wide, each the full height.
  for (int band = 0; band < side; band += 8) {
    // The product is taken first and then masked to 24 bits: band 8 gives 0x081828, and band 256
    // gives 0x01030500, which is cut to 0x030500.
    kq::graphicsForeColorSetter(graphics, 0, uint32_t(band) * 0x010305u & 0xFFFFFF);
    kq::RuntimeGraphicsFillRect(graphics, band, 0, 8, side);
  }
  kq::RuntimeUnlockObject(graphics);
  return picture;
}

// The application's filter: s.Pixel(x, y) = s.Pixel(x, y) Xor &hFFFFFF over
// every pixel; the peer reads the pixels back once, inverts them in a plain
// loop and draws them, as a GDK program does.
Row InvertFilterRow(const char* work, int side) {
  Side ours = [](int size) {
    PictureHolder picture = ColourfulPicture(size);
    PictureHolder surface(kq::pictureRGBSurfaceGetter(picture.get(), 0), kq::RuntimeUnlockObject);
    return Trial{[=] {
                   for (int y = 0; y < size; ++y) {
                     for (int x = 0; x < size; ++x) {
                       // One get and one set for each pixel, with no read-back of the whole
                       // picture in between, since the cost of these two calls in turn is what the
                       // row measures.
                       kq::rgbSurfaceSetPixel(surface.get(), x, y, kq::rgbSurfaceGetPixel(surface.get(), x, y) ^ 0xFFFFFF);
                     }
                   }
                   gdk_flush();
                 },
                 PixelsResult(picture)};
  };
  Side theirs = [](int size) {
    PictureHolder picture = ColourfulPicture(size);
    std::shared_ptr<GdkGC> gc = ContextFor(picture.get());
    return Trial{[=] {
                   GdkPixbuf* read = PixelsOf(picture.get());
                   guchar* bytes = gdk_pixbuf_get_pixels(read);
                   for (int y = 0; y < size; ++y) {
                     // Each row starts at a multiple of the rowstride and then steps by the
                     // channel count, so neither padding nor a fourth channel shifts the colours.
                     guchar* p = bytes + y * gdk_pixbuf_get_rowstride(read);
                     for (int x = 0; x < size; ++x, p += gdk_pixbuf_get_n_channels(read)) {
                       // Inverting a byte equals Xor with 0xFF, so the three together match the
                       // other side's Xor with 0xFFFFFF: 0x08 becomes 0xF7.
                       p[0] = guchar(~p[0]);
                       p[1] = guchar(~p[1]);
                       p[2] = guchar(~p[2]);
                     }
                   }
                   DrawWhole(picture.get(), gc.get(), read, size);
                   g_object_unref(read);
                   gdk_flush();
                 },
                 PixelsResult(picture)};
  };
  // The three sides are rows of their own: time grows with the pixel count.
  return {work, "one read-back, a plain loop, one draw", 0, 0, side, 16, ours, theirs};
}

constexpr int kLineSide = 400;

uint32_t LineColor(int line) { return uint32_t(line) * 0x9E3779u & 0xFFFFFF; }

// A chart's Paint: `size` lines, a new ForeColor before each. The peer is a
// plain GDK program in a process of its own drawing the same lines on its own
// pixmap in the same X server; its clock runs from the request to its answer.
Row ColouredLinesRow() {
  Side ours = [](int size) {
    PictureHolder picture = FilledPicture(kLineSide, kLineSide, 0xFFFFFF);
    PictureHolder graphics(kq::pictureGraphicsGetter(picture.get(), 0), kq::RuntimeUnlockObject);
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) {
                     kq::graphicsForeColorSetter(graphics.get(), 0, LineColor(i));
                     kq::RuntimeGraphicsDrawLine(graphics.get(), i % kLineSide, 0, kLineSide - 1 - i % kLineSide,
                                                 kLineSide - 1);
                   }
                   gdk_flush();
                 },
                 PixelsResult(picture)};
  };
  Side theirs = [](int size) {
    // Both closures talk to the same process, so they share one pointer to it; the process object
    // lasts until the trial lets go of both.
    auto peer = std::make_shared<kq::test::PeerProcess>(KQRT_COLOURED_LINES_PEER, std::vector<std::string>{});
    peer->Say("clear");
    // Takes the answer to "clear". Left unread, it would be taken for the answer to "draw", and
    // the clock would stop before the lines were drawn.
    peer->NextLine();
    return Trial{[=] {
                   peer->Say("draw " + std::to_string(size));
                   peer->NextLine();
                 },
                 [=] {
                   peer->Say("fold");
                   // The answer is the fold as a decimal number. It is parsed as unsigned 64-bit
                   // because a hash may use the top bit.
                   return uint64_t(std::strtoull(peer->NextLine().c_str(), nullptr, 10));
                 }};
  };
  return {"Lines with a new ForeColor each", "a plain GDK program: gdk_gc_set_rgb_fg_color and gdk_draw_line", 1.3, 12,
          100000, 100, ours, theirs};
}

constexpr int kPackedSide = 1000;

// The packed string the peer builds the way PicturePacker lays it out.
std::vector<uint8_t> PeerPacked(kq::RuntimeObjectHeader* picture) {
  GdkPixbuf* read = PixelsOf(picture);
  // Two four-byte words of header and four bytes a pixel: 4,000,008 bytes for the 1000 x 1000
  // picture.
  std::vector<uint8_t> packed(8 + 4 * size_t(kPackedSide) * kPackedSide);
  for (int word = 0; word < 2; ++word) {
    // Both words hold the side, least significant byte first: 1000 is 0x3E8 and becomes E8 03 00
    // 00. One value serves for width and height because the picture is square.
    for (int i = 0; i < 4; ++i) packed[4 * word + i] = uint8_t(kPackedSide >> (8 * i));
  }
  guchar* bytes = gdk_pixbuf_get_pixels(read);
  uint8_t* out = packed.data() + 8;
  for (int y = 0; y < kPackedSide; ++y) {
    const guchar* p = bytes + y * gdk_pixbuf_get_rowstride(read);
    for (int x = 0; x < kPackedSide; ++x, p += gdk_pixbuf_get_n_channels(read), out += 4) {
      // The pixbuf has red first and the packed form blue first, with a zero in the fourth byte:
      // 0x406080 is stored as 80 60 40 00.
      out[0] = p[2];
      out[1] = p[1];
      out[2] = p[0];
      out[3] = 0;
    }
  }
  g_object_unref(read);
  return packed;
}

Row PicturePackerRow() {
  Side ours = [](int size) {
    PictureHolder picture = FilledPicture(kPackedSide, kPackedSide, 0x406080);
    // The work closure writes the hash and the result closure reads it, so it lives behind a
    // shared pointer; a value captured by copy would be separate in each. Only the last round's
    // hash remains.
    auto hash = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int r = 0; r < size; ++r) {
                     // As after drawing: the pixels are read back from the server each time.
                     kq::PictureDrawable(picture.get())->DropPixbuf();
                     kq::StringRecord* packed = kq::PicturePacker(picture.get());
                     *hash = FoldString(packed);
                     // Each packed string is let go within its round, so a trial never holds more
                     // than one of them.
                     kq::StringRelease(packed);
                   }
                 },
                 [=] { return *hash; }};
  };
  Side theirs = [](int size) {
    PictureHolder picture = FilledPicture(kPackedSide, kPackedSide, 0x406080);
    auto hash = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int r = 0; r < size; ++r) {
                     // PeerPacked reads the pixels from the server on each call, which matches the
                     // dropped pixbuf on the other side.
                     const std::vector<uint8_t> packed = PeerPacked(picture.get());
                     *hash = Fold(packed.data(), packed.size());
                   }
                 },
                 [=] { return *hash; }};
  };
  return {"PicturePacker of 1000x1000, rounds", "read back and a row loop", 0, 12, 5, 1, ours, theirs};
}

constexpr int kTurnSide = 500;

// The run-time's turn places the square by its own rounding and leaves blank
// what it does not cover, so the two sides agree on the pixels read back only
// in number.
std::function<uint64_t()> PixelCountResult(PictureHolder picture) {
  return [picture] {
    GdkPixbuf* pixels = PixelsOf(picture.get());
    // Two 500 x 500 targets both give 250000. Equal results therefore show equal sizes and say
    // nothing about the colours.
    const uint64_t count = uint64_t(gdk_pixbuf_get_width(pixels)) * gdk_pixbuf_get_height(pixels);
    g_object_unref(pixels);
    return count;
  };
}

Row QuarterTurnRow() {
  Side ours = [](int size) {
    PictureHolder source = FilledPicture(kTurnSide, kTurnSide, 0x208040);
    PictureHolder target = FilledPicture(kTurnSide, kTurnSide, 0xFFFFFF);
    return Trial{[=] {
                   for (int r = 0; r < size; ++r) {
                     kq::PixMapRotate(kq::PictureDrawable(source.get()), kq::PictureDrawable(target.get()), G_PI / 2,
                                      kq::kRotateFillBlank);
                   }
                   gdk_flush();
                 },
                 PixelCountResult(target)};
  };
  Side theirs = [](int size) {
    PictureHolder source = FilledPicture(kTurnSide, kTurnSide, 0x208040);
    PictureHolder target = FilledPicture(kTurnSide, kTurnSide, 0xFFFFFF);
    std::shared_ptr<GdkGC> gc = ContextFor(target.get());
    return Trial{[=] {
                   for (int r = 0; r < size; ++r) {
                     // The source is read back in every round although it never changes, so the
                     // read-back is part of the peer's time for each turn.
                     GdkPixbuf* read = PixelsOf(source.get());
                     // A quarter turn swaps width and height. The source is square, so the turned
                     // pixbuf still fits the single side that DrawWhole takes.
                     GdkPixbuf* turned = gdk_pixbuf_rotate_simple(read, GDK_PIXBUF_ROTATE_COUNTERCLOCKWISE);
                     DrawWhole(target.get(), gc.get(), turned, kTurnSide);
                     g_object_unref(turned);
                     g_object_unref(read);
                   }
                   gdk_flush();
                 },
                 PixelCountResult(target)};
  };
  return {"PixMapRotate of 500x500 by pi/2, rounds", "read, rotate_simple, draw", 0, 12, 10, 1, ours, theirs};
}

// A PNG of side x side pixels in a gradient, written once before the row and
// removed with it.
class PNGFile {
 public:
  // The process id keeps two benchmarks running at once from writing the same file, and the side
  // at the end of the name is what PNGLoadRow searches for. Changing the name's form means
  // changing that search.
  explicit PNGFile(int side)
      : mPath("/tmp/kqrt-bench-" + std::to_string(getpid()) + "-" + std::to_string(side) + ".png") {
    GdkPixbuf* pixels = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, side, side);
    for (int y = 0; y < side; ++y) {
      guchar* row = gdk_pixbuf_get_pixels(pixels) + size_t(y) * gdk_pixbuf_get_rowstride(pixels);
      for (int x = 0; x < side; ++x) {
        // The casts keep the low eight bits, so the gradient repeats every 256 pixels: x = 300 and
        // y = 2 give 44, 2 and 46. Three bytes a pixel holds because the pixbuf is made without
        // alpha.
        row[3 * x] = static_cast<guchar>(x);
        row[3 * x + 1] = static_cast<guchar>(y);
        row[3 * x + 2] = static_cast<guchar>(x ^ y);
      }
    }
    gdk_pixbuf_save(pixels, mPath.c_str(), "png", nullptr, nullptr);
    g_object_unref(pixels);
  }
  // The object owns the file on disk. Share it by pointer and do not copy it: the first copy
  // destroyed would remove the file from under the others.
  ~PNGFile() { unlink(mPath.c_str()); }
  const std::string& Path() const { return mPath; }

 private:
  std::string mPath;
};

// The run-time opens the PNG as an application's FolderItem.OpenAsPicture
// does; the peer decodes it with gdk-pixbuf alone. `size` is the side.
Row PNGLoadRow(const char* work, int side) {
  // Both sides copy fileOf and with it this shared list, so they open the very same file, and the
  // files stay on disk as long as either side exists.
  auto files = std::make_shared<std::vector<std::shared_ptr<PNGFile>>>();
  auto fileOf = [files](int size) {
    for (const auto& file : *files) {
      // The dash is part of the search so that one side cannot match the tail of another: "64.png"
      // alone would also be found in a name ending in "-164.png".
      if (file->Path().find("-" + std::to_string(size) + ".png") != std::string::npos) return file;
    }
    // A size is written when it is first asked for, which happens while a trial is being set up
    // and so outside its work.
    files->push_back(std::make_shared<PNGFile>(size));
    return files->back();
  };
  Side ours = [=](int size) {
    std::shared_ptr<PNGFile> file = fileOf(size);
    auto item = std::shared_ptr<kq::RuntimeObjectHeader>(kq::NewFolderItemForPath(file->Path().c_str()),
                                                          kq::RuntimeUnlockObject);
    // The work closure stores the opened picture here and the result closure folds it later, which
    // keeps the read-back for the hash out of the work.
    auto picture = std::make_shared<PictureHolder>();
    return Trial{[=] {
                   *picture = PictureHolder(kq::FolderItemOpenImage(item.get()), kq::RuntimeUnlockObject);
                   gdk_flush();
                 },
                 [=] { return *picture ? FoldPixels(picture->get()) : 0; }};
  };
  Side theirs = [=](int size) {
    std::shared_ptr<PNGFile> file = fileOf(size);
    auto pixels = std::make_shared<std::shared_ptr<GdkPixbuf>>();
    return Trial{[=] { *pixels = std::shared_ptr<GdkPixbuf>(gdk_pixbuf_new_from_file(file->Path().c_str(), nullptr), g_object_unref); },
                 [=] {
                   GdkPixbuf* decoded = pixels->get();
                   if (!decoded) return uint64_t{0};
                   uint64_t hash = 1469598103934665603ull;
                   // The decoded pixels are folded as they stand, without going through a pixmap.
                   // The folds can match because the file has no alpha, so it decodes to three
                   // channels, the same as a read-back from a drawable.
                   const size_t rowBytes = size_t(gdk_pixbuf_get_width(decoded)) * gdk_pixbuf_get_n_channels(decoded);
                   for (int y = 0; y < gdk_pixbuf_get_height(decoded); ++y) {
                     hash = Fold(gdk_pixbuf_get_pixels(decoded) + size_t(y) * gdk_pixbuf_get_rowstride(decoded),
                                 rowBytes, hash);
                   }
                   return hash;
                 }};
  };
  return {work, "gdk_pixbuf_new_from_file", 2.0, 0, side, 64, ours, theirs};
}

}  // namespace

// The side is given twice for the filter and PNG rows, once in the title and once as the size, and
// nothing ties the two together; change both at once.
std::vector<Row> PictureRows() {
  std::vector<Row> rows;
  rows.push_back(ScaledDrawPictureRow());
  rows.push_back(FloodFillRow());
  rows.push_back(PicturePackerRow());
  rows.push_back(QuarterTurnRow());
  rows.push_back(ColouredLinesRow());
  rows.push_back(InvertFilterRow("RGBSurface invert filter, 128x128", 128));
  rows.push_back(InvertFilterRow("RGBSurface invert filter, 256x256", 256));
  rows.push_back(InvertFilterRow("RGBSurface invert filter, 512x512", 512));
  rows.push_back(PNGLoadRow("PNG of 1,000 x 1,000 opened as a Picture", 1000));
  rows.push_back(PNGLoadRow("PNG of 4,000 x 4,000 opened as a Picture", 4000));
  return rows;
}

}  // namespace kqbench
