// The StyleRun class: one stretch of text with one set of character styles.
// The font name and the text live in a private record that every instance
// gets from its initializer, so runs made by compiled code and by the
// run-time alike can carry them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

struct StyleRunText {
  TULOstring font;
  TULOstring text;
};

struct StyleRunObject {
  RuntimeObjectHeader header;
  uint8_t bold;
  uint8_t italic;
  uint8_t underline;
  uint32_t textColor;
  StyleRunText* record;
  int32_t size;
};
static_assert(sizeof(StyleRunObject) == 40, "StyleRun instance size");
static_assert(offsetof(StyleRunObject, bold) == 24 && offsetof(StyleRunObject, italic) == 25 &&
                  offsetof(StyleRunObject, underline) == 26 && offsetof(StyleRunObject, textColor) == 28 &&
                  offsetof(StyleRunObject, record) == 32 && offsetof(StyleRunObject, size) == 36,
              "StyleRun fields");

ObjectDefinition* StyleRunClassDefinition();

// Exported. Every string result carries one reference for the caller.
void StyleRunInitializer(RuntimeObjectHeader* self);
void StyleRunKQConstructor(RuntimeObjectHeader* self, TULOstring text);
void StyleRunKQDestructor(RuntimeObjectHeader* self);
TULOstring StyleRunGetFont(RuntimeObjectHeader* self);
void StyleRunSetFont(RuntimeObjectHeader* self, TULOstring font);
TULOstring StyleRunGetText(RuntimeObjectHeader* self);
void StyleRunSetText(RuntimeObjectHeader* self, TULOstring text);

// A new run (one reference) with every style cleared and no text.
StyleRunObject* NewStyleRun();
// A new run with the styles and font of the source and the given text.
StyleRunObject* StyleRunCopyWithText(const StyleRunObject* source, TULOstring text);

// Borrowed views of the private record; nil (the empty string) without one.
TULOstring StyleRunFont(const StyleRunObject* run);
TULOstring StyleRunTextOf(const StyleRunObject* run);

// Equal bold, italic and underline, size, colour, and font names equal
// without regard to letter case.
bool StyleRunsLookAlike(const StyleRunObject* a, const StyleRunObject* b);

}  // namespace kq
