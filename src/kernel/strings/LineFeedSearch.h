// Finding the end of a line in text that arrives in pieces: each search
// resumes where the last one stopped, so a long line costs time in proportion
// to its length rather than to its length times the number of pieces.
#pragma once

#include <cstddef>
#include <string>

namespace kq {

class LineFeedSearch {
 public:
  // The index of the first line feed in text, or std::string::npos. Between
  // two calls text may only grow at its end or lose bytes at its start
  // (reported through Consumed).
  size_t Find(const std::string& text);

  // The first count bytes of the text were taken away.
  void Consumed(size_t count);

  // Where the next search begins: the bytes before it hold no line feed.
  size_t ScanStart() const { return mScanStart; }

 private:
  size_t mScanStart = 0;
};

}  // namespace kq
