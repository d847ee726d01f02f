// The StyledText class: text with style runs and paragraphs, reached only
// through a StyledTextDelegate, either the object's own StyledTextBaseImp or
// the multi-line edit control it belongs to (which it does not own).
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "text/StyledTextDelegate.h"

namespace kq {

struct StyledTextObject {
  RuntimeObjectHeader header;
  StyledTextDelegate* delegate;
  int32_t ownsDelegate;  // 1 when the delegate is the object's own store
};
static_assert(sizeof(StyledTextObject) == 32, "StyledText instance size");
static_assert(offsetof(StyledTextObject, delegate) == 24 && offsetof(StyledTextObject, ownsDelegate) == 28,
              "StyledText fields");

ObjectDefinition* StyledTextClassDefinition();

// Registers StyledText, StyleRun, Paragraph and Range, in that order.
void StyledTextRegisterClasses();

// Exported. Without a delegate each answers 0, false, nil or "", or does
// nothing. Boolean arguments are whole words from compiled code: any value
// but 0 is true. Strings and objects returned carry one reference for the caller.
void StyledTextClassInitializer(RuntimeObjectHeader* self);
void StyledTextClassFinalizer(RuntimeObjectHeader* self);
TULOstring StyledTextGetter(RuntimeObjectHeader* self);
void StyledTextSetter(RuntimeObjectHeader* self, TULOstring text);
bool StyledTextGetBold(RuntimeObjectHeader* self, int32_t start, int32_t length);
void StyledTextSetBold(RuntimeObjectHeader* self, int32_t start, int32_t length, int32_t value);
bool StyledTextGetItalic(RuntimeObjectHeader* self, int32_t start, int32_t length);
void StyledTextSetItalic(RuntimeObjectHeader* self, int32_t start, int32_t length, int32_t value);
bool StyledTextGetUnderline(RuntimeObjectHeader* self, int32_t start, int32_t length);
void StyledTextSetUnderline(RuntimeObjectHeader* self, int32_t start, int32_t length, int32_t value);
TULOstring StyledTextGetFont(RuntimeObjectHeader* self, int32_t start, int32_t length);
void StyledTextSetFont(RuntimeObjectHeader* self, int32_t start, int32_t length, TULOstring font);
int32_t StyledTextGetSize(RuntimeObjectHeader* self, int32_t start, int32_t length);
void StyledTextSetSize(RuntimeObjectHeader* self, int32_t start, int32_t length, int32_t size);
uint32_t StyledTextGetColor(RuntimeObjectHeader* self, int32_t start, int32_t length);
void StyledTextSetColor(RuntimeObjectHeader* self, int32_t start, int32_t length, uint32_t color);
int32_t StyledTextRunCountGetter(RuntimeObjectHeader* self);
// The index operations raise OutOfBoundsException outside 0..RunCount - 1
// (0..RunCount to insert) and nil runs raise NilObjectException.
RuntimeObjectHeader* StyledTextRunGetter(RuntimeObjectHeader* self, int32_t index);
RuntimeObjectHeader* TextRangeGetter(RuntimeObjectHeader* self, int32_t index);
void InsertStyledTextRun(RuntimeObjectHeader* self, RuntimeObjectHeader* run, int32_t index);
void AppendStyledTextRun(RuntimeObjectHeader* self, RuntimeObjectHeader* run);
void RemoveStyledTextRun(RuntimeObjectHeader* self, int32_t index);
int32_t StyledTextParagraphCountGetter(RuntimeObjectHeader* self);
RuntimeObjectHeader* StyledTextParagraphGetter(RuntimeObjectHeader* self, int32_t index);
void StyledTextSetAlignment(RuntimeObjectHeader* self, int32_t index, int32_t alignment);

}  // namespace kq
