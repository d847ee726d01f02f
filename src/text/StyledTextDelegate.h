// The interface through which a StyledText object reads and changes styled
// text without knowing where it lives: in its own StyledTextBaseImp, or in the
// multi-line edit control it belongs to. Plug-ins and the control rely on the
// slot order of these operations, so it never changes.
//
// Positions and lengths count characters. A "mixed" pointer, when given,
// receives 1 when the runs of the range disagree, else 0. Strings, StyleRun
// and Range objects that the operations return carry one reference for the
// caller.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"
#include "text/Range.h"
#include "text/StyleRun.h"

namespace kq {

class StyledTextDelegate {
 public:
  virtual ~StyledTextDelegate() = default;

  virtual void SetBold(int32_t start, int32_t length, uint8_t value) = 0;
  virtual void SetItalic(int32_t start, int32_t length, uint8_t value) = 0;
  virtual void SetUnderline(int32_t start, int32_t length, uint8_t value) = 0;
  virtual void SetFont(int32_t start, int32_t length, const TULOstring& font) = 0;
  virtual void SetSize(int32_t start, int32_t length, float size) = 0;
  virtual void SetColor(int32_t start, int32_t length, uint32_t color) = 0;
  virtual bool GetBold(int32_t start, int32_t length, uint8_t* mixed) = 0;
  virtual bool GetItalic(int32_t start, int32_t length, uint8_t* mixed) = 0;
  virtual bool GetUnderline(int32_t start, int32_t length, uint8_t* mixed) = 0;
  virtual TULOstring GetFont(int32_t start, int32_t length, uint8_t* mixed) = 0;
  virtual double GetSize(int32_t start, int32_t length, uint8_t* mixed) = 0;
  virtual uint32_t GetColor(int32_t start, int32_t length, uint8_t* mixed) = 0;
  virtual int32_t RunCount() = 0;
  virtual StyleRunObject* Run(int32_t index) = 0;
  virtual void InsertRun(StyleRunObject* run, int32_t index) = 0;
  virtual void AppendRun(StyleRunObject* run) = 0;
  virtual void RemoveRun(int32_t index) = 0;
  virtual RangeObject* RunRange(int32_t index) = 0;
  virtual int32_t GetParagraphAlignment(int32_t start, int32_t length) = 0;
  virtual void SetParagraphAlignment(int32_t start, int32_t length, int32_t alignment) = 0;
  virtual TULOstring GetAllText() = 0;
  // Told after a run was inserted, appended or removed.
  virtual void Changed() {}

 protected:
  StyledTextDelegate() = default;
  StyledTextDelegate(const StyledTextDelegate&) = default;
  StyledTextDelegate& operator=(const StyledTextDelegate&) = default;
};

}  // namespace kq
