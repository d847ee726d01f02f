// NthField, CountFields, Split and Replace with any source, delimiter and
// encodings. The byte-exact forms must agree with each other: the pieces
// joined by the delimiter give the source back, and field n is piece n.
#include "FuzzInput.h"
#include "kernel/containers/Array.h"
#include "lang/Fields.h"
#include "lang/Replace.h"
#include "lang/Split.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

// Copies each element's bytes, so the result outlives the array. The upper bound is the last
// index, not a count: 2 means three pieces and -1 none.
std::vector<std::string> Pieces(Array* array) {
  std::vector<std::string> pieces;
  const auto* elements = static_cast<TULOstring*>(array->buffer);
  for (int32_t i = 0; i <= array->upperBounds[0]; ++i) pieces.push_back(BytesOf(elements[i]));
  return pieces;
}

void CheckByteForms(TULOstring source, TULOstring delimiter) {
  // The agreement is asked for only when both texts have bytes.
  if (StringLength(source) == 0 || StringLength(delimiter) == 0) return;
  Array* split = StringSplitB(source, delimiter);
  const std::vector<std::string> pieces = Pieces(split);
  Unlock(split);
  const std::string separator = BytesOf(delimiter);
  std::string joined;
  // The delimiter goes before each piece but the first, so the pieces a, empty and b with a comma
  // give a,,b. A lost empty piece would show here.
  for (size_t i = 0; i < pieces.size(); ++i) joined += (i ? separator : "") + pieces[i];
  FUZZ_CHECK(joined == BytesOf(source));
  FUZZ_CHECK(StringCountFieldsB(source, delimiter) == int32_t(pieces.size()));
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Fields are numbered from 1, so piece 0 is compared with field 1.
    FUZZ_CHECK(OwnedString(StringNthFieldB(source, delimiter, int32_t(i + 1))).Bytes() == pieces[i]);
  }
  // Putting the delimiter in place of itself must leave the source's bytes as they were.
  OwnedString same(StringReplaceAllB(source, delimiter, delimiter));
  FUZZ_CHECK(same.Bytes() == joined);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  OwnedString source(input.String());
  OwnedString delimiter(input.String());
  OwnedString replacement(input.String());
  // Any 32-bit pattern, so zero, negative numbers and numbers past the last field can come up.
  const int32_t n = int32_t(input.U32());
  CheckByteForms(source.s, delimiter.s);
  OwnedString field(StringNthField(source.s, delimiter.s, n));
  StringCountFields(source.s, delimiter.s);
  Array* split = StringSplit(source.s, delimiter.s);
  Unlock(split);
  OwnedString first(StringReplace(source.s, delimiter.s, replacement.s));
  OwnedString every(StringReplaceAll(source.s, delimiter.s, replacement.s));
  OwnedString firstB(StringReplaceB(source.s, delimiter.s, replacement.s));
  return 0;
}
