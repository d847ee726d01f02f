/*
 * Holds the text as a row of records and gives out runs, ranges and the joined text. Methods that
 * count or copy runs, read the text or deal with alignment normalise the records first, so run
 * indexes can shift at such a call. InsertRun, RemoveRun and RunRange take the records as they
 * stand, so their index should come from a RunCount made just before. InsertRecord and
 * RemoveRecord carry the run references, and after an insertion or removal by index RestartFrom
 * makes the starts consecutive again.
 */
#include "text/StyledTextBaseImp.h"

#include <string>

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "text/StyledTextSource.h"
#include "text/TextCharacters.h"

namespace kq {
namespace {

// Only a conversion between encodings, or UTF-8 bytes above 0x7F meeting at
// the seam, can make two texts joined count other than the sum of their
// characters.
bool SeamIsPlain(TULOstring a, TULOstring b) {
  // Comes first because an empty text has no last or first byte to look at below.
  if (StringLength(a) == 0 || StringLength(b) == 0) return true;
  if (a->encoding != b->encoding) return false;
  if (a->encoding != kEncodingUTF8) return true;
  // If one text ended in byte 0xC3 and the next began with 0xA9, joining them would form the
  // single character é, so such a seam is not plain.
  return StringBytes(&a)[a->length - 1] < 0x80 && StringBytes(&b)[0] < 0x80;
}

}  // namespace

StyledTextBaseImp::StyledTextBaseImp() {
  StyleRunObject* run = NewStyleRun();
  if (!run) ReportFailure(kStyledTextStoreSource, __LINE__, "newSrd");
  mRuns.Append({run, 0, 0, 0});
}

StyledTextBaseImp::~StyledTextBaseImp() {
  for (uint32_t i = mRuns.Count(); i-- > 0;) RuntimeUnlockObject(&mRuns[i].run->header);
}

int32_t StyledTextBaseImp::RunCount() {
  Normalise();
  return static_cast<int32_t>(mRuns.Count());
}

StyleRunObject* StyledTextBaseImp::Run(int32_t index) {
  Normalise();
  if (!IsIndex(index)) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  const StyleRunObject* run = mRuns[static_cast<uint32_t>(index)].run;
  return StyleRunCopyWithText(run, StyleRunTextOf(run));
}

void StyledTextBaseImp::InsertRun(StyleRunObject* run, int32_t index) {
  if (!run) {
    ReportFailure(kStyledTextStoreSource, __LINE__, "sr");
    return;
  }
  if (index < 0 || static_cast<uint32_t>(index) > mRuns.Count()) return;
  // The record goes in with alignment 0 and a provisional start of 0; RestartFrom then sets its
  // real start and those of the records after it.
  InsertRecord(static_cast<uint32_t>(index), StyleRunCopyWithText(run, StyleRunTextOf(run)), 0);
  RestartFrom(static_cast<uint32_t>(index));
}

void StyledTextBaseImp::AppendRun(StyleRunObject* run) { InsertRun(run, static_cast<int32_t>(mRuns.Count())); }

void StyledTextBaseImp::RemoveRun(int32_t index) {
  if (!IsIndex(index)) return;
  RemoveRecord(static_cast<uint32_t>(index));
  RestartFrom(static_cast<uint32_t>(index));
}

RangeObject* StyledTextBaseImp::RunRange(int32_t index) {
  if (!IsIndex(index)) return nullptr;
  const StyleRunRecord& record = mRuns[static_cast<uint32_t>(index)];
  return NewRange(record.start, record.length);
}

// Runs in one encoding are joined in one piece; mixed encodings are converted
// pairwise by the string concatenation.
TULOstring StyledTextBaseImp::GetAllText() {
  Normalise();
  std::string bytes;
  TextEncodingCode encoding = kEncodingASCII;
  bool oneEncoding = true;
  for (uint32_t i = 0; i < mRuns.Count(); ++i) {
    TULOstring text = StyleRunTextOf(mRuns[i].run);
    if (!text) continue;
    // Until some bytes are collected, the encoding follows the latest text, so empty runs at the
    // front do not force the slower pairwise join.
    if (bytes.empty()) encoding = text->encoding;
    oneEncoding = oneEncoding && text->encoding == encoding;
    bytes.append(StringCStringConst(&text), text->length);
  }
  if (oneEncoding) return StringFromBytes(bytes.data(), static_cast<uint32_t>(bytes.size()), encoding);
  TULOstring all = nullptr;
  for (uint32_t i = 0; i < mRuns.Count(); ++i) {
    TULOstring joined = StringConcat(all, StyleRunTextOf(mRuns[i].run));
    StringRelease(all);
    all = joined;
  }
  return all;
}

int32_t StyledTextBaseImp::GetParagraphAlignment(int32_t start, int32_t length) {
  Normalise();
  // FindRunRange answers index 0 even when there are no records, so that case must be caught
  // before the lookup.
  if (mRuns.Count() == 0) return 0;
  return mRuns[FindRunRange(start, length).first].alignment;
}

void StyledTextBaseImp::SetParagraphAlignment(int32_t start, int32_t length, int32_t alignment) {
  Normalise();
  const Span span = FindRunRange(start, length);
  if (span.empty) return;
  for (uint32_t i = span.first; i <= span.last; ++i) mRuns[i].alignment = alignment;
}

// Empty runs go first (one record always stays), then neighbours that look
// alike and share an alignment become one run, unless joining their texts
// would change the character count. A paragraph's alignment is never lost to
// a merge.
void StyledTextBaseImp::Normalise() {
  DropEmptyRecords();
  MergeLookalikeRecords();
}

void StyledTextBaseImp::DropEmptyRecords() {
  // Goes backwards because a removal shifts the records behind it. The starts stay consecutive
  // without RestartFrom, as a removed record had no length. When all are empty, the first one
  // stays.
  for (uint32_t i = mRuns.Count(); i-- > 0 && mRuns.Count() > 1;) {
    if (mRuns[i].length == 0) RemoveRecord(i);
  }
}

void StyledTextBaseImp::MergeLookalikeRecords() {
  uint32_t i = 1;
  while (i < mRuns.Count()) {
    StyleRunRecord& previous = mRuns[i - 1];
    const StyleRunRecord& record = mRuns[i];
    if (previous.alignment != record.alignment || !StyleRunsLookAlike(previous.run, record.run)) {
      ++i;
      continue;
    }
    TULOstring left = StyleRunTextOf(previous.run), right = StyleRunTextOf(record.run);
    TULOstring joined = StringConcat(left, right);
    // Characters are counted only when the cheap seam test fails. If the joined count differs from
    // the sum, the records stay apart, since the starts of all later records rest on that sum.
    if (!SeamIsPlain(left, right) && TextCharacterCount(joined) != previous.length + record.length) {
      StringRelease(joined);
      ++i;
      continue;
    }
    StyleRunSetText(&previous.run->header, joined);
    StringRelease(joined);
    // The length must be added before RemoveRecord, which shifts another record into the slot that
    // record refers to. For the same reason i does not advance: alike runs of 2, 3 and 4
    // characters become 5 and 4, then 9.
    previous.length += record.length;
    RemoveRecord(i);
  }
}

// Takes over the caller's reference to the run: the new record holds it, or it is released here
// when the insertion fails.
void StyledTextBaseImp::InsertRecord(uint32_t index, StyleRunObject* run, int32_t alignment) {
  if (!run) {
    ReportFailure(kStyledTextStoreSource, __LINE__, "newSrd");
    return;
  }
  const int32_t length = TextCharacterCount(StyleRunTextOf(run));
  if (!mRuns.InsertAt(index, {run, 0, length, alignment})) RuntimeUnlockObject(&run->header);
}

void StyledTextBaseImp::RemoveRecord(uint32_t index) {
  RuntimeUnlockObject(&mRuns[index].run->header);
  mRuns.RemoveAt(index);
}

// Relies on the records before index having correct starts. For lengths 4, 2 and 3 and index 1,
// the starts become 4 and 6.
void StyledTextBaseImp::RestartFrom(uint32_t index) {
  for (uint32_t i = index; i < mRuns.Count(); ++i) {
    mRuns[i].start = i == 0 ? 0 : mRuns[i - 1].start + mRuns[i - 1].length;
  }
}

}  // namespace kq
