// The finished pages of a print job, kept as raw RGB rows in an anonymous
// temporary file rather than in memory, so that a long job does not exhaust
// the address space; pages are read back one at a time.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <cstdio>

namespace kq {

class PrintedPages {
 public:
  PrintedPages(int32_t width, int32_t height);
  ~PrintedPages();
  PrintedPages(const PrintedPages&) = delete;
  PrintedPages& operator=(const PrintedPages&) = delete;

  // Keeps the top left width x height pixels of an RGB pixbuf of at least
  // that size; false (and nothing kept) when the page cannot be stored.
  bool Append(const GdkPixbuf* page);
  // A new RGB pixbuf of page index, or nil.
  GdkPixbuf* Read(int32_t index);
  int32_t Count() const { return mCount; }

 private:
  int64_t PageBytes() const;
  // Shrinks the file back to the whole pages; false when it cannot.
  bool DropPartialPage();

  FILE* mFile = nullptr;  // made with the first page
  int32_t mWidth;
  int32_t mHeight;
  int32_t mCount = 0;
};

}  // namespace kq
