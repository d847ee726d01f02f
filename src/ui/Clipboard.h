// The application's Clipboard class: text and pictures on the system
// clipboard, and raw typed data on private clipboards that only this process
// can read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

struct ClipboardObject {
  RuntimeObjectHeader header;
  uint8_t open;     // 1 once initialised
  uint8_t cleared;  // this object has already emptied the clipboards
};
static_assert(offsetof(ClipboardObject, open) == sizeof(RuntimeObjectHeader), "clipboard open flag");
static_assert(offsetof(ClipboardObject, cleared) == sizeof(RuntimeObjectHeader) + 1, "clipboard cleared flag");

ObjectDefinition* ClipboardClassDefinition();

// Clears every private clipboard written so far and the default one, only
// before this object's first write.
void ClipboardEmptyOnce(ClipboardObject* clipboard);

void ClipboardInitializer(RuntimeObjectHeader* self);
void ClipboardFinalizer(RuntimeObjectHeader* self);
TULOstring clipboardTextGetter(RuntimeObjectHeader* self, uint32_t parameter);
void clipboardTextSetter(RuntimeObjectHeader* self, uint32_t parameter, TULOstring text);
void clipboardSetText(RuntimeObjectHeader* self, TULOstring text);
void clipboardClose(RuntimeObjectHeader* self);
bool clipboardTextAvailable(RuntimeObjectHeader* self);
// Nil when the clipboard holds no picture, or one too large to make.
RuntimeObjectHeader* clipboardPictureGetter(RuntimeObjectHeader* self, uint32_t parameter);
// A nil picture still empties the clipboards once.
void clipboardPictureSetter(RuntimeObjectHeader* self, uint32_t parameter, RuntimeObjectHeader* picture);
bool clipboardPictureAvailable(RuntimeObjectHeader* self);
bool clipboardMacDataAvailable(RuntimeObjectHeader* self, TULOstring type);
TULOstring clipboardMacData(RuntimeObjectHeader* self, TULOstring type);
void clipboardAddMacData(RuntimeObjectHeader* self, TULOstring type, TULOstring data);

}  // namespace kq
