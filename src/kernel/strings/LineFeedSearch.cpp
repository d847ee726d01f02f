#include "kernel/strings/LineFeedSearch.h"

namespace kq {

size_t LineFeedSearch::Find(const std::string& text) {
  const size_t found = text.find('\n', mScanStart);
  // A line feed found stays where it is until its line is consumed.
  mScanStart = found == std::string::npos ? text.size() : found;
  return found;
}

void LineFeedSearch::Consumed(size_t count) { mScanStart = mScanStart > count ? mScanStart - count : 0; }

}  // namespace kq
