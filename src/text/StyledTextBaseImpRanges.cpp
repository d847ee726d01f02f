// Setting and querying one attribute over a character range of the store.
#include <algorithm>
#include <cmath>
#include <limits>

#include "text/StyledTextBaseImp.h"
#include "text/TextCharacters.h"

namespace kq {
namespace {

// Converting a NaN or out-of-range float to int32_t is undefined, so these cases are settled
// first. The constant 2147483647 rounds to 2147483648 as a float, and the next smaller float fits,
// so nothing slips between the test and the cast. 10.9 gives 10 and -3.7 gives -3.
int32_t TruncatedSize(float size) {
  if (std::isnan(size)) return 0;
  if (size >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (size <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(size);
}

}  // namespace

// A position on the boundary of two runs belongs to the later one as the
// first index, unless the end lies in the earlier run too. Negative starts or
// lengths give the empty span; positions that no run holds give the first or
// last record.
StyledTextBaseImp::Span StyledTextBaseImp::FindRunRange(int32_t start, int32_t length) const {
  if (start < 0 || length < 0 || mRuns.Count() == 0) return {0, 0, true};
  // Added in 64 bits, since start plus length can pass the int32 range.
  const int64_t end = int64_t{start} + length;
  int64_t first = -1, last = -1;
  // Both ends of a record count as inside it, and a later match replaces an earlier one until both
  // indexes are found. With two runs of 5 characters, start 5 and length 3 match run 0 for the
  // start, then run 1 for both, giving 1 to 1. Start 5 and length 0 find both in run 0 and stop
  // there.
  for (uint32_t i = 0; i < mRuns.Count() && (first < 0 || last < 0); ++i) {
    const int64_t s = mRuns[i].start, e = s + mRuns[i].length;
    if (s <= start && start <= e) first = i;
    if (s <= end && end <= e) last = i;
  }
  if (first < 0) first = 0;
  if (last < 0) last = mRuns.Count() - 1;
  return {static_cast<uint32_t>(first), static_cast<uint32_t>(last), first > last};
}

namespace {

bool Flag(const StyleRunObject* run, int kind) {
  // The kind is used as an index, so this order must match kBold, kItalic and kUnderline at the
  // front of Attribute, and no other kind may be passed.
  const uint8_t flags[] = {run->bold, run->italic, run->underline};
  return flags[kind] != 0;
}

}  // namespace

// Walks the records that the range touches and splits those it covers only in part. With two plain
// runs of 5 characters, making 6 characters bold from position 2 leaves records of 2, 3, 3 and 2
// characters, the middle two bold. These are not merged here; the next call that normalises does
// that.
void StyledTextBaseImp::SetAttribute(int32_t start, int32_t length, Attribute kind, const Value& value) {
  const Span span = FindRunRange(start, length);
  if (span.empty) return;
  const int64_t end = int64_t{start} + length;
  uint32_t last = span.last;
  for (uint32_t i = span.first; i <= last; ++i) {
    StyleRunObject* run = mRuns[i].run;
    // A record that already has the value is left whole. Fonts are compared without regard to
    // case, so setting a name that differs only in case keeps the old spelling.
    const bool has = kind == kFont    ? StringCompareNoCase(StyleRunFont(run), value.font) == 0
                     : kind == kColor ? run->textColor == static_cast<uint32_t>(value.number)
                     : kind == kSize  ? run->size == value.number
                                      : Flag(run, kind) == (value.number != 0);
    if (has) continue;
    const int64_t s = mRuns[i].start, e = s + mRuns[i].length;
    const int64_t from = std::max<int64_t>(start, s), to = std::min(end, e);
    // Skips records that FindRunRange gave only because the range touches their edge or lies past
    // the text. An empty range passes only for an empty record, which is how a store without text
    // can still take a style.
    if (from > to || (from == to && s != e)) continue;
    const uint32_t inserted = SplitAndSet(i, from - s, to - s, kind, value);
    // The pieces put in lengthen the span and are stepped over. Cutting 3 to 7 out of 10
    // characters inserts two records, so i ends on the right-hand piece and the loop goes on
    // behind it.
    last += inserted;
    i += inserted;
  }
}

// The record keeps its run for the characters that change; the pieces before
// and after them are copies with the old styles. Every piece keeps the
// record's paragraph alignment.
uint32_t StyledTextBaseImp::SplitAndSet(uint32_t i, int64_t from, int64_t to, Attribute kind, const Value& value) {
  // Copied, not referenced, because the insertions below move the records and slot i may then hold
  // the left piece.
  StyleRunRecord record = mRuns[i];
  StyleRunObject* run = record.run;
  // Keeps the full text alive while StyleRunSetText replaces the run's own text with the shorter
  // piece.
  TULOstring text = StringShare(StyleRunTextOf(run));
  const int32_t after = static_cast<int32_t>(record.length - to);
  uint32_t inserted = 0;
  if (from > 0) {
    TULOstring left = TextCharacters(text, 0, static_cast<int32_t>(from));
    // Both copies must be made before the switch below changes the run, or they would take on the
    // new value too.
    InsertRecord(i, StyleRunCopyWithText(run, left), record.alignment);
    StringRelease(left);
    ++inserted;
  }
  if (after > 0) {
    TULOstring right = TextCharacters(text, static_cast<int32_t>(to), after);
    InsertRecord(i + inserted + 1, StyleRunCopyWithText(run, right), record.alignment);
    StringRelease(right);
  }
  if (from > 0 || after > 0) {
    TULOstring kept = TextCharacters(text, static_cast<int32_t>(from), static_cast<int32_t>(to - from));
    StyleRunSetText(&run->header, kept);
    StringRelease(kept);
    // The changed piece sits at i, or at i + 1 when a left piece went in before it. Its length
    // must be set before RestartFrom, which adds up the lengths.
    mRuns[i + inserted].length = static_cast<int32_t>(to - from);
    RestartFrom(i);
  }
  StringRelease(text);
  switch (kind) {
    case kBold: run->bold = value.number != 0; break;
    case kItalic: run->italic = value.number != 0; break;
    case kUnderline: run->underline = value.number != 0; break;
    case kColor: run->textColor = static_cast<uint32_t>(value.number); break;
    case kFont: StyleRunSetFont(&run->header, value.font); break;
    case kSize: run->size = value.number; break;
  }
  return inserted + (after > 0 ? 1 : 0);
}

// Mixed is 1 until the query finds the runs agree; an empty span answers
// false with mixed 0.
bool StyledTextBaseImp::StartQuery(int32_t start, int32_t length, uint8_t* mixed, Span* span) {
  // Must come before FindRunRange, as merging changes the record indexes that the span holds.
  Normalise();
  *span = FindRunRange(start, length);
  if (mixed) *mixed = span->empty ? 0 : 1;
  return !span->empty;
}

// Compares each later run with the first one. On a difference it leaves mixed at the 1 that
// StartQuery set; the span must not be empty.
bool StyledTextBaseImp::SpanAgrees(const Span& span, Attribute kind, uint8_t* mixed) const {
  const StyleRunObject* first = mRuns[span.first].run;
  for (uint32_t i = span.first + 1; i <= span.last; ++i) {
    const StyleRunObject* run = mRuns[i].run;
    const bool same = kind == kFont    ? StringCompareNoCase(StyleRunFont(run), StyleRunFont(first)) == 0
                      : kind == kColor ? run->textColor == first->textColor
                      : kind == kSize  ? run->size == first->size
                                       : Flag(run, kind) == Flag(first, kind);
    if (!same) return false;
  }
  if (mixed) *mixed = 0;
  return true;
}

bool StyledTextBaseImp::QueryFlag(int32_t start, int32_t length, uint8_t* mixed, Attribute kind) {
  Span span;
  if (!StartQuery(start, length, mixed, &span)) return false;
  // Runs that differ answer true; the first run's flag is read only when all of them agree.
  return !SpanAgrees(span, kind, mixed) || Flag(mRuns[span.first].run, kind);
}

int32_t StyledTextBaseImp::QueryNumber(int32_t start, int32_t length, uint8_t* mixed, Attribute kind) {
  Span span;
  if (!StartQuery(start, length, mixed, &span)) return 0;
  // A real size of -1 or colour 0xFFFFFFFF gives the same number, so only mixed tells them apart.
  if (!SpanAgrees(span, kind, mixed)) return -1;
  const StyleRunObject* first = mRuns[span.first].run;
  return kind == kColor ? static_cast<int32_t>(first->textColor) : first->size;
}

TULOstring StyledTextBaseImp::GetFont(int32_t start, int32_t length, uint8_t* mixed) {
  Span span;
  // Nil stands both for an empty span, with mixed 0, and for fonts that differ, with mixed 1.
  if (!StartQuery(start, length, mixed, &span) || !SpanAgrees(span, kFont, mixed)) return nullptr;
  return StringShare(StyleRunFont(mRuns[span.first].run));
}

void StyledTextBaseImp::SetBold(int32_t start, int32_t length, uint8_t value) {
  SetAttribute(start, length, kBold, {value, nullptr});
}

void StyledTextBaseImp::SetItalic(int32_t start, int32_t length, uint8_t value) {
  SetAttribute(start, length, kItalic, {value, nullptr});
}

void StyledTextBaseImp::SetUnderline(int32_t start, int32_t length, uint8_t value) {
  SetAttribute(start, length, kUnderline, {value, nullptr});
}

void StyledTextBaseImp::SetFont(int32_t start, int32_t length, const TULOstring& font) {
  SetAttribute(start, length, kFont, {0, font});
}

void StyledTextBaseImp::SetSize(int32_t start, int32_t length, float size) {
  SetAttribute(start, length, kSize, {TruncatedSize(size), nullptr});
}

void StyledTextBaseImp::SetColor(int32_t start, int32_t length, uint32_t color) {
  // The colour travels as an int32_t in Value and is cast back when it is compared and stored, so
  // its bits stay the same.
  SetAttribute(start, length, kColor, {static_cast<int32_t>(color), nullptr});
}

bool StyledTextBaseImp::GetBold(int32_t start, int32_t length, uint8_t* mixed) {
  return QueryFlag(start, length, mixed, kBold);
}

bool StyledTextBaseImp::GetItalic(int32_t start, int32_t length, uint8_t* mixed) {
  return QueryFlag(start, length, mixed, kItalic);
}

bool StyledTextBaseImp::GetUnderline(int32_t start, int32_t length, uint8_t* mixed) {
  return QueryFlag(start, length, mixed, kUnderline);
}

double StyledTextBaseImp::GetSize(int32_t start, int32_t length, uint8_t* mixed) {
  return QueryNumber(start, length, mixed, kSize);
}

uint32_t StyledTextBaseImp::GetColor(int32_t start, int32_t length, uint8_t* mixed) {
  return static_cast<uint32_t>(QueryNumber(start, length, mixed, kColor));
}

}  // namespace kq
