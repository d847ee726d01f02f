/*
 * Turns character pictures into 16x16 cursor records. DrawnCursor reads a picture row by row and
 * sets bits in two planes, the mask for visible pixels and the image for black ones, then adds the
 * hot spot as row and column. Everything it needs is constant, so the records are ready before any
 * code runs. Including the header matters: its extern declarations give these const objects
 * external linkage, which a const at namespace scope would otherwise lack.
 */
#include "ui/MouseCursorBitmaps.h"

namespace kq {
namespace {

constexpr int kSide = 16;

// Art is 16 rows of 16 pixels: "#" black, "." white, " " transparent.
template <size_t N>
constexpr CursorBitmap DrawnCursor(const char (&art)[N], int16_t hotRow, int16_t hotColumn) {
  // The string's closing zero counts in N, so a full picture gives 257. Just the total is checked:
  // a row of 15 pixels followed by one of 17 would pass and shift the pixels between them, so keep
  // each row at 16.
  static_assert(N == kSide * kSide + 1, "16 rows of 16 pixels");
  CursorBitmap bitmap = {};
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      const char pixel = art[row * kSide + column];
      // Two bytes make a row, the left eight pixels first. Row 5, column 9 lands in byte 5 * 2 + 1
      // = 11, with bit 0x80 >> 1 = 0x40.
      const int byte = row * 2 + column / 8;
      const auto bit = static_cast<uint8_t>(0x80 >> column % 8);
      // A white pixel sets the mask alone, a black one sets both planes, and a space sets neither
      // and stays transparent.
      if (pixel != ' ') bitmap.mask[byte] |= bit;
      if (pixel == '#') bitmap.image[byte] |= bit;
    }
  }
  // The hot spot stays in machine byte order here; it is swapped when the GDK cursor is made.
  bitmap.hotRow = hotRow;
  bitmap.hotColumn = hotColumn;
  return bitmap;
}

}  // namespace

// clang-format off
const CursorBitmap kHandOpenCursor = DrawnCursor(
    "       ##       "
    "   ## #..###    "
    "  #..##..#..#   "
    "  #..##..#..# # "
    "   #..#..#..##.#"
    "   #..#..#..#..#"
    " ## #.......#..#"
    "#..##..........#"
    "#...#.........# "
    " #............# "
    "  #...........# "
    "  #..........#  "
    "   #.........#  "
    "    #.......#   "
    "     #......#   "
    "     #......#   ",
    9, 8);

// Has the hot spot of the open hand, so changing between the two does not shift the point that the
// pointer marks.
const CursorBitmap kHandClosedCursor = DrawnCursor(
    "                "
    "                "
    "                "
    "                "
    "    ## ## ##    "
    "   #..#..#..##  "
    "   #........#.# "
    "    #.........# "
    "   ##.........# "
    "  #...........# "
    "  #...........# "
    "   #.........#  "
    "    #........#  "
    "     #.......#  "
    "     #.......#  "
    "                ",
    9, 8);

// The hot spot is in the top row, on the right one of the two black pixels of the fingertip.
const CursorBitmap kFingerPointerCursor = DrawnCursor(
    "      ##        "
    "     #..#       "
    "     #..#       "
    "     #..#       "
    "     #..###     "
    "     #..#..##   "
    "     #..#..#.#  "
    "  ## #..#..#..# "
    " #..##........# "
    " #...#........# "
    "  #...........# "
    "   #..........# "
    "   #.........#  "
    "    #........#  "
    "     #......#   "
    "     #......#   ",
    0, 7);

// The shaft runs from column 2 to 12 in row 7, so the hot spot at 7, 7 is its middle.
const CursorBitmap kEastWestCursor = DrawnCursor(
    "                "
    "                "
    "                "
    "                "
    "   ...   ...    "
    "  ..#.   .#..   "
    " ..##.....##..  "
    " .###########.  "
    " ..##.....##..  "
    "  ..#.   .#..   "
    "   ...   ...    "
    "                "
    "                "
    "                "
    "                "
    "                ",
    7, 7);

// The east-west arrow with rows and columns exchanged, which leaves the hot spot at 7, 7.
const CursorBitmap kNorthSouthCursor = DrawnCursor(
    "                "
    "      ...       "
    "     ..#..      "
    "    ..###..     "
    "    .#####.     "
    "    ...#...     "
    "      .#.       "
    "      .#.       "
    "      .#.       "
    "    ...#...     "
    "    .#####.     "
    "    ..###..     "
    "     ..#..      "
    "      ...       "
    "                "
    "                ",
    7, 7);

const CursorBitmap kNorthEastSouthWestCursor = DrawnCursor(
    "                "
    "                "
    "       ......   "
    "       .####.   "
    "       ...##.   "
    "       ..#.#.   "
    "      ..#..#.   "
    "  .....#.....   "
    "  .#..#..       "
    "  .#.#..        "
    "  .##...        "
    "  .####.        "
    "  ......        "
    "                "
    "                "
    "                ",
    7, 7);

// The northeast-southwest arrow turned upside down about row 7; the hot spot stays on the black
// pixel in the middle.
const CursorBitmap kNorthWestSouthEastCursor = DrawnCursor(
    "                "
    "                "
    "  ......        "
    "  .####.        "
    "  .##...        "
    "  .#.#..        "
    "  .#..#..       "
    "  .....#.....   "
    "      ..#..#.   "
    "       ..#.#.   "
    "       ...##.   "
    "       .####.   "
    "       ......   "
    "                "
    "                "
    "                ",
    7, 7);

// The hot spot lies in the white gap at column 8, between the bars in columns 7 and 9.
const CursorBitmap kSplitterEastWestCursor = DrawnCursor(
    "                "
    "      .....     "
    "      .#.#.     "
    "      .#.#.     "
    "      .#.#.     "
    "  ... .#.#. ... "
    " ..#. .#.#. .#.."
    "..##...#.#...##."
    ".#####.#.#.#####"
    "..##...#.#...##."
    " ..#. .#.#. .#.."
    "  ... .#.#. ... "
    "      .#.#.     "
    "      .#.#.     "
    "      .#.#.     "
    "      .....     ",
    8, 8);

// Here the gap between the bars is row 8, with the black lines in rows 7 and 9.
const CursorBitmap kSplitterNorthSouthCursor = DrawnCursor(
    "       ...      "
    "      ..#..     "
    "     ..###..    "
    "     .#####.    "
    "     ...#...    "
    "       .#.      "
    " ..............."
    " .#############."
    " ..............."
    " .#############."
    " ..............."
    "       .#.      "
    "     ...#...    "
    "     .#####.    "
    "     ..###..    "
    "      ..#..     ",
    8, 8);

// The hot spot is the middle of the lens, where the strokes of the plus cross, and not the tip of
// the handle.
const CursorBitmap kMagnifyLargerCursor = DrawnCursor(
    "  .......       "
    " ..#####..      "
    "..##...##..     "
    ".##..#..##.     "
    ".#...#...#.     "
    ".#.#####.#.     "
    ".#...#...#.     "
    ".##..#..##.     "
    "..##...###..    "
    " ..########..   "
    "  .......###..  "
    "        ..###.. "
    "         ..###.."
    "          ..###."
    "           ..##."
    "            ....",
    5, 5);

// Differs from the larger one just in column 5, where rows 3, 4, 6 and 7 lack the upright stroke.
const CursorBitmap kMagnifySmallerCursor = DrawnCursor(
    "  .......       "
    " ..#####..      "
    "..##...##..     "
    ".##.....##.     "
    ".#.......#.     "
    ".#.#####.#.     "
    ".#.......#.     "
    ".##.....##.     "
    "..##...###..    "
    " ..########..   "
    "  .......###..  "
    "        ..###.. "
    "         ..###.."
    "          ..###."
    "           ..##."
    "            ....",
    5, 5);

// clang-format on

const CursorBitmap kInvisibleCursor = {};

}  // namespace kq
