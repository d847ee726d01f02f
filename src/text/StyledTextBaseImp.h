// Styled text held in memory as a sequence of style runs, for a StyledText
// object that belongs to no control. Each record owns one reference to its
// run; runs handed in are copied and runs handed out are copies, so the
// store's own StyleRun objects never leave it. The starts of the records are
// consecutive from 0.
#pragma once

#include <cstdint>

#include "kernel/containers/SimpleVector.h"
#include "text/StyledTextDelegate.h"

namespace kq {

struct StyleRunRecord {
  StyleRunObject* run = nullptr;
  int32_t start = -1;
  int32_t length = 0;  // characters
  int32_t alignment = 0;
};

class StyledTextBaseImp final : public StyledTextDelegate {
 public:
  // Starts with one empty run.
  StyledTextBaseImp();
  ~StyledTextBaseImp() override;
  StyledTextBaseImp(const StyledTextBaseImp&) = delete;
  StyledTextBaseImp& operator=(const StyledTextBaseImp&) = delete;

  void SetBold(int32_t start, int32_t length, uint8_t value) override;
  void SetItalic(int32_t start, int32_t length, uint8_t value) override;
  void SetUnderline(int32_t start, int32_t length, uint8_t value) override;
  void SetFont(int32_t start, int32_t length, const TULOstring& font) override;
  // The size is kept as a whole number, truncated toward zero.
  void SetSize(int32_t start, int32_t length, float size) override;
  void SetColor(int32_t start, int32_t length, uint32_t color) override;
  // Over runs that differ: true, -1 or "" with mixed set.
  bool GetBold(int32_t start, int32_t length, uint8_t* mixed) override;
  bool GetItalic(int32_t start, int32_t length, uint8_t* mixed) override;
  bool GetUnderline(int32_t start, int32_t length, uint8_t* mixed) override;
  TULOstring GetFont(int32_t start, int32_t length, uint8_t* mixed) override;
  double GetSize(int32_t start, int32_t length, uint8_t* mixed) override;
  uint32_t GetColor(int32_t start, int32_t length, uint8_t* mixed) override;
  int32_t RunCount() override;
  // Raises OutOfBoundsException outside 0..RunCount - 1.
  StyleRunObject* Run(int32_t index) override;
  // The index operations below do nothing (or answer nil) outside the
  // records; the StyledText class raises for its callers.
  void InsertRun(StyleRunObject* run, int32_t index) override;
  void AppendRun(StyleRunObject* run) override;
  void RemoveRun(int32_t index) override;
  RangeObject* RunRange(int32_t index) override;
  int32_t GetParagraphAlignment(int32_t start, int32_t length) override;
  void SetParagraphAlignment(int32_t start, int32_t length, int32_t alignment) override;
  TULOstring GetAllText() override;

  // The records as they stand, without normalising.
  const SimpleVector<StyleRunRecord>& Records() const { return mRuns; }

 private:
  enum Attribute { kBold, kItalic, kUnderline, kColor, kFont, kSize };
  struct Value {
    int32_t number;
    TULOstring font;
  };
  struct Span {
    uint32_t first;
    uint32_t last;
    bool empty;
  };

  void Normalise();
  void DropEmptyRecords();
  void MergeLookalikeRecords();
  Span FindRunRange(int32_t start, int32_t length) const;
  void SetAttribute(int32_t start, int32_t length, Attribute kind, const Value& value);
  // Splits record i at the character range [from, to) of the text, which then
  // gets the value; answers how many records were inserted.
  uint32_t SplitAndSet(uint32_t i, int64_t from, int64_t to, Attribute kind, const Value& value);
  bool StartQuery(int32_t start, int32_t length, uint8_t* mixed, Span* span);
  bool SpanAgrees(const Span& span, Attribute kind, uint8_t* mixed) const;
  bool QueryFlag(int32_t start, int32_t length, uint8_t* mixed, Attribute kind);
  int32_t QueryNumber(int32_t start, int32_t length, uint8_t* mixed, Attribute kind);
  void InsertRecord(uint32_t index, StyleRunObject* run, int32_t alignment);
  void RemoveRecord(uint32_t index);
  void RestartFrom(uint32_t index);
  bool IsIndex(int32_t index) const { return index >= 0 && static_cast<uint32_t>(index) < mRuns.Count(); }

  SimpleVector<StyleRunRecord> mRuns;
};

}  // namespace kq
