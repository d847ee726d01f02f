// The TextConverter class: converts text from one encoding to another,
// reading the text as the source encoding whatever its own tag says.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "lang/TextEncodingClass.h"

namespace kq {

struct TextConverterObject {
  RuntimeObjectHeader header;
  TextEncodingCode source;
  TextEncodingCode destination;
};
static_assert(sizeof(TextConverterObject) == 32 && offsetof(TextConverterObject, source) == 24 &&
                  offsetof(TextConverterObject, destination) == 28,
              "TextConverter object");

ObjectDefinition* TextConverterClassDefinition();

// Exported.
TextConverterObject* getTextConverter(TextEncodingObject* source, TextEncodingObject* destination);
TULOstring textConverterConvert(TextConverterObject* converter, TULOstring s);
void textConverterClear(TextConverterObject* converter);
void textConverterDestructor(TextConverterObject* converter);

}  // namespace kq
