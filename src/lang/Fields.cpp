#include "lang/Fields.h"

#include <cstring>

#include "lang/FieldsSearch.h"

namespace kq {
namespace {

// Where the last NthField stopped, so that a loop over the fields goes on
// from there instead of scanning from the start each time. The memo holds its
// source and separator, so neither record can change or be freed and reused
// while it is remembered; a call with another source or separator replaces it.
struct FieldMemo {
  TULOstring source = nullptr;
  TULOstring separator = nullptr;
  SeparatorMatch match = SeparatorMatch::kExact;
  SeparatorFinder* finder = nullptr;
  int32_t field = 1;
  int32_t fieldStart = 0;
};

FieldMemo gFieldMemo;

bool SameText(TULOstring a, TULOstring b) {
  return a->length == b->length && a->encoding == b->encoding &&
         std::memcmp(StringBytes(&a), StringBytes(&b), a->length) == 0;
}

// The memo, made to fit this source and separator.
FieldMemo& MemoFor(TULOstring source, TULOstring separator, SeparatorMatch match) {
  FieldMemo& memo = gFieldMemo;
  if (memo.source == source && memo.match == match && SameText(memo.separator, separator)) return memo;
  delete memo.finder;
  StringRelease(memo.source);
  StringRelease(memo.separator);
  memo.source = StringShare(source);
  memo.separator = StringShare(separator);
  memo.match = match;
  memo.finder = new SeparatorFinder(source, separator, match);
  memo.field = 1;
  memo.fieldStart = 0;
  return memo;
}

// Each search starts after the previous match, so matches never overlap; the
// matches up to the end of field n are found in one pass.
TULOstring NthField(TULOstring source, TULOstring separator, int32_t n, SeparatorMatch match) {
  FieldMemo& memo = MemoFor(source, separator, match);
  const bool onward = n >= memo.field;
  int32_t field = onward ? memo.field : 1;
  int32_t fieldStart = onward ? memo.fieldStart : 0;
  int32_t fieldEnd = static_cast<int32_t>(source->length);
  auto walk = [&](int32_t position, int32_t end) {
    if (field == n) {
      fieldEnd = position;
      return false;
    }
    ++field;
    fieldStart = end;
    return true;
  };
  memo.finder->FindAll(fieldStart, walk);
  if (field != n) return nullptr;
  memo.field = field;
  memo.fieldStart = fieldStart;
  return StringMid(source, fieldStart, fieldEnd - fieldStart);
}

int32_t CountFields(TULOstring source, TULOstring separator, SeparatorMatch match) {
  const SeparatorFinder finder(source, separator, match);
  int32_t fields = 1;
  auto count = [&](int32_t, int32_t) {
    ++fields;
    return true;
  };
  finder.FindAll(0, count);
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
    TULOstring converted = nullptr;
    if (SeparatorInEncodingOf(*separator, *source, &converted)) {
      field = NthField(*source, converted, n, TextSeparatorMatch(*source, converted, true));
    } else if (n == 1) {
      field = StringShare(*source);
    }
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
  TULOstring converted = nullptr;
  const int32_t fields = SeparatorInEncodingOf(*separator, *source, &converted)
                             ? CountFields(*source, converted, SeparatorMatch::kIgnoringCase)
                             : 1;
  StringRelease(converted);
  return fields;
}

int32_t StringCountFieldsB(TULOstring source, TULOstring separator) {
  if (StringLength(source) == 0) return 0;
  if (StringLength(separator) == 0) return 1;
  return CountFields(source, separator, SeparatorMatch::kExact);
}

}  // namespace kq
