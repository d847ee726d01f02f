/* The run-time's exports as C declarations, for test applications written in
   C and packed with kqpack. Every function is cdecl; a call or an address
   taken becomes an import that the loader links by name. Strings are
   reference-counted records: nil is the empty string, and a returned string
   carries one reference that the caller gives back with RuntimeUnlockString. */
#ifndef KQRT_H
#define KQRT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KQString KQString;
typedef uint32_t* KQWString; /* 32-bit characters ended by 0 */

/* Strings */
KQString* RuntimeLockString(KQString* s);
void RuntimeUnlockString(KQString* s);
void RuntimeLockUnlockStrings(KQString* newString, KQString* oldString);
KQString* RuntimeAddString(KQString* a, KQString* b);
KQString* StringFromCString(const char* text);
KQString* StringFromPString(const uint8_t* text);
KQString* StringFromWString(const uint32_t* text);
KQString* StringFromOSType(uint32_t code);
const char* StringToCString(KQString* s);
const uint8_t* StringToPString(KQString* s);
uint32_t StringToOSType(KQString* s);
KQWString StringToWString(KQString* s);
void LockWString(KQWString w);
void UnlockWString(KQWString w);
void SwapWStringLocks(KQWString newString, KQWString oldString);
void LockCFString(void* reference);
void UnlockCFString(void* reference);
void SwapCFStringLocks(void* newReference, void* oldReference);
void* StringToCFString(KQString* s);
KQString* StringFromCFString(void* reference);
void RuntimeSetStructureString(uint8_t* base, int32_t offset, uint32_t fieldSize, KQString* s);
KQString* RuntimeGetStructureString(const uint8_t* base, int32_t offset, int32_t fieldSize);
KQString* RuntimeGetStructureContents(const uint8_t* bytes, uint32_t count);

/* Text encodings of string constants */
#define KQ_ENCODING_ASCII 0x600u
#define KQ_ENCODING_UTF8 0x08000100u

/* A string constant: a string record in the application's data that kqpack
   recognises by its name and the loader links; it is never freed. The text
   must not be empty (the empty string is nil).
     KQ_STRING_CONSTANT(greeting, KQ_ENCODING_ASCII, "Hello");
     RuntimeLockString(KQ_STRING(greeting)); */
/* clang-format off */
#define KQ_STRING_CONSTANT(name, encoding, text)                                      \
  static struct {                                                                     \
    uint32_t count;                                                                   \
    void* buffer;                                                                     \
    uint32_t bufferSize;                                                              \
    uint32_t length;                                                                  \
    uint32_t textEncoding;                                                            \
    uint8_t lengthByte;                                                               \
    char bytes[sizeof(text)];                                                         \
  } __kqstr_##name __attribute__((used, aligned(4))) = {                              \
    0x40000000u, 0, sizeof(text) + 4, sizeof(text) - 1, (encoding),                  \
    (uint8_t)(sizeof(text) - 1 > 255 ? 255 : sizeof(text) - 1), text}
/* clang-format on */
#define KQ_STRING(name) ((KQString*)&__kqstr_##name)

/* A function of an external shared library, called through the loader:
     double LibmCos(double x) KQ_LIBRARY_FUNCTION("libm.so.6", "cos");
   Such functions can be called but their address cannot be taken. */
#define KQ_LIBRARY_FUNCTION(library, function) __asm__("__kqlib_" library "__" function)

#ifdef __cplusplus
}
#endif

#endif /* KQRT_H */
