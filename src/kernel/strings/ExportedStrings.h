// Exported string functions through which compiled code and plug-ins manage
// string references and pass strings to and from other forms. They take and
// return record pointers (nil = empty string); returned strings carry one
// reference that the caller owns.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

using WString = uint32_t*;  // 32-bit characters ended by 0, made with array new

StringRecord* RuntimeLockString(StringRecord* s);
void RuntimeUnlockString(StringRecord* s);
void RuntimeLockUnlockStrings(StringRecord* newString, StringRecord* oldString);
StringRecord* RuntimeAddString(StringRecord* a, StringRecord* b);
StringRecord* StringFromCString(const char* text);
StringRecord* StringFromPString(const uint8_t* text);
StringRecord* StringFromWString(const uint32_t* text);
StringRecord* StringFromOSType(uint32_t code);
const char* StringToCString(StringRecord* s);
const uint8_t* StringToPString(StringRecord* s);
uint32_t StringToOSType(StringRecord* s);
WString StringToWString(StringRecord* s);
void LockWString(WString w);
void UnlockWString(WString w);
void SwapWStringLocks(WString newString, WString oldString);
void LockCFString(void* reference);
void UnlockCFString(void* reference);
void SwapCFStringLocks(void* newReference, void* oldReference);
void* StringToCFString(StringRecord* s);
StringRecord* StringFromCFString(void* reference);
void RuntimeSetStructureString(uint8_t* base, int32_t offset, uint32_t fieldSize, StringRecord* s);
StringRecord* RuntimeGetStructureString(const uint8_t* base, int32_t offset, int32_t fieldSize);
StringRecord* RuntimeGetStructureContents(const uint8_t* bytes, uint32_t count);
void SetStructureWStringField(uint8_t* base, int32_t offset, uint32_t fieldSize, StringRecord* s);

// The string in UTF-16 (0x100). Text that cannot be converted keeps its bytes,
// each taken as one character from U+0000 to U+00FF.
TULOstring StringAsUTF16(TULOstring s);

}  // namespace kq
