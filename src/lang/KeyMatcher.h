// Finds a pattern in a stream of keys in one pass: at every step it knows the
// longest start of the pattern that ends the keys seen so far, so no key is
// read twice and a search costs the text's length plus the pattern's
// (the method of Knuth, Morris and Pratt). Keys are what a search compares:
// upper-case forms for searches that ignore case.
#pragma once

#include <cstdint>
#include <vector>

namespace kq {

template <typename Key>
class KeyMatcher {
 public:
  // The pattern must not be empty.
  explicit KeyMatcher(std::vector<Key> pattern) : mPattern(std::move(pattern)), mFallback(mPattern.size(), 0) {
    for (size_t i = 1, matched = 0; i < mPattern.size(); ++i) {
      while (matched > 0 && mPattern[i] != mPattern[matched]) matched = mFallback[matched - 1];
      if (mPattern[i] == mPattern[matched]) ++matched;
      mFallback[i] = static_cast<int32_t>(matched);
    }
  }

  // Takes the next key; true when the whole pattern ends with it.
  bool Step(Key key) {
    while (mMatched > 0 && key != mPattern[mMatched]) mMatched = mFallback[mMatched - 1];
    if (key == mPattern[mMatched]) ++mMatched;
    if (mMatched < static_cast<int32_t>(mPattern.size())) return false;
    mMatched = mFallback[mMatched - 1];
    return true;
  }

  // How many keys of the pattern the last keys taken match.
  int32_t Matched() const { return mMatched; }
  Key First() const { return mPattern.front(); }
  int32_t Length() const { return static_cast<int32_t>(mPattern.size()); }
  void Restart() { mMatched = 0; }

 private:
  std::vector<Key> mPattern;
  std::vector<int32_t> mFallback;
  int32_t mMatched = 0;
};

}  // namespace kq
