#include "lang/Fields.h"

#include "lang/FieldsSearch.h"

namespace kq {
namespace {

// Each search starts after the previous match, so matches never overlap.
TULOstring NthField(TULOstring source, TULOstring separator, int32_t n, SeparatorMatch match) {
  const SeparatorFinder finder(source, separator, match);
  int32_t fieldStart = 0;
  for (int32_t field = 1;; ++field) {
    const SeparatorSpan found = finder.Find(fieldStart);
    if (field == n) {
      const int32_t fieldEnd = found.position < 0 ? static_cast<int32_t>(source->length) : found.position;
      return StringMid(source, fieldStart, fieldEnd - fieldStart);
    }
    if (found.position < 0) return nullptr;
    fieldStart = found.end;
  }
}

int32_t CountFields(TULOstring source, TULOstring separator, SeparatorMatch match) {
  const SeparatorFinder finder(source, separator, match);
  int32_t fields = 1;
  for (SeparatorSpan found = finder.Find(0); found.position >= 0; found = finder.Find(found.end)) ++fields;
  return fields;
}

}  // namespace

TULOstring StringNthField(TULOstring source, TULOstring separator, int32_t n) {
  TULOstring field = nullptr;
  StringNthFieldCore(&field, &source, &separator, n);
  return field;
}

void StringNthFieldCore(TULOstring* result, const TULOstring* source, const TULOstring* separator, int32_t n) {
  TULOstring field = nullptr;
  if (StringLength(*source) > 0 && StringLength(*separator) > 0 && n >= 1) {
    TULOstring converted = SeparatorInEncodingOf(*separator, *source);
    field = NthField(*source, converted, n, TextSeparatorMatch(*source, converted, true));
    StringRelease(converted);
  }
  StringRelease(*result);
  *result = field;
}

TULOstring StringNthFieldB(TULOstring source, TULOstring separator, int32_t n) {
  if (StringLength(source) == 0 || StringLength(separator) == 0 || n < 1) return nullptr;
  return NthField(source, separator, n, SeparatorMatch::kExact);
}

int32_t StringCountFields(TULOstring source, TULOstring separator) {
  return StringCountFieldsCore(&source, &separator);
}

int32_t StringCountFieldsCore(const TULOstring* source, const TULOstring* separator) {
  if (StringLength(*source) == 0) return 0;
  if (StringLength(*separator) == 0) return 1;
  TULOstring converted = SeparatorInEncodingOf(*separator, *source);
  const int32_t fields = CountFields(*source, converted, SeparatorMatch::kIgnoringCase);
  StringRelease(converted);
  return fields;
}

int32_t StringCountFieldsB(TULOstring source, TULOstring separator) {
  if (StringLength(source) == 0) return 0;
  if (StringLength(separator) == 0) return 1;
  return CountFields(source, separator, SeparatorMatch::kExact);
}

}  // namespace kq
