/*
 * Checks the byte format in which text styles are stored, by writing and reading it against an
 * in-memory selection. Written runs GetStyleData on a selection, Read runs SetTextAndStyle, and
 * tables of exact bytes fix both directions before a round trip joins them. A record is a flag
 * byte, then a font name with its length byte if the flags have 0x08, three colour bytes if they
 * have 0x10, and a size byte. The writer leaves out a font that has not changed, so the reader has
 * to carry it from record to record.
 */
#include "text/StyleData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/OwnedString.h"
#include "text/MemoryStyleSelection.h"

namespace kq::test {
namespace {

// Returns the style data as raw bytes and checks its encoding on the way: data that exists has no
// specified encoding, while a null string reports ASCII.
std::string Written(MemoryStyleSelection& selection) {
  OwnedString data(GetStyleData(selection));
  EXPECT_EQ(StringEncoding(data.s), data.s ? kEncodingUnspecified : kEncodingASCII);
  return BytesOf(data.s);
}

// The data string is made with an unspecified encoding, matching what the writer produces.
void Read(MemoryStyleSelection& selection, const std::string& text, const std::string& data) {
  OwnedString t(MakeString(text, kEncodingUTF8)), d(MakeString(data, kEncodingUnspecified));
  SetTextAndStyle(selection, t.s, d.s);
}

// Changes the characters from from up to but not including to, directly in styles, so the
// selection stays where it was.
void Style(MemoryStyleSelection& s, int32_t from, int32_t to, const std::function<void(CharacterStyle&)>& change) {
  for (int32_t i = from; i < to; ++i) change(s.styles[static_cast<size_t>(i)]);
}

const Rgb16 kRed{0xFFFF, 0, 0};

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The number of records follows the bytes of the text, not its characters. In the last case one
// character of two bytes yields two records: the first is bold, and the second lies past the only
// character, so it carries the selection's defaults.
TEST(StyleDataWriter, WritesOneRecordPerUTF8Byte) {
  const struct Case {
    const char* what;
    std::string text;
    std::function<void(MemoryStyleSelection&)> style;
    std::string bytes;
  } cases[] = {
      {"empty text", "", [](MemoryStyleSelection&) {}, ""},
      {"system font, black, plain, 12", "abc", [](MemoryStyleSelection&) {}, std::string("\x00\x0C\x00\x0C\x00\x0C", 6)},
      {"bold red in a five-byte font, then plain", "abcd",
       [](MemoryStyleSelection& s) {
         // The first record's flags 0x19 are bold 0x01, font 0x08 and colour 0x10, followed by
         // length 5, Arial, three colour bytes and size 12, which makes 11 bytes. The next two
         // repeat bold and colour but not the unchanged font, at 5 bytes each. The plain fourth
         // takes 2, for 23 in total.
         Style(s, 0, 4, [](CharacterStyle& c) { c.font = "Arial"; });
         Style(s, 0, 3, [](CharacterStyle& c) {
           c.bold = true;
           c.color = kRed;
         });
       },
       std::string("\x19\x05" "Arial" "\xFF\x00\x00\x0C" "\x11\xFF\x00\x00\x0C" "\x11\xFF\x00\x00\x0C" "\x00\x0C",
                   23)},
      {"a font differing only in case starts no field", "ab",
       [](MemoryStyleSelection& s) {
         // Names are compared without regard to case, so the second record's flags stay 0x00.
         s.styles[0].font = "Arial";
         s.styles[1].font = "ARIAL";
       },
       std::string("\x08\x05" "Arial\x0C" "\x00\x0C", 10)},
      {"back to the system font", "ab", [](MemoryStyleSelection& s) { s.styles[0].font = "Mono"; },
       std::string("\x08\x04" "Mono\x0C" "\x08\x06" "System\x0C", 16)},
      {"components divided by 257", "ab",
       [](MemoryStyleSelection& s) {
         // 32896 / 257 is 128 (0x80) and 32895 / 257 truncates to 127 (0x7F). The blue value 1
         // becomes 0 in the same way.
         s.styles[0].color = {128 * 257, 0, 0};
         s.styles[1].color = {128 * 257 - 1, 0, 1};
       },
       std::string("\x10\x80\x00\x00\x0C" "\x10\x7F\x00\x00\x0C", 10)},
      {"styles in flag order", "a",
       [](MemoryStyleSelection& s) {
         s.styles[0].italic = true;
         s.styles[0].underline = true;
       },
       std::string("\x06\x0C", 2)},
      {"sizes truncated, at most 127, 0 for none", "abcd",
       [](MemoryStyleSelection& s) {
         // 10.5 is cut to 10 (0x0A), 200 is capped at 127 (0x7F), and both 0 and -3 are stored as
         // 0.
         s.styles[0].size = 10.5f;
         s.styles[1].size = 200;
         s.styles[2].size = 0;
         s.styles[3].size = -3;
       },
       std::string("\x00\x0A\x00\x7F\x00\x00\x00\x00", 8)},
      {"records past the last character describe the end", "\xC3\xA9",
       [](MemoryStyleSelection& s) { s.styles[0].bold = true; }, std::string("\x01\x0C\x00\x0C", 4)},
  };
  for (const Case& c : cases) {
    MemoryStyleSelection selection;
    // The text goes in first, because SetPlainText creates the styles that the case then changes.
    selection.SetPlainText(c.text);
    c.style(selection);
    EXPECT_EQ(Written(selection), c.bytes) << c.what;
  }
}

// The reader takes a length byte of 0x80 as negative, so 127 bytes is the longest name that fits.
// With two-byte characters, 63 make 126 bytes and a 64th would end at 128, so the cut falls after
// the 63rd. A leading single byte brings the same 63 to exactly 127.
TEST(StyleDataWriter, LongFontNamesAreCutAtACharacterWithin127Bytes) {
  const struct Case {
    std::string name;
    std::string written;
  } cases[] = {
      {std::string(200, 'x'), std::string(127, 'x')},
      {std::string(127, 'y'), std::string(127, 'y')},
      {Repeated("\xC3\xA9", 100), Repeated("\xC3\xA9", 63)},
      {"a" + Repeated("\xC3\xA9", 100), "a" + Repeated("\xC3\xA9", 63)},
  };
  for (const Case& c : cases) {
    MemoryStyleSelection selection;
    selection.SetPlainText("ab");
    // Both characters share the font, so the name is expected once and the second record is just
    // 0x00 and the size.
    selection.styles[0].font = selection.styles[1].font = c.name;
    const std::string data = Written(selection);
    const std::string expected = std::string(1, '\x08') + static_cast<char>(c.written.size()) + c.written + "\x0C" +
                                 std::string("\x00\x0C", 2);
    EXPECT_EQ(data, expected) << c.name.size();
    MemoryStyleSelection read;
    Read(read, "ab", data);
    // The second record names no font, so this also shows that the shortened name stays in force
    // for the next character.
    EXPECT_EQ(read.styles[1].font, c.written);
  }
}

// GetStyleData works through the selection interface, so a selection of 1 to 4 has to be back in
// place when it returns.
TEST(StyleDataWriter, LeavesTheSelectionAsItFoundIt) {
  MemoryStyleSelection selection;
  selection.SetPlainText("hello");
  selection.SetSelection(1, 4);
  Written(selection);
  EXPECT_EQ(selection.selStart, 1);
  EXPECT_EQ(selection.selEnd, 4);
}

CharacterStyle Plain() { return CharacterStyle{}; }
CharacterStyle Bold() {
  CharacterStyle s;
  s.bold = true;
  return s;
}

// A malformed record is dropped whole and ends the reading, while the records before it stay
// applied. In 01 0C 08 05 followed by Ar, the first record makes a bold. The second promises five
// name bytes and finds two, so b and c stay plain. The text itself is set in full in every case.
TEST(StyleDataReader, AppliesCompleteRecordsAndStopsAtTheFirstMalformedOne) {
  const CharacterStyle plain = Plain(), bold = Bold();
  CharacterStyle arial;
  arial.font = "Arial";
  CharacterStyle size9;
  size9.size = 9;
  CharacterStyle red;
  red.color = kRed;
  const struct Case {
    const char* what;
    std::string text;
    std::string data;
    std::vector<CharacterStyle> styles;
    // One more than the number of records applied, before capping at the text length: no data
    // gives 1, one good record gives 2. Three records on three characters would give 4 and end up
    // at 3.
    int32_t caret;
  } cases[] = {
      {"no data: plain text, caret at 1", "abc", "", {plain, plain, plain}, 1},
      {"data shorter than the text", "abc", std::string("\x01\x0C", 2), {bold, plain, plain}, 2},
      {"data longer than the text", "a", std::string("\x01\x0C\x01\x0C\x01\x0C", 6), {bold}, 1},
      {"a font stays in force until the end", "abc", std::string("\x08\x05" "Arial\x0C\x00\x0C\x00\x0C", 12),
       {arial, arial, arial}, 3},
      {"a name cut short by the end", "abc", std::string("\x01\x0C\x08\x05" "Ar", 6), {bold, plain, plain}, 2},
      {"a negative name length", "abc", std::string("\x01\x0C\x08\x80" "Arial\x0C", 10), {bold, plain, plain}, 2},
      {"a colour cut short", "ab", std::string("\x01\x0C\x10\xFF\x00", 5), {bold, plain}, 2},
      {"a missing size byte", "ab", std::string("\x01\x0C\x01", 3), {bold, plain}, 2},
      {"sizes of 0 and below keep the control's", "abc", std::string("\x00\x09\x00\xF0\x00\x00", 6),
       {size9, plain, plain}, 4},
      {"a colour run", "ab", std::string("\x10\xFF\x00\x00\x0C\x00\x0C", 7), {red, plain}, 3},
      {"style bits above 0x10 are ignored", "a", std::string("\xE0\x0C", 2), {plain}, 2},
  };
  for (const Case& c : cases) {
    MemoryStyleSelection selection;
    Read(selection, c.text, c.data);
    EXPECT_EQ(selection.Text(), c.text) << c.what;
    // Stops here on a mismatch, because the next loop indexes both vectors by the expected size.
    ASSERT_EQ(selection.styles.size(), c.styles.size()) << c.what;
    for (size_t i = 0; i < c.styles.size(); ++i) EXPECT_TRUE(selection.styles[i] == c.styles[i]) << c.what << " " << i;
    // The byte count can stand in for the character count because the texts in this table are
    // ASCII.
    EXPECT_EQ(selection.selStart, std::min<int32_t>(c.caret, static_cast<int32_t>(c.text.size()))) << c.what;
    EXPECT_EQ(selection.SelLength(), 0) << c.what;
  }
}

// A name that is valid UTF-8 is kept as it is; otherwise its bytes are converted one by one, so E9
// becomes C3 A9. The bytes ED A0 80 would encode a surrogate, which UTF-8 does not allow, so they
// turn into three separate characters. A zero byte does not end a name.
TEST(StyleDataReader, NamesThatAreNotUTF8AreReadInTheDefaultEncoding) {
  const struct Case {
    std::string name, read;
  } cases[] = {
      {"\xE9t", "\xC3\xA9t"},
      {"\xC3\xA9t", "\xC3\xA9t"},
      {std::string("\xFF\x00z", 3), std::string("\xC3\xBF\x00z", 4)},
      {std::string("a\x00z", 3), std::string("a\x00z", 3)},
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},  // a surrogate
  };
  for (const Case& c : cases) {
    MemoryStyleSelection selection;
    // One record is built by hand: the font flag, the length, the name and size 12. The length
    // comes from size(), so names containing a zero byte are counted in full.
    Read(selection, "a", "\x08" + std::string(1, static_cast<char>(c.name.size())) + c.name + "\x0C");
    EXPECT_EQ(selection.styles[0].font, c.read) << c.name;
  }
}

// The text has 23 characters in 27 bytes, so four surplus records follow those for the characters.
// They must not disturb the styles read back.
TEST(StyleData, WriteThenReadReproducesTheStyles) {
  MemoryStyleSelection written;
  written.SetPlainText("Gr\xC3\xBC\xC3\x9F" "e, world\nline two \xE2\x82\xAC");
  const size_t n = written.styles.size();
  for (size_t i = 0; i < n; ++i) {
    CharacterStyle& s = written.styles[i];
    // The periods 3, 5, 4 and 7 differ, so flags, sizes and colours change at different characters
    // and occur in many combinations.
    s.bold = i % 3 == 0;
    s.italic = i % 5 < 2;
    s.underline = i > n / 2;
    s.font = i < 4 ? "System" : i < 9 ? "Serif" : "Sans Mono";
    // Whole sizes from 9 to 12 lose nothing to truncation.
    s.size = static_cast<float>(9 + i % 4);
    // Each component is a multiple of 257, so dividing by 257 for storage and widening again gives
    // the same value. Others would not survive the round trip.
    s.color = i % 7 < 3 ? Rgb16{0, 0, 0} : Rgb16{static_cast<uint16_t>(257 * i), 0x8080, 0xFFFF};
  }
  MemoryStyleSelection read;
  Read(read, written.Text(), Written(written));
  ASSERT_EQ(read.styles.size(), n);
  for (size_t i = 0; i < n; ++i) EXPECT_TRUE(read.styles[i] == written.styles[i]) << i;
}

}  // namespace
}  // namespace kq::test
