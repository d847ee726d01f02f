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

struct Texts {
  std::vector<std::unique_ptr<OwnedString>> owned;
  std::vector<TULOstring> strings;

  void Add(TULOstring s) {
    owned.emplace_back(new OwnedString(s));
    strings.push_back(s);
  }
};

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
  for (int32_t a = 0; a < count; ++a) {
    const ArrayTextSortSlot* slots = keys.Slots();
    EXPECT_EQ(slots[a].key ? slots[a].key->text : nullptr, texts.strings[a]);
    EXPECT_EQ(slots[a].text, texts.strings[a]);
    for (int32_t b = 0; b < count; ++b) {
      const bool after = RuntimeStringCompare(texts.strings[a], texts.strings[b]) > 0;
      EXPECT_EQ(ArrayTextKeyAfter(slots[a].key, slots[b].key), after)
          << a << " (" << BytesOf(texts.strings[a]) << ") after " << b;
      EXPECT_EQ(ArrayTextSlotAfter(slots[a], slots[b]), after)
          << a << " (" << BytesOf(texts.strings[a]) << ") after " << b << " by the slots";
    }
  }
}

TEST(ArrayTextSortKeys, OnlyUTF8TextsAreFolded) {
  for (TextEncodingCode other : {kEncodingASCII, kEncodingUTF16, kEncodingLatin1}) {
    Texts texts = AwkwardUTF8Strings();
    texts.Add(MakeString("a", other));
    ArrayTextSortKeys keys(texts.strings.data(), static_cast<int32_t>(texts.strings.size()));
    EXPECT_FALSE(keys.Ready()) << other;
  }
  Texts nils;
  nils.Add(nullptr);
  ArrayTextSortKeys keys(nils.strings.data(), 1);
  ASSERT_TRUE(keys.Ready());
  EXPECT_EQ(keys.Slots()[0].key, nullptr);
}

}  // namespace
}  // namespace kq::test
