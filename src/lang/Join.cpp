/*
 * Joins the strings of an array in two passes, one to measure and one to copy. StringJoin first
 * collects a reference to each element, settles on a common encoding and converts the elements and
 * the delimiter to it, so that JoinAll can copy plain bytes. The collected references are released
 * at the end, except that a single element's reference passes to the caller.
 */
#include "lang/Join.h"

#include <cstring>

#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/containers/SimpleVector.h"
#include "lang/StringFunctions.h"
#include "kernel/strings/TextEncoding.h"

namespace kq {
namespace {

using ArrayStringGetter = TULOstring (*)(Array*, int32_t);
using Elements = SimpleVector<TULOstring>;

// Each element with one reference; nil elements stay nil. False when memory ran out.
bool FetchElements(Array* strings, Elements* elements) {
  const auto getter = reinterpret_cast<ArrayStringGetter>(strings->methodTable->get);
  for (int32_t i = 0; i <= strings->upperBounds[0]; ++i) {
    TULOstring element = getter(strings, i);
    // An element that was not stored is released here; those already stored are left for
    // StringJoin to release.
    if (!elements->Append(element)) {
      StringRelease(element);
      return false;
    }
  }
  return true;
}

// The delimiter takes part too, so that no text has to give up characters it cannot carry.
TextEncodingCode CommonEncoding(const Elements& elements, TULOstring delimiter) {
  TextEncodingCode common = StringEncoding(delimiter);
  for (uint32_t i = 0; i < elements.Count(); ++i) {
    if (elements[i]) common = TextEncodingsCompatible(common, elements[i]->encoding, true);
  }
  return common;
}

// Swaps the caller's reference for one to the converted text, giving up the old one. Nil stays
// nil.
void BringTo(TULOstring* s, TextEncodingCode encoding) {
  if (!*s || (*s)->encoding == encoding) return;
  TULOstring converted = ConvertStringEncoding(*s, encoding);
  StringRelease(*s);
  *s = converted;
}

uint8_t* Put(uint8_t* out, TULOstring s) {
  const uint32_t length = StringLength(s);
  if (length > 0) std::memcpy(out, StringBytes(&s), length);
  return out + length;
}

// Needs at least one element, as the unsigned Count() - 1 would wrap at zero. "a", "bc" and "d"
// with ", " measure 2 * 2 + 4 = 8 bytes; the sum has 64 bits so that it cannot wrap unnoticed.
TULOstring JoinAll(const Elements& elements, TULOstring delimiter, TextEncodingCode encoding) {
  uint64_t total = uint64_t{StringLength(delimiter)} * (elements.Count() - 1);
  for (uint32_t i = 0; i < elements.Count(); ++i) total += StringLength(elements[i]);
  // A total beyond 32 bits asks for the largest record, which is refused as out of memory.
  TULOstring joined =
      StringFromBytes(nullptr, total > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(total), encoding);
  if (!joined) return nullptr;
  uint8_t* const out = StringBytes(&joined);
  uint8_t* ptr = Put(out, elements[0]);
  for (uint32_t i = 1; i < elements.Count(); ++i) ptr = Put(Put(ptr, delimiter), elements[i]);
  if (static_cast<uint64_t>(ptr - out) != total) {
    ReportFailure(kBasicStringSource, 0, "ptr - out.CString() == totalLen");
  }
  return joined;
}

}  // namespace

TULOstring StringJoin(Array* strings, TULOstring delimiter) {
  if (!strings || strings->upperBounds[0] < 0) return nullptr;
  Elements elements;
  TULOstring joined = nullptr;
  if (FetchElements(strings, &elements)) {
    if (elements.Count() == 1) return elements[0];
    const TextEncodingCode common = CommonEncoding(elements, delimiter);
    // A reference of its own lets BringTo release the separator without taking the caller's
    // delimiter away.
    TULOstring separator = StringShare(delimiter);
    BringTo(&separator, common);
    for (uint32_t i = 0; i < elements.Count(); ++i) BringTo(&elements[i], common);
    joined = JoinAll(elements, separator, common);
    StringRelease(separator);
  }
  // Also reached after a failed fetch, with the elements stored until then.
  for (uint32_t i = 0; i < elements.Count(); ++i) StringRelease(elements[i]);
  return joined;
}

}  // namespace kq
