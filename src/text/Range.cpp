/*
 * Creates Range and Paragraph instances from their class definitions and works out a range's end
 * on request. Both factory functions share one fill step, which also stores start plus length in
 * the end field. The exported getter does not read that field; it adds the current start and
 * length.
 */
#include "text/Range.h"

#include "kernel/exceptions/RuntimeAssert.h"
#include "text/StyledTextSource.h"

namespace kq {
namespace {

void FillRange(RangeObject* range, int32_t start, int32_t length) {
  range->startPos = start;
  range->length = length;
  // Added as unsigned because signed overflow is undefined in C++: 2147483647 plus 1 comes out as
  // -2147483648.
  range->end = static_cast<int32_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(length));
}

}  // namespace

// Wraps like the language's own Integer addition.
int32_t RangeEndPosGetter(RuntimeObjectHeader* self, uint32_t) {
  if (!self) {
    ReportFailure(kStyledTextSource, __LINE__, "data");
    return 0;
  }
  const auto* range = reinterpret_cast<const RangeObject*>(self);
  return static_cast<int32_t>(static_cast<uint32_t>(range->startPos) + static_cast<uint32_t>(range->length));
}

RangeObject* NewRange(int32_t start, int32_t length) {
  auto* range = reinterpret_cast<RangeObject*>(ObjectDefinitionNewInstance(RangeClassDefinition()));
  if (range) FillRange(range, start, length);
  return range;
}

ParagraphObject* NewParagraph(int32_t start, int32_t length, int32_t alignment) {
  auto* paragraph = reinterpret_cast<ParagraphObject*>(ObjectDefinitionNewInstance(ParagraphClassDefinition()));
  if (!paragraph) return nullptr;
  FillRange(&paragraph->range, start, length);
  paragraph->alignment = alignment;
  return paragraph;
}

}  // namespace kq
