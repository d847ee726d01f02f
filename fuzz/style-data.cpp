// Style data over an in-memory stand-in for a styled edit control: data the
// fuzzer wrote is read over ASCII and multi-byte texts, and random styles are
// written. Either way, writing what was read (or read what was written) must
// give back the same styles, as far as the format carries them: font names
// up to 127 bytes and without regard to letter case, sizes in 1..127 (those
// below leave the control's own), colour components in steps of 257.
#include <cmath>

#include "FuzzInput.h"
#include "text/MemoryStyleSelection.h"
#include "text/StyleData.h"

namespace {

using namespace kq;
using namespace kq::fuzz;
using test::CharacterStyle;
using test::MemoryStyleSelection;

const char* const kCharacters[] = {"a", "Z", " ", "\r", "\n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

const std::string kFonts[] = {"System",       "system", "Serif",  "SERIF", "Sans Mono", "\xC3\x89" "cole",
                              Repeated("x", 127), Repeated("x", 200), Repeated("\xC3\xA9", 100)};
const float kSizes[] = {12, 9, 10.5f, 0, -4, 127, 128, 300, NAN};
const uint16_t kComponents[] = {0, 1, 256, 257, 128 * 257, 128 * 257 - 1, 0xFFFF};

std::string TextFrom(FuzzInput& in) {
  std::string text;
  for (uint32_t n = in.Below(40); n > 0; --n) text += in.Pick(kCharacters);
  return text;
}

// The name as a record holds it: at most 127 bytes, cut between characters.
std::string Stored(const std::string& font) {
  size_t length = font.size();
  if (length > kStyleDataLongestFontName) {
    length = kStyleDataLongestFontName;
    while (length > 0 && (static_cast<uint8_t>(font[length]) & 0xC0) == 0x80) --length;
  }
  return font.substr(0, length);
}

bool SameFont(const std::string& a, const std::string& b) {
  OwnedString x(StringFromBytes(a.data(), uint32_t(a.size()), kEncodingUTF8));
  OwnedString y(StringFromBytes(b.data(), uint32_t(b.size()), kEncodingUTF8));
  return StringCompareNoCase(x.s, y.s) == 0;
}

bool SameColor(Rgb16 a, Rgb16 b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// What a style reads back as after one trip through the format.
CharacterStyle AfterTrip(CharacterStyle style) {
  style.font = Stored(style.font);
  const float size = style.size;
  style.size = !(size >= 1) ? CharacterStyle().size : size >= 127 ? 127 : std::trunc(size);
  style.color = {uint16_t(style.color.red / 257 * 257), uint16_t(style.color.green / 257 * 257),
                 uint16_t(style.color.blue / 257 * 257)};
  return style;
}

void CheckSameStyles(const MemoryStyleSelection& expected, const MemoryStyleSelection& read) {
  FUZZ_CHECK(read.styles.size() == expected.styles.size());
  for (size_t i = 0; i < read.styles.size(); ++i) {
    const CharacterStyle want = AfterTrip(expected.styles[i]), got = read.styles[i];
    FUZZ_CHECK(got.bold == want.bold && got.italic == want.italic && got.underline == want.underline);
    FUZZ_CHECK(SameFont(got.font, want.font));
    FUZZ_CHECK(got.size == want.size);
    FUZZ_CHECK(SameColor(got.color, want.color));
  }
}

void Read(MemoryStyleSelection& selection, const std::string& text, const std::string& data) {
  OwnedString t(StringFromBytes(text.data(), uint32_t(text.size()), kEncodingUTF8));
  OwnedString d(StringFromBytes(data.data(), uint32_t(data.size()), kEncodingUnspecified));
  SetTextAndStyle(selection, t.s, d.s);
  FUZZ_CHECK(selection.Text() == text);
  FUZZ_CHECK(selection.SelLength() == 0);
}

// Reads the data back into a stand-in holding the same text.
void CheckTrip(MemoryStyleSelection& written) {
  const int32_t start = written.selStart, end = written.selEnd;
  const OwnedString data(GetStyleData(written));
  FUZZ_CHECK(written.selStart == start && written.selEnd == end);
  MemoryStyleSelection read;
  Read(read, written.Text(), data.Bytes());
  CheckSameStyles(written, read);
}

void ReadFuzzedData(FuzzInput& in) {
  const std::string text = TextFrom(in);
  MemoryStyleSelection selection;
  Read(selection, text, in.Rest());
  for (const CharacterStyle& style : selection.styles) {
    FUZZ_CHECK(style.size == 12 || (style.size >= 1 && style.size <= 127));
    FUZZ_CHECK(style.font.size() <= kStyleDataLongestFontName * 2);
  }
  CheckTrip(selection);
}

void WriteRandomStyles(FuzzInput& in) {
  MemoryStyleSelection selection;
  selection.SetPlainText(TextFrom(in));
  for (CharacterStyle& style : selection.styles) {
    const uint8_t flags = in.Byte();
    style.bold = flags & 1;
    style.italic = flags & 2;
    style.underline = flags & 4;
    style.font = in.Pick(kFonts);
    style.size = in.Pick(kSizes);
    style.color = {in.Pick(kComponents), in.Pick(kComponents), in.Pick(kComponents)};
  }
  selection.SetSelection(int32_t(in.Below(50)) - 5, int32_t(in.Below(50)) - 5);
  CheckTrip(selection);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput in(data, size);
  if (in.Flag()) {
    WriteRandomStyles(in);
  } else {
    ReadFuzzedData(in);
  }
  return 0;
}
