// Sorting UTF-8 strings compares keys folded once per sort; every pair of
// awkward texts must get RuntimeStringCompare's answer from them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lang/ArrayTextSortKeys.h"
#include "lang/SortTextTestSupport.h"
#include "lang/StringFunctions.h"
#include "support/OwnedString.h"

namespace kq::test {
namespace {

// Each text is held twice at the same index: owned keeps the OwnedString, and strings lists the
// bare pointers in one contiguous array, the form ArrayTextSortKeys takes. The pointers in strings
// are good only while this object lives.
struct Texts {
  std::vector<std::unique_ptr<OwnedString>> owned;
  std::vector<TULOstring> strings;

  void Add(TULOstring s) {
    owned.emplace_back(new OwnedString(s));
    strings.push_back(s);
  }
};

// The nil string goes in last, so the pair loops below also compare it with every text and with
// itself.
Texts AwkwardUTF8Strings() {
  Texts texts;
  for (const std::string& bytes : AwkwardUTF8Texts()) texts.Add(MakeString(bytes, kEncodingUTF8));
  texts.Add(nullptr);
  return texts;
}

TEST(ArrayTextSortKeys, CompareAsTheStringComparison) {
  Texts texts = AwkwardUTF8Strings();
  const int32_t count = static_cast<int32_t>(texts.strings.size());
  ArrayTextSortKeys keys(texts.strings.data(), count);
  ASSERT_TRUE(keys.Ready());
  // Slot a must still describe text a, so building the keys may not reorder anything. The nil text
  // has a null key, which the conditional turns into the null pointer expected in strings.
  for (int32_t a = 0; a < count; ++a) {
    const ArrayTextSortSlot* slots = keys.Slots();
    EXPECT_EQ(slots[a].key ? slots[a].key->text : nullptr, texts.strings[a]);
    EXPECT_EQ(slots[a].text, texts.strings[a]);
    for (int32_t b = 0; b < count; ++b) {
      // Only "after" is compared, so less and equal both give false. The loops visit each pair in
      // both orders, which tells them apart: equal texts give false both ways, while unequal ones
      // give true once.
      const bool after = RuntimeStringCompare(texts.strings[a], texts.strings[b]) > 0;
      EXPECT_EQ(ArrayTextKeyAfter(slots[a].key, slots[b].key), after)
          << a << " (" << BytesOf(texts.strings[a]) << ") after " << b;
      EXPECT_EQ(ArrayTextSlotAfter(slots[a], slots[b]), after)
          << a << " (" << BytesOf(texts.strings[a]) << ") after " << b << " by the slots";
    }
  }
}

TEST(ArrayTextSortKeys, TextsOfMixedEncodingsAreNotFolded) {
  // One string in another encoding is enough to refuse the whole set, even though its single byte
  // is a plain letter.
  for (TextEncodingCode other : {kEncodingASCII, kEncodingUTF16, kEncodingLatin1}) {
    Texts texts = AwkwardUTF8Strings();
    texts.Add(MakeString("a", other));
    ArrayTextSortKeys keys(texts.strings.data(), static_cast<int32_t>(texts.strings.size()));
    EXPECT_FALSE(keys.Ready()) << other;
  }
  // A nil has no encoding that could disagree, so a set of nothing but nils is ready, with a null
  // key in its slot.
  Texts nils;
  nils.Add(nullptr);
  ArrayTextSortKeys keys(nils.strings.data(), 1);
  ASSERT_TRUE(keys.Ready());
  EXPECT_EQ(keys.Slots()[0].key, nullptr);
  Texts utf16;
  // The length is passed because the literal alone would end at its zero byte. These two strings
  // share one encoding and are still refused, so UTF-16 is not folded even when unmixed.
  utf16.Add(MakeString(std::string("a\0", 2), kEncodingUTF16));
  utf16.Add(MakeString(std::string("B\0", 2), kEncodingUTF16));
  EXPECT_FALSE(ArrayTextSortKeys(utf16.strings.data(), 2).Ready());
}

// ASCII texts that byte encodings compare alike in both of their foldings.
std::vector<std::string> PlainASCIITexts() {
  // Explicit lengths keep the embedded and trailing zero bytes. Several texts sit around a length
  // of eight: "abcdefgh" and "abcdefgi" differ in the eighth byte, "abcdefghij" runs past it, and
  // "abcdefg" differs from its neighbour only by a final zero byte.
  return {"", "a", "A", "ab", "AB", "aB", std::string("a\0b", 3), std::string("A\0", 2), "{", "~", "z", "Z", "@",
          "!", "0", "9a", "abcdefgh", "ABCDEFGH", "abcdefgi", "abcdefghij", std::string("abcdefg\0", 8), "abcdefg",
          "zzzz", "Zz"};
}

// Texts of one byte encoding fold as their UTF-8 twins while every byte is
// ASCII outside the gap between the cases; one byte in the gap or past ASCII
// leaves the strings to be compared themselves.
TEST(ArrayTextSortKeys, ByteEncodingsFoldWhenTheirBytesAllow) {
  for (TextEncodingCode encoding : {kEncodingASCII, kEncodingLatin1, kEncodingMacRoman}) {
    Texts texts;
    for (const std::string& bytes : PlainASCIITexts()) texts.Add(MakeString(bytes, encoding));
    texts.Add(nullptr);
    const int32_t count = static_cast<int32_t>(texts.strings.size());
    ArrayTextSortKeys keys(texts.strings.data(), count);
    ASSERT_TRUE(keys.Ready()) << encoding;
    const ArrayTextSortSlot* slots = keys.Slots();
    for (int32_t a = 0; a < count; ++a) {
      for (int32_t b = 0; b < count; ++b) {
        const bool after = RuntimeStringCompare(texts.strings[a], texts.strings[b]) > 0;
        EXPECT_EQ(ArrayTextSlotAfter(slots[a], slots[b]), after)
            << encoding << ": " << a << " (" << BytesOf(texts.strings[a]) << ") after " << b;
      }
    }
    // The gap runs from "[" (0x5B) to "`" (0x60). Every entry holds one byte from it or one above
    // 0x7F, alone or next to a plain letter, so the position of the byte must not matter.
    for (const char* outside : {"_", "a[", "\\", "`x", "^", "]", "\xE9", "a\x80"}) {
      Texts withOutside;
      for (const std::string& bytes : PlainASCIITexts()) withOutside.Add(MakeString(bytes, encoding));
      // The other texts were accepted in this encoding just above, so a refusal here can only come
      // from this last one.
      withOutside.Add(MakeString(outside, encoding));
      ArrayTextSortKeys refused(withOutside.strings.data(), static_cast<int32_t>(withOutside.strings.size()));
      EXPECT_FALSE(refused.Ready()) << encoding << " " << outside;
    }
  }
}

}  // namespace
}  // namespace kq::test
