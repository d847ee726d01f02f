// Programs see the order of equal elements after a Sort of reals or strings,
// so those sorts must leave exactly what the partition steps leave. A plain
// model of the steps, written with none of the sort's own code, is the
// reference: random arrays with many ties, NaN and -0 among the reals, texts
// differing in case and in encoding among the strings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kernel/containers/Array.h"
#include "lang/ArraySorting.h"
#include "lang/ArrayTestSupport.h"
#include "lang/SortTextTestSupport.h"
#include "lang/StringFunctions.h"
#include "support/OwnedString.h"

namespace kq::test {
namespace {

using ArraySortSteps = ArrayFixture;

// The steps over a[0..n-1]: `after(x, y)` tells whether x sorts after y.
template <typename T>
void ModelSort(std::vector<T>& a, const std::function<bool(const T&, const T&)>& after) {
  std::vector<std::pair<int32_t, int32_t>> stack = {{0, static_cast<int32_t>(a.size()) - 1}};
  while (!stack.empty()) {
    const auto [lo, hi] = stack.back();
    stack.pop_back();
    if (lo >= hi) continue;
    if (hi - lo <= 15) {
      for (int32_t k = lo + 1; k <= hi; ++k) {
        const T x = a[k];
        int32_t m = k;
        while (m > lo && after(a[m - 1], x)) {
          a[m] = a[m - 1];
          --m;
        }
        a[m] = x;
      }
      continue;
    }
    const int32_t mid = (lo + hi) / 2;
    T x = a[lo];
    T y = a[mid];
    if (after(a[lo], a[mid])) std::swap(x, y);
    T p;
    if (after(x, a[hi])) {
      p = after(y, x) ? x : y;
    } else {
      p = after(y, a[hi]) ? a[hi] : y;
    }
    int32_t i = lo;
    int32_t lt = lo;
    int32_t j = hi;
    while (j >= i) {
      if (after(a[j], p)) {
        --j;
      } else {
        std::swap(a[i], a[j]);
        if (after(p, a[i])) {
          std::swap(a[lt], a[i]);
          ++lt;
        }
        ++i;
      }
    }
    stack.push_back({j + 1, hi});
    stack.push_back({lo, lt - 1});
  }
}

// Sizes around the insertion-sort bound and well past it.
const int32_t kSizes[] = {16, 17, 40, 1000, 5000};
// Across encodings every comparison converts a text through iconv; larger
// sorts add only allocations, which exhaust the sanitizers' 32-bit address
// space under emulation.
const int32_t kLargestMixedTextSize = 1000;

std::vector<double> RealsWithTies(std::mt19937& random, int32_t size, int32_t distinct) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double specials[] = {0.0, -0.0, nan, -nan, std::numeric_limits<double>::infinity(), -1.5};
  std::vector<double> values(size);
  for (double& value : values) {
    const uint32_t pick = random() % (distinct + 6);
    value = pick < 6 ? specials[pick] : static_cast<double>(pick % distinct) - distinct / 2.0;
  }
  return values;
}

template <typename T>
void ExpectSameBits(const std::vector<T>& got, const std::vector<T>& expected, const std::string& what) {
  ASSERT_EQ(got.size(), expected.size()) << what;
  EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(T)), 0) << what;
}

TEST_F(ArraySortSteps, RealsEndAsTheStepsLeaveThem) {
  std::mt19937 random(25);
  const std::function<bool(const double&, const double&)> after = [](const double& a, const double& b) {
    return a > b;
  };
  for (int32_t size : kSizes) {
    for (int32_t distinct : {2, 10, 1000}) {
      // NaNs only now and then, and often: a NaN pivot ends a range at once.
      std::vector<double> values = RealsWithTies(random, size, distinct);
      std::vector<double> expected = values;
      ModelSort(expected, after);
      OwnedArray doubles(ArrayOf(kArrayDouble, values));
      SortArray(doubles.a);
      ExpectSameBits(ElementsOf<double>(doubles.a), expected, "Double " + std::to_string(size));

      std::vector<float> singles(values.begin(), values.end());
      std::vector<float> singlesExpected = singles;
      ModelSort<float>(singlesExpected, [](const float& a, const float& b) { return a > b; });
      OwnedArray singleArray(ArrayOf(kArraySingle, singles));
      SortArray(singleArray.a);
      ExpectSameBits(ElementsOf<float>(singleArray.a), singlesExpected, "Single " + std::to_string(size));
    }
  }
}

// Short texts of few letters in both cases, in one of several encodings, nil
// and empty ones among them, so that equal keys are many and tell apart.
class MixedTexts {
 public:
  MixedTexts(std::mt19937& random, bool oneEncoding) {
    const TextEncodingCode encodings[] = {kEncodingUTF8, kEncodingASCII, kEncodingMacRoman, kEncodingLatin1};
    for (int i = 0; i < 120; ++i) {
      std::string bytes;
      const int length = static_cast<int>(random() % 4);
      for (int k = 0; k < length; ++k) bytes += static_cast<char>((random() % 2 ? 'a' : 'A') + random() % 3);
      if (i % 17 == 0) bytes += oneEncoding ? "\xC3\xA9" : "\xE9";
      const TextEncodingCode encoding = oneEncoding ? kEncodingUTF8 : encodings[random() % 4];
      mTexts.emplace_back(new OwnedString(i % 29 == 0 ? nullptr : MakeString(bytes, encoding)));
    }
    if (!oneEncoding) {
      mTexts.emplace_back(new OwnedString(MakeString(std::string("A\0\xE9\0", 4), kEncodingUTF16)));
    }
  }

  TULOstring Pick(std::mt19937& random) const { return mTexts[random() % mTexts.size()]->s; }

 private:
  std::vector<std::unique_ptr<OwnedString>> mTexts;
};

TEST_F(ArraySortSteps, StringsEndAsTheStepsLeaveThem) {
  std::mt19937 random(26);
  const std::function<bool(const TULOstring&, const TULOstring&)> after = [](const TULOstring& a,
                                                                               const TULOstring& b) {
    return RuntimeStringCompare(a, b) > 0;
  };
  for (bool oneEncoding : {true, false}) {
    MixedTexts texts(random, oneEncoding);
    for (int32_t size : kSizes) {
      if (!oneEncoding && size > kLargestMixedTextSize) continue;
      OwnedArray array(CreateArray(1, kArrayString, size - 1));
      std::vector<TULOstring> expected;
      for (int32_t i = 0; i < size; ++i) {
        SetElement(array.a, texts.Pick(random), i);
        expected.push_back(static_cast<TULOstring*>(array->buffer)[i]);
      }
      ModelSort(expected, after);
      SortArray(array.a);
      EXPECT_EQ(ElementsOf<TULOstring>(array.a), expected) << size << (oneEncoding ? " in one encoding" : "");
    }
  }
}

// SortWith moves the order, not the keys: its ties follow the steps over
// positions, which the rows carried along show.
TEST_F(ArraySortSteps, SortWithEndsAsTheStepsLeaveIt) {
  std::mt19937 random(27);
  MixedTexts texts(random, false);
  for (int32_t size : kSizes) {
    std::vector<double> reals = RealsWithTies(random, size, 7);
    std::vector<int32_t> rows(size);
    std::iota(rows.begin(), rows.end(), 0);
    OwnedArray keys(ArrayOf(kArrayDouble, reals));
    OwnedArray carried(ArrayOf(kArrayInt32, rows));
    SortArrayWith(keys.a, carried.a);
    std::vector<int32_t> expected = rows;
    ModelSort<int32_t>(expected, [&reals](const int32_t& a, const int32_t& b) { return reals[a] > reals[b]; });
    EXPECT_EQ(ElementsOf<int32_t>(carried.a), expected) << "Double keys of " << size;
    if (size > kLargestMixedTextSize) continue;

    OwnedArray textKeys(CreateArray(1, kArrayString, size - 1));
    std::vector<TULOstring> picked;
    for (int32_t i = 0; i < size; ++i) {
      SetElement(textKeys.a, texts.Pick(random), i);
      picked.push_back(static_cast<TULOstring*>(textKeys->buffer)[i]);
    }
    OwnedArray textRows(ArrayOf(kArrayInt32, rows));
    SortArrayWith(textKeys.a, textRows.a);
    expected = rows;
    ModelSort<int32_t>(expected, [&picked](const int32_t& a, const int32_t& b) {
      return RuntimeStringCompare(picked[a], picked[b]) > 0;
    });
    EXPECT_EQ(ElementsOf<int32_t>(textRows.a), expected) << "String keys of " << size;
  }
}

// Sort of `array` and SortWith of `keys`, both holding `picked`, leave what
// the steps leave.
void ExpectSortsAsTheSteps(const OwnedArray& array, const OwnedArray& keys, const std::vector<TULOstring>& picked,
                           const std::string& what) {
  std::vector<TULOstring> expected = picked;
  ModelSort<TULOstring>(expected, [](const TULOstring& a, const TULOstring& b) { return RuntimeStringCompare(a, b) > 0; });
  SortArray(array.a);
  EXPECT_EQ(ElementsOf<TULOstring>(array.a), expected) << what;

  const int32_t size = static_cast<int32_t>(picked.size());
  std::vector<int32_t> rows(size);
  std::iota(rows.begin(), rows.end(), 0);
  OwnedArray carried(ArrayOf(kArrayInt32, rows));
  SortArrayWith(keys.a, carried.a);
  ModelSort<int32_t>(rows, [&picked](const int32_t& a, const int32_t& b) {
    return RuntimeStringCompare(picked[a], picked[b]) > 0;
  });
  EXPECT_EQ(ElementsOf<int32_t>(carried.a), rows) << "SortWith of " << what;
}

// UTF-8 texts are sorted on keys folded once per sort; Sort and SortWith over
// awkward ones (and nil) must still leave what the steps leave.
TEST_F(ArraySortSteps, AwkwardUTF8TextsEndAsTheStepsLeaveThem) {
  std::mt19937 random(28);
  std::vector<std::unique_ptr<OwnedString>> texts;
  for (const std::string& bytes : AwkwardUTF8Texts()) texts.emplace_back(new OwnedString(MakeString(bytes, kEncodingUTF8)));
  texts.emplace_back(new OwnedString());
  for (int32_t size : kSizes) {
    OwnedArray array(CreateArray(1, kArrayString, size - 1));
    OwnedArray keys(CreateArray(1, kArrayString, size - 1));
    std::vector<TULOstring> picked;
    for (int32_t i = 0; i < size; ++i) {
      SetElement(array.a, texts[random() % texts.size()]->s, i);
      picked.push_back(static_cast<TULOstring*>(array->buffer)[i]);
      SetElement(keys.a, picked.back(), i);
    }
    ExpectSortsAsTheSteps(array, keys, picked, std::to_string(size));
  }
}

// Texts of one byte encoding are folded once per sort when all their bytes
// allow it, and compared themselves when one does not; either way Sort and
// SortWith leave what the steps leave. Letters in both cases, the gap between
// the cases, empty and nil texts make the ties.
TEST_F(ArraySortSteps, ByteEncodedTextsEndAsTheStepsLeaveThem) {
  std::mt19937 random(29);
  const char pieces[] = {'a', 'A', 'b', 'B', 'z', '{', '0', '\0'};
  for (TextEncodingCode encoding : {kEncodingASCII, kEncodingLatin1, kEncodingMacRoman}) {
    for (const char* outside : {"", "_", "\xE9"}) {
      std::vector<std::unique_ptr<OwnedString>> texts;
      for (int i = 0; i < 60; ++i) {
        std::string bytes;
        for (int k = static_cast<int>(random() % 4); k > 0; --k) bytes += pieces[random() % sizeof pieces];
        if (i == 59) bytes += outside;
        texts.emplace_back(new OwnedString(i % 13 == 0 ? nullptr : MakeString(bytes, encoding)));
      }
      for (int32_t size : kSizes) {
        OwnedArray array(CreateArray(1, kArrayString, size - 1));
        OwnedArray keys(CreateArray(1, kArrayString, size - 1));
        std::vector<TULOstring> picked;
        for (int32_t i = 0; i < size; ++i) {
          SetElement(array.a, texts[i == 0 ? texts.size() - 1 : random() % texts.size()]->s, i);
          picked.push_back(static_cast<TULOstring*>(array->buffer)[i]);
          SetElement(keys.a, picked.back(), i);
        }
        ExpectSortsAsTheSteps(array, keys, picked,
                              std::to_string(encoding) + " " + outside + " " + std::to_string(size));
      }
    }
  }
}

// The sorts compare reals on their bit patterns; every pair of awkward
// values must get the floating-point answer.
TEST(ArraySortRealBits, CompareAsTheFloatingPointOrder) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double values[] = {0.0, -0.0, nan, -nan, inf, -inf, tiny, -tiny, 1.0, -1.0, 1e308, -1e308, 0.5, 3.0};
  for (double a : values) {
    for (double b : values) {
      uint64_t x;
      uint64_t y;
      std::memcpy(&x, &a, sizeof x);
      std::memcpy(&y, &b, sizeof y);
      EXPECT_EQ(ArrayRealBitsAfter<uint64_t>(x, y), a > b) << a << " " << b;
      const float f = static_cast<float>(a);
      const float g = static_cast<float>(b);
      uint32_t u;
      uint32_t v;
      std::memcpy(&u, &f, sizeof u);
      std::memcpy(&v, &g, sizeof v);
      EXPECT_EQ(ArrayRealBitsAfter<uint32_t>(u, v), f > g) << f << " " << g;
    }
  }
}

}  // namespace
}  // namespace kq::test
