/*
 * Checks the operations that derive one string from others: cutting, trimming, joining, converting
 * and comparing. A result is either a new record or the source record with one more reference, and
 * both kinds are handed to an Owned object, so callers need not know which they got. Tables
 * compare the resulting bytes and encoding, and some cases also compare the record address, since
 * sharing is part of the contract. The comparisons are checked by fixed examples first, then over
 * a generated set of texts for consistent ordering and for equality.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kernel/strings/StringRecord.h"
#include "support/OwnedString.h"
#include "support/TotalOrder.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using Owned = test::OwnedString;

constexpr const char* kNil = nullptr;  // the expected result is a nil handle

// One row per call. The shared flag tells whether the very same record must come back; it is not
// looked at when the expected text is nil.
struct PieceCase {
  const char* name;
  TULOstring (*take)(TULOstring, int32_t, int32_t);
  int32_t first;
  int32_t second;
  const char* expected;
  bool shared;
};

// These adapters ignore their last argument and exist to give the one-number functions the
// signature of StringMid, so a single table can hold them all.
TULOstring Left(TULOstring s, int32_t n, int32_t) { return StringLeftBytes(s, n); }
TULOstring Right(TULOstring s, int32_t n, int32_t) { return StringRightBytes(s, n); }
TULOstring MidFrom(TULOstring s, int32_t start, int32_t) { return StringMidFrom(s, start); }

TEST(StringRecordValuesTest, PiecesOfHello) {
  // StringMid clips the range rather than shifting it: start -2 with count 4 covers -2 to 1, of
  // which 0 and 1 exist, giving "he". Start 2 with count INT32_MAX must not overflow when the end
  // is computed. Sharing differs too: "left 99" returns the source record, while "mid 0 9" yields
  // the same text in a new one.
  const PieceCase cases[] = {
      {"left 0", Left, 0, 0, kNil, false},
      {"left -1", Left, -1, 0, kNil, false},
      {"left 2", Left, 2, 0, "he", false},
      {"left 5", Left, 5, 0, "hello", true},
      {"left 99", Left, 99, 0, "hello", true},
      {"right 0", Right, 0, 0, kNil, false},
      {"right 3", Right, 3, 0, "llo", false},
      {"right 6", Right, 6, 0, "hello", true},
      {"midfrom -4", MidFrom, -4, 0, "hello", true},
      {"midfrom 0", MidFrom, 0, 0, "hello", true},
      {"midfrom 3", MidFrom, 3, 0, "lo", false},
      {"midfrom 5", MidFrom, 5, 0, kNil, false},
      {"mid 1 3", StringMid, 1, 3, "ell", false},
      {"mid 0 5", StringMid, 0, 5, "hello", true},
      {"mid 0 9", StringMid, 0, 9, "hello", false},
      {"mid 3 99", StringMid, 3, 99, "lo", false},
      {"mid -2 4", StringMid, -2, 4, "he", false},
      {"mid -2 2", StringMid, -2, 2, kNil, false},
      {"mid 5 1", StringMid, 5, 1, kNil, false},
      {"mid 1 0", StringMid, 1, 0, kNil, false},
      {"mid min max", StringMid, INT32_MIN, INT32_MAX, kNil, false},
      {"mid 2 max", StringMid, 2, INT32_MAX, "llo", false},
  };
  Owned hello(MakeString("hello", kEncodingLatin1));
  for (const PieceCase& c : cases) {
    Owned piece(c.take(hello.s, c.first, c.second));
    if (!c.expected) {
      EXPECT_EQ(piece.s, nullptr) << c.name;
      // Leaves before the checks below, since a nil piece has no bytes or encoding to compare.
      continue;
    }
    EXPECT_EQ(BytesOf(piece.s), c.expected) << c.name;
    EXPECT_EQ(piece.s == hello.s, c.shared) << c.name;
    EXPECT_EQ(StringEncoding(piece.s), kEncodingLatin1) << c.name;
  }
  // Shared pieces each added a reference and their owners have dropped it by now, so any other
  // count means a piece was returned without counting or was never released.
  EXPECT_EQ(hello.s->count, 1u);
}

TEST(StringRecordValuesTest, PiecesOfNil) {
  EXPECT_EQ(StringLeftBytes(nullptr, 3), nullptr);
  EXPECT_EQ(StringRightBytes(nullptr, 3), nullptr);
  EXPECT_EQ(StringMidFrom(nullptr, 0), nullptr);
  EXPECT_EQ(StringMid(nullptr, 0, 3), nullptr);
}

TEST(StringRecordValuesTest, Trimming) {
  struct Case {
    const char* text;
    const char* right;
    const char* left;
    const char* both;
  };
  // Spaces and tabs are removed in any mixture at the ends, and the space inside "ab c" stays.
  // Text made only of blanks becomes nil, not a record of length zero.
  const Case cases[] = {
      {" \tab c\t ", " \tab c", "ab c\t ", "ab c"},
      {"abc", "abc", "abc", "abc"},
      {" \t ", kNil, kNil, kNil},
      {"", kNil, kNil, kNil},
  };
  // Takes over the reference in result, so the trim calls can be passed in directly without
  // leaking.
  const auto expectText = [](TULOstring result, const char* expected, const char* text) {
    Owned owned(result);
    if (expected) {
      EXPECT_EQ(BytesOf(owned.s), expected) << '"' << text << '"';
      EXPECT_EQ(StringEncoding(owned.s), kEncodingUTF8);
    } else {
      EXPECT_EQ(owned.s, nullptr) << '"' << text << '"';
    }
  };
  for (const Case& c : cases) {
    Owned s(MakeString(c.text, kEncodingUTF8));
    expectText(StringRTrim(s.s), c.right, c.text);
    expectText(StringLTrim(s.s), c.left, c.text);
    expectText(StringTrim(s.s), c.both, c.text);
  }
}

TEST(StringRecordValuesTest, ConcatenationReconcilesEncodings) {
  struct Case {
    std::string a;
    TextEncodingCode encodingA;
    std::string b;
    TextEncodingCode encodingB;
    std::string joined;
    TextEncodingCode encoding;
  };
  // Equal encodings are kept, and ASCII gives way to the other side. UTF-16 with Latin-1 becomes
  // UTF-16, so E9 turns into E9 00, while UTF-16 with UTF-8 becomes UTF-8. Two different
  // single-byte encodings meet in UTF-8. If either side is unspecified the bytes are joined
  // untouched and the result is unspecified as well.
  const Case cases[] = {
      {"ab", kEncodingLatin1, "c\xE9", kEncodingLatin1, "abc\xE9", kEncodingLatin1},
      {"ab", kEncodingASCII, "\xE9", kEncodingLatin1, "ab\xE9", kEncodingLatin1},
      {"ab", kEncodingASCII, "\xC3\xA9", kEncodingUTF8, "ab\xC3\xA9", kEncodingUTF8},
      {std::string("a\0", 2), kEncodingUTF16, "\xE9", kEncodingLatin1, std::string("a\0\xE9\0", 4), kEncodingUTF16},
      {std::string("a\0", 2), kEncodingUTF16, "\xC3\xA9", kEncodingUTF8, "a\xC3\xA9", kEncodingUTF8},
      {"\xE9", kEncodingLatin1, "\xEA", 0x202, "\xC3\xA9\xC4\x99", kEncodingUTF8},
      {std::string("a\0", 2), kEncodingUTF16, "\xE9", kEncodingUnspecified, std::string("a\0\xE9", 3),
       kEncodingUnspecified},
      {"\xE9", kEncodingUnspecified, "\xE9", kEncodingLatin1, "\xE9\xE9", kEncodingUnspecified},
      // A side that cannot be converted gives raw bytes without a claim about their encoding.
      {"\xE9", kEncodingLatin1, "\xE9", 0x20A, "\xC3\xA9\xE9", kEncodingUnspecified},
  };
  for (const Case& c : cases) {
    Owned a(MakeString(c.a, c.encodingA));
    Owned b(MakeString(c.b, c.encodingB));
    Owned joined(StringConcat(a.s, b.s));
    EXPECT_EQ(BytesOf(joined.s), c.joined) << c.a << " + " << c.b;
    EXPECT_EQ(StringEncoding(joined.s), c.encoding) << std::hex << c.encodingA << " + " << c.encodingB;
    // Joining may need a converted form of an operand, but that must be a separate record: other
    // holders of the operand would otherwise see its text or encoding change.
    EXPECT_EQ(BytesOf(a.s), c.a);
    EXPECT_EQ(StringEncoding(a.s), c.encodingA);
  }
}

TEST(StringRecordValuesTest, ConcatenationWithNilSharesTheOtherSide) {
  Owned a(MakeString("ab"));
  Owned left(StringConcat(a.s, nullptr));
  Owned right(StringConcat(nullptr, a.s));
  EXPECT_EQ(left.s, a.s);
  EXPECT_EQ(right.s, a.s);
  // One reference belongs to a and one to each result, as nothing is copied when the other side is
  // nil.
  EXPECT_EQ(a.s->count, 3u);
  EXPECT_EQ(StringConcat(nullptr, nullptr), nullptr);
}

TEST(StringRecordValuesTest, Appending) {
  Owned s;
  Owned tail(MakeString("cd", kEncodingLatin1));
  EXPECT_EQ(StringAppend(&s.s, tail.s), &s.s);
  // Appending to nil takes over the tail's record instead of copying it, which sets up the next
  // step: target and tail are then the same record.
  EXPECT_EQ(s.s, tail.s);
  // The target must move to a new record here. Growing the shared one would change the tail as
  // well, and the tail's count falls back to 1 once the target lets go.
  StringAppend(&s.s, tail.s);
  EXPECT_EQ(BytesOf(s.s), "cdcd");
  EXPECT_EQ(tail.s->count, 1u);

  Owned c;
  StringAppendCString(&c.s, "ab");
  EXPECT_EQ(StringEncoding(c.s), kEncodingUnspecified);
  // A C string carries no encoding. Added to existing text it leaves the label alone, here
  // Latin-1, whereas the one appended to nil above gave unspecified text.
  StringAppendCString(&s.s, "ef");
  StringAppendCString(&s.s, "");
  StringAppendCString(&s.s, nullptr);
  EXPECT_EQ(BytesOf(s.s), "cdcdef");
  EXPECT_EQ(StringEncoding(s.s), kEncodingLatin1);
}

TEST(StringRecordValuesTest, AppendingAByte) {
  struct Case {
    // A function rather than a ready handle, so that each record is created inside the loop and
    // released there by its owner.
    TULOstring (*make)();
    uint8_t byte;
    TextEncodingCode encoding;
  };
  // A byte below 0x80 means the same in ASCII, UTF-8 and Latin-1, so the label survives. One byte
  // is half a UTF-16 unit, so the label is dropped there, and it is dropped for 0xE9 even on
  // Latin-1 text. Nil plus an ASCII byte counts as ASCII.
  const Case cases[] = {
      {[] { return TULOstring{}; }, 'x', kEncodingASCII},
      {[] { return MakeString("a", kEncodingUTF8); }, 'x', kEncodingUTF8},
      {[] { return MakeString("a", kEncodingLatin1); }, 'x', kEncodingLatin1},
      {[] { return MakeString("a", kEncodingASCII); }, 'x', kEncodingASCII},
      {[] { return MakeString(std::string("a\0", 2), kEncodingUTF16); }, 'x', kEncodingUnspecified},
      {[] { return MakeString("a", kEncodingLatin1); }, 0xE9, kEncodingUnspecified},
  };
  for (const Case& c : cases) {
    Owned s(c.make());
    Owned appended(StringAppendByte(s.s, c.byte));
    EXPECT_EQ(BytesOf(appended.s), BytesOf(s.s) + char(c.byte));
    EXPECT_EQ(StringEncoding(appended.s), c.encoding) << std::hex << StringEncoding(s.s);
  }
}

TEST(StringRecordValuesTest, ToUTF8) {
  Owned ascii(MakeString("abc", kEncodingASCII));
  // ASCII bytes are already valid UTF-8, so the label changes and the bytes do not.
  Owned relabelled(StringToUTF8(ascii.s));
  EXPECT_EQ(BytesOf(relabelled.s), "abc");
  EXPECT_EQ(StringEncoding(relabelled.s), kEncodingUTF8);

  Owned latin(MakeString("\xE9", kEncodingLatin1));
  Owned converted(StringToUTF8(latin.s));
  EXPECT_EQ(BytesOf(converted.s), "\xC3\xA9");

  // The lone byte E9 is not valid UTF-8, yet the same record comes back in both cases: text
  // labelled UTF-8 is not validated, and unspecified text is not guessed at.
  for (TextEncodingCode encoding : {kEncodingUTF8, kEncodingUnspecified}) {
    Owned s(MakeString("\xE9", encoding));
    Owned same(StringToUTF8(s.s));
    EXPECT_EQ(same.s, s.s);
  }
  EXPECT_EQ(StringToUTF8(nullptr), nullptr);
}

TEST(StringRecordValuesTest, ToUTF16) {
  Owned unspecified(MakeString("\xC3\xA9", kEncodingUnspecified));
  // Unspecified text is read as UTF-8 here, so C3 A9 becomes the single unit 00E9. StringToUTF8
  // differs in that it hands such text back as it is.
  Owned converted(StringToUTF16(unspecified.s));
  EXPECT_EQ(BytesOf(converted.s), std::string("\xE9\0", 2));
  EXPECT_EQ(StringEncoding(converted.s), kEncodingUTF16);
  // The source keeps its label; treating it as UTF-8 is a decision for this one conversion.
  EXPECT_EQ(unspecified.s->encoding, kEncodingUnspecified);

  Owned latin(MakeString("a", kEncodingLatin1));
  Owned wide(StringToUTF16(latin.s));
  EXPECT_EQ(BytesOf(wide.s), std::string("a\0", 2));
  Owned same(StringToUTF16(wide.s));
  EXPECT_EQ(same.s, wide.s);
  EXPECT_EQ(StringToUTF16(nullptr), nullptr);
}

// Both results are exact values of -1, 0 or 1, not just signs, so returning a byte difference
// would fail.
struct CompareCase {
  std::string a;
  std::string b;
  int32_t binary;
  int32_t noCase;
};

TEST(StringRecordValuesTest, Comparisons) {
  // Folding goes to lower case, which matters for '_' (0x5F), between 'Z' (0x5A) and 'a' (0x61).
  // "Ab" is below "_" in binary order, but above it without case, as 'A' then counts as 0x61.
  // Length decides only after a common prefix, and a zero byte is ordinary text, so "a\0x" and
  // "a\0y" differ.
  const CompareCase cases[] = {
      {"b", "ab", 1, 1},
      {"\xE9", "e", 1, 1},
      {"\xE9", "ea", 1, 1},  // bytes from 0x80 compare unsigned at every length
      {"ABC", "abc", -1, 0},
      {"abc", "ABCD", 1, -1},
      {"abc", "abcd", -1, -1},
      {"abcd", "abc", 1, 1},
      {"", "a", -1, -1},
      {"a", "", 1, 1},
      {"", "", 0, 0},
      {std::string("a\0x", 3), std::string("a\0y", 3), -1, -1},
      {std::string("a\0Y", 3), std::string("a\0y", 3), -1, 0},
      {std::string("\0", 1), std::string("\x01", 1), -1, -1},
      {"\x87x", "\xE7", -1, -1},  // only ASCII letters fold, at every length
      {"_", "a", -1, -1},
      {"a", "Ab", 1, -1},
      {"Ab", "_", -1, 1},
      {"file_", "FILEA", 1, -1},
  };
  for (const CompareCase& c : cases) {
    Owned a(MakeString(c.a, kEncodingMacRoman));
    Owned b(MakeString(c.b, kEncodingMacRoman));
    EXPECT_EQ(StringCompareBinary(a.s, b.s), c.binary) << '"' << c.a << "\" vs \"" << c.b << '"';
    EXPECT_EQ(StringCompareNoCase(a.s, b.s), c.noCase) << '"' << c.a << "\" vs \"" << c.b << '"';
  }
}

// Random texts of the characters between "Z" and "a", letters of both cases
// and bytes from 0x80 (Mac Roman letters with an upper-case form among them).
std::vector<std::string> TextsAroundTheLetters() {
  // Built from single characters and not from a string literal, so sizeof gives exactly the number
  // of entries and zero occurs just once, as a deliberate choice.
  const char alphabet[] = {'Z', '[', '\\', ']', '^', '_', '`', 'a', 'A', 'b', 'B', 'z', '\x00',
                           '\x7F', '\x80', '\x87', '\xE7', '\xE9', '\xFF'};
  // A fixed seed makes every run and both callers see the same texts, so a failure can be
  // repeated.
  std::mt19937 random(78);
  std::vector<std::string> texts{""};
  for (int i = 0; i < 90; ++i) {
    // Lengths run from 0 to 4. Such short texts often share prefixes or match except for case,
    // which is where the comparisons have to make a decision.
    std::string text(random() % 5, ' ');
    for (char& c : text) c = alphabet[random() % sizeof alphabet];
    texts.push_back(text);
  }
  return texts;
}

TEST(StringRecordValuesTest, BothComparisonsAreTotalOrders) {
  using Compare = int32_t (*)(TULOstring, TULOstring);
  // Ignoring case is the riskier order: "B" and "b" are equal, so "_" must fall on the same side
  // of both. Folding up in one path and down in another would break that and upset sorting or
  // searching.
  for (Compare compare : {&StringCompareBinary, &StringCompareNoCase}) {
    const std::function<int(const std::string&, const std::string&)> compareTexts = [&](const std::string& a,
                                                                                       const std::string& b) {
      Owned x(MakeString(a, kEncodingMacRoman));
      Owned y(MakeString(b, kEncodingMacRoman));
      return compare(x.s, y.s);
    };
    EXPECT_TRUE(test::IsTotalOrder<std::string>(TextsAroundTheLetters(), compareTexts, test::ShowBytes));
  }
}

// Equal ignoring case: one length, the bytes equal once ASCII letters fold.
TEST(StringRecordValuesTest, EqualityIgnoringCaseFoldsOnlyAsciiLettersOfEqualLength) {
  // A separate model of the expected folding. Bytes from 0x80 fall outside 'A' to 'Z' whether char
  // is signed or not, so they pass through unchanged.
  const auto fold = [](std::string text) {
    for (char& c : text) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
  };
  const std::vector<std::string> texts = TextsAroundTheLetters();
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      Owned x(MakeString(a, kEncodingMacRoman));
      Owned y(MakeString(b, kEncodingMacRoman));
      // Only equality is compared with the model. Each text also meets itself in another record,
      // so the result cannot rest on the two handles being the same.
      EXPECT_EQ(StringCompareNoCase(x.s, y.s) == 0, fold(a) == fold(b)) << test::ShowBytes(a) << test::ShowBytes(b);
      EXPECT_EQ(StringCompareBinary(x.s, y.s) == 0, a == b) << test::ShowBytes(a) << test::ShowBytes(b);
    }
  }
}

TEST(StringRecordValuesTest, ComparisonsAcrossEncodings) {
  Owned latin(MakeString("\xE9", kEncodingLatin1));
  Owned utf8(MakeString("\xC3\xA9", kEncodingUTF8));
  Owned upper(MakeString("\xC3\x89", kEncodingUTF8));
  Owned raw(MakeString("\xC3\xA9", kEncodingUnspecified));
  // Differently labelled texts are brought to a common encoding first, so E9 in Latin-1 equals C3
  // A9 in UTF-8. Against the unspecified record the stored bytes are compared directly, and E9 is
  // greater than C3.
  EXPECT_EQ(StringCompareBinary(latin.s, utf8.s), 0);
  EXPECT_EQ(StringCompareBinary(latin.s, upper.s), 1);
  EXPECT_EQ(StringCompareBinary(latin.s, raw.s), 1);  // unspecified text is never converted
  EXPECT_EQ(StringCompareBinary(utf8.s, utf8.s), 0);
  // Comparing must not convert an operand in place, so the Latin-1 record still has its one byte
  // and its label afterwards.
  EXPECT_EQ(BytesOf(latin.s), "\xE9");
  EXPECT_EQ(latin.s->encoding, kEncodingLatin1);
}

}  // namespace
}  // namespace kq
