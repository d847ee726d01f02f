// The StyledTextPrinter class that an EditField hands out to print its
// styled text in blocks. Printing belongs to the edit control; until a
// control prints, the object answers end of text at once and draws nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct StyledTextPrinterObject {
  RuntimeObjectHeader header;
  void* control;  // the edit control whose text is printed
  int32_t width;  // of a printed block, in points
  uint32_t reserved[5];
};
static_assert(sizeof(StyledTextPrinterObject) == 52, "StyledTextPrinter instance size");
static_assert(offsetof(StyledTextPrinterObject, control) == 24 && offsetof(StyledTextPrinterObject, width) == 28,
              "StyledTextPrinter fields");

ObjectDefinition* StyledTextPrinterClassDefinition();

// Exported.
bool styledPrinterEOF(RuntimeObjectHeader* self, uint32_t parameter);
void styledPrinterWidthSetter(RuntimeObjectHeader* self, uint32_t parameter, int32_t width);
void styledPrinterDrawBlock(RuntimeObjectHeader* self, int32_t x, int32_t y, int32_t height);
void StyledTextDestructor(RuntimeObjectHeader* self);

}  // namespace kq
