// The TextEncoding class: one text-encoding code with its base, variant,
// format and internet name; the Encodings list; tagging and converting
// strings with encoding objects.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {

struct TextEncodingObject {
  RuntimeObjectHeader header;
  uint32_t base;
  uint32_t variant;
  uint32_t format;
  uint32_t made;  // 1 once the object is filled
  TextEncodingCode code;
  uint32_t listIndex;  // the Encodings position it came from, 0 for none
};
static_assert(sizeof(TextEncodingObject) == 48 && offsetof(TextEncodingObject, base) == 24 &&
                  offsetof(TextEncodingObject, variant) == 28 && offsetof(TextEncodingObject, format) == 32 &&
                  offsetof(TextEncodingObject, made) == 36 && offsetof(TextEncodingObject, code) == 40 &&
                  offsetof(TextEncodingObject, listIndex) == 44,
              "TextEncoding object");

ObjectDefinition* TextEncodingClassDefinition();

// The shared object of a code, one more reference for the caller; nil for
// 0xFFFF. Shared objects are made once and live for the rest of the process.
TextEncodingObject* TextEncodingObjectForCode(TextEncodingCode code);

// A fresh object with one reference, the caller's.
TextEncodingObject* NewTextEncodingObject(TextEncodingCode code, uint32_t base, uint32_t variant, uint32_t format);

// The code that base and format stand for: the Unicode base takes it from the format.
TextEncodingCode TextEncodingCodeOfFields(uint32_t base, uint32_t format);

// Exported.
int32_t EncodingsCount();
TextEncodingObject* EncodingsGetter(uint32_t position);
TextEncodingObject* EncodingsGetFromIndex(int32_t index);
TextEncodingObject* EncodingsGetFromCode(TextEncodingCode code);
TextEncodingObject* getTextEncoding(uint32_t base, uint32_t variant, uint32_t format);
TextEncodingObject* getFontTextEncoding(TULOstring fontName);
TextEncodingObject* getInternetTextEncoding(TULOstring name);
TextEncodingObject* StringGetEncoding(TULOstring s);
TULOstring StringSetEncoding(TULOstring s, TextEncodingObject* encoding);
TULOstring StringConvertEncoding(TULOstring s, TextEncodingObject* encoding);
TextEncodingCode GetEncodingFromTEObject(TextEncodingObject* encoding);
bool TextEncodingEquals(TextEncodingObject* a, TextEncodingObject* b);
uint32_t textEncodingBaseGetter(TextEncodingObject* encoding, uint32_t param);
uint32_t textEncodingVariantGetter(TextEncodingObject* encoding, uint32_t param);
uint32_t textEncodingFormatGetter(TextEncodingObject* encoding, uint32_t param);
TULOstring textEncodingInternetName(TextEncodingObject* encoding, uint32_t param);
TULOstring TextEncodingChr(TextEncodingObject* encoding, uint32_t codePoint);
TextEncodingObject* guessJapaneseEncoding(TULOstring s);

}  // namespace kq
