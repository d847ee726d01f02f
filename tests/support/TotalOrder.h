// Whether a three-way comparison orders a set of values totally: every pair
// answers the reverse the other way round, and no three values compare in a
// cycle or with an equality that does not carry over. A sort given anything
// less may give a different order for each order of insertion.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kq::test {

template <typename Value>
::testing::AssertionResult IsTotalOrder(const std::vector<Value>& values,
                                        const std::function<int(const Value&, const Value&)>& compare,
                                        const std::function<std::string(const Value&)>& show) {
  const size_t n = values.size();
  std::vector<int> signs(n * n);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) {
      const int order = compare(values[i], values[j]);
      signs[i * n + j] = (order > 0) - (order < 0);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) {
      if (signs[i * n + j] != -signs[j * n + i]) {
        return ::testing::AssertionFailure() << show(values[i]) << " and " << show(values[j]) << " disagree";
      }
      for (size_t k = 0; k < n; ++k) {
        const int ij = signs[i * n + j];
        const int jk = signs[j * n + k];
        const int ik = signs[i * n + k];
        // i <= j and j <= k must give i <= k, equal only when both steps are.
        if (ij <= 0 && jk <= 0 && (ik > 0 || (ik == 0) != (ij == 0 && jk == 0))) {
          return ::testing::AssertionFailure() << show(values[i]) << " <= " << show(values[j]) << " <= "
                                               << show(values[k]) << " but the first compares " << ik
                                               << " with the last";
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Bytes as text with every byte outside printable ASCII escaped.
inline std::string ShowBytes(const std::string& bytes) {
  std::string shown = "\"";
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 15];
    }
  }
  return shown + "\"";
}

}  // namespace kq::test
