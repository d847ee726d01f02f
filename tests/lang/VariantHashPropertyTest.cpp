// Whatever two values VariantEqual calls equal must hash alike, or a
// Dictionary would keep both as different keys. Checked over every pair of a
// pool of numbers in every numeric kind, and of texts in every encoding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "kernel/strings/TextEncoding.h"
#include "lang/VariantConvert.h"
#include "lang/VariantOperators.h"
#include "lang/VariantTestSupport.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"

namespace kq::test {
namespace {

using Pool = std::vector<std::unique_ptr<OwnedVariant>>;

// The pool takes over the box and releases it when the pool is destroyed.
void Add(Pool& pool, RuntimeObjectHeader* v) { pool.push_back(std::make_unique<OwnedVariant>(v)); }

template <typename Integer>
bool Holds(double value) {
  // The finite test comes first, so NaN and infinity never reach a cast to an integer. For 64-bit
  // types the maximum rounds up to 2^63 or 2^64 as a double, so the check is exact only below
  // that; the pool stays within 2^32 in magnitude.
  return std::isfinite(value) && value == std::trunc(value) && value >= double(std::numeric_limits<Integer>::min()) &&
         value <= double(std::numeric_limits<Integer>::max());
}

Pool NumberPool() {
  const double twoTo31 = 2147483648.0;
  const double twoTo32 = 4294967296.0;
  // The powers of two sit at the edges of the 32-bit types, so one number appears in some kinds
  // and not in others. Both zeros and both signs of NaN are included because their bits differ
  // while they count as equal.
  const double values[] = {0.0,      -0.0, 1,     -1,      2,   twoTo31, -twoTo31, twoTo32,
                           -twoTo32, 0.5,  -2.25, 1.0 / 3, NAN, -NAN,    INFINITY, -INFINITY};
  Pool pool;
  for (double value : values) {
    Add(pool, DoubleToVariant(value));
    // A Single is added only if it holds the same number: 1/3 would change and is left out. NaN
    // needs its own test because it never equals itself.
    if (float(value) == value || std::isnan(value)) Add(pool, SingleToVariant(float(value)));
    if (Holds<int32_t>(value)) Add(pool, Int32ToVariant(int32_t(value)));
    // Four kinds share this range. -0.0 passes, as it is not less than zero, and becomes a plain
    // 0.
    if (Holds<uint32_t>(value)) {
      Add(pool, UInt32ToVariant(uint32_t(value)));
      Add(pool, ColorToVariant(uint32_t(value)));
      Add(pool, OSTypeToVariant(uint32_t(value)));
      Add(pool, PtrToVariant(uint32_t(value)));
    }
    if (Holds<int64_t>(value)) Add(pool, Int64ToVariant(int64_t(value)));
    if (Holds<uint64_t>(value)) Add(pool, UInt64ToVariant(uint64_t(value)));
    // Only numbers with at most four decimals are exact as Currency: -2.25 gives -22500, while 1/3
    // is skipped.
    if (std::isfinite(value) && value * 10000 == std::trunc(value * 10000)) {
      Add(pool, CurrencyToVariant(int64_t(value * 10000)));
    }
    if (value == 0 || value == 1) Add(pool, BooleanToVariant(value == 1));
  }
  return pool;
}

// Pointers that the text boxes keep must outlive them.
struct TextStore {
  std::vector<std::string> bytes;
  std::vector<std::vector<uint32_t>> wide;
};

// Decodes UTF-8 of one to three bytes and appends the zero that ends a WString. A four-byte
// sequence is not handled, so the texts must stay below U+10000.
std::vector<uint32_t> CodePointsOf(const std::string& utf8) {
  std::vector<uint32_t> chars;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    // For C3 A9 the lead byte means two bytes and leaves 3; then (3 << 6) | 0x29 gives 0xE9.
    const int n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    uint32_t c = n == 1 ? lead : lead & (n == 2 ? 0x1F : 0x0F);
    for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
    chars.push_back(c);
    i += n;
  }
  chars.push_back(0);
  return chars;
}

RuntimeObjectHeader* StringIn(const std::string& utf8, TextEncodingCode encoding) {
  OwnedString source(MakeString(utf8, kEncodingUTF8));
  // For the unspecified encoding the UTF-8 bytes are taken as they are; a conversion would change
  // them instead of just leaving them unlabelled.
  OwnedString converted(encoding == kEncodingUnspecified ? MakeString(utf8, kEncodingUnspecified)
                                                         : ConvertStringEncoding(source.s, encoding));
  return StringToVariant(converted.s);
}

Pool TextPool(TextStore& store) {
  // Case pairs stand next to each other, and U+017F is a letter whose capital is S. The texts with
  // a zero inside need the explicit length, or they would end after the first letter.
  const std::string texts[] = {"abc",
                               "ABC",
                               "\xC3\xA9",
                               "\xC3\x89",
                               "\xCE\xBC",
                               "\xCE\x9C",
                               "\xC5\xBF",
                               "s",
                               "S",
                               std::string("a\0b", 3),
                               std::string("A\0B", 3),
                               std::string("a\0c", 3),
                               ""};
  const TextEncodingCode encodings[] = {kEncodingUTF8,     kEncodingUTF16,       kEncodingLatin1,
                                        kEncodingMacRoman, kEncodingUnspecified, kEncodingASCII};
  // Needed for correctness, not speed. Boxes keep pointers into these strings, and a short
  // std::string may hold its characters inside the object, so growing the vector would leave them
  // dangling. The 13 texts use 26 entries here and 13 in wide; raise the number if many more are
  // added.
  store.bytes.reserve(64);
  store.wide.reserve(64);
  Pool pool;
  for (const std::string& text : texts) {
    for (TextEncodingCode encoding : encodings) Add(pool, StringIn(text, encoding));
    store.bytes.push_back(text);
    const std::string& kept = store.bytes.back();
    // A C string ends at its first zero, so "a\0b" is boxed as "a" here, while the structure below
    // keeps all three bytes.
    Add(pool, CStringToVariant(kept.c_str()));
    Add(pool, PluginStructureToVariant(kept.data(), int32_t(kept.size())));
    // Puts the length byte in front, which limits a text to 255 bytes.
    store.bytes.push_back(std::string(1, char(kept.size())) + kept);
    Add(pool, PStringToVariant(reinterpret_cast<const uint8_t*>(store.bytes.back().data())));
    store.wide.push_back(CodePointsOf(text));
    Add(pool, WStringToVariant(store.wide.back().data()));
  }
  return pool;
}

// Goes through every ordered pair, so equality is tried in both directions and each value also
// against itself.
void ExpectEqualValuesHashAlike(const Pool& pool) {
  for (const auto& a : pool) {
    for (const auto& b : pool) {
      // Unequal values may share a hash, so only equal pairs are checked.
      if (!VariantEqual(a->v, b->v)) continue;
      OwnedString textA(VariantToString(a->v));
      OwnedString textB(VariantToString(b->v));
      EXPECT_EQ(VariantHash(a->v), VariantHash(b->v))
          << ClassNameOf(a->v) << " " << BytesOf(textA.s) << " equals " << ClassNameOf(b->v) << " " << BytesOf(textB.s);
    }
  }
}

class VariantHashProperty : public VariantFixture {
 protected:
  RecordRaises raises;
};

TEST_F(VariantHashProperty, EqualNumbersHashAlike) {
  const Pool pool = NumberPool();
  ExpectEqualValuesHashAlike(pool);
  // Comparing and hashing any two numeric kinds must work without an exception.
  EXPECT_TRUE(RecordRaises::Take().empty());
}

TEST_F(VariantHashProperty, EqualTextsHashAlike) {
  TextStore store;
  const Pool pool = TextPool(store);
  // Two structures do not compare (TypeMismatchException) and so are never equal.
  ExpectEqualValuesHashAlike(pool);
}

// The pools hold the pairs that matter most: they must be found equal.
TEST_F(VariantHashProperty, PairsThatMustBeEqual) {
  // The boxes are created along with the table and get an owner only in the loop. The checks there
  // are EXPECT, not ASSERT, so a failing row does not keep later ones from being released.
  const struct {
    const char* name;
    RuntimeObjectHeader* a;
    RuntimeObjectHeader* b;
  } cases[] = {
      {"1 and 1.0", Int32ToVariant(1), DoubleToVariant(1)},
      {"Int32 -1 and Int64 -1", Int32ToVariant(-1), Int64ToVariant(-1)},
      {"UInt32 max and Int64 2^32 - 1", UInt32ToVariant(0xFFFFFFFFu), Int64ToVariant(4294967295ll)},
      {"+0 and -0", DoubleToVariant(0.0), SingleToVariant(-0.0f)},
      {"NaN and NaN", DoubleToVariant(NAN), SingleToVariant(-NAN)},
      {"True and 1", BooleanToVariant(1), Int32ToVariant(1)},
      {"e-acute in UTF-8 and E-acute in UTF-16", StringIn("\xC3\xA9", kEncodingUTF8),
       StringIn("\xC3\x89", kEncodingUTF16)},
      {"abc in ASCII and in UTF-16", StringIn("abc", kEncodingASCII), StringIn("ABC", kEncodingUTF16)},
      {"mu and capital mu", StringIn("\xCE\xBC", kEncodingUTF8), StringIn("\xCE\x9C", kEncodingUTF8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedVariant a(c.a);
    OwnedVariant b(c.b);
    EXPECT_TRUE(VariantEqual(a.v, b.v));
    EXPECT_EQ(VariantHash(a.v), VariantHash(b.v));
  }
}

}  // namespace
}  // namespace kq::test
