// The Range class (a start and a length in characters) and Paragraph, a
// range with a paragraph alignment.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct RangeObject {
  RuntimeObjectHeader header;
  int32_t startPos;
  int32_t end;  // StartPos + Length when the run-time made the range
  int32_t length;
};
static_assert(sizeof(RangeObject) == 36, "Range instance size");
static_assert(offsetof(RangeObject, startPos) == 24 && offsetof(RangeObject, end) == 28 &&
                  offsetof(RangeObject, length) == 32,
              "Range fields");

struct ParagraphObject {
  RangeObject range;
  int32_t alignment;
};
static_assert(sizeof(ParagraphObject) == 40 && offsetof(ParagraphObject, alignment) == 36, "Paragraph fields");

ObjectDefinition* RangeClassDefinition();
ObjectDefinition* ParagraphClassDefinition();

// Exported.
int32_t RangeEndPosGetter(RuntimeObjectHeader* self, uint32_t parameter);

// New objects with one reference.
RangeObject* NewRange(int32_t start, int32_t length);
ParagraphObject* NewParagraph(int32_t start, int32_t length, int32_t alignment);

}  // namespace kq
