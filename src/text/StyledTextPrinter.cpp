/*
 * Answers for the printer object with constants or empty bodies, except that the width is stored
 * for later reading.
 */
#include "text/StyledTextPrinter.h"

namespace kq {

bool styledPrinterEOF(RuntimeObjectHeader*, uint32_t) { return true; }

void styledPrinterWidthSetter(RuntimeObjectHeader* self, uint32_t, int32_t width) {
  if (self) reinterpret_cast<StyledTextPrinterObject*>(self)->width = width;
}

void styledPrinterDrawBlock(RuntimeObjectHeader*, int32_t, int32_t, int32_t) {}

void StyledTextDestructor(RuntimeObjectHeader*) {}

}  // namespace kq
