/*
 * Wraps C library string, memory and number routines so that most text arguments may be nil, and
 * adds two rectangle tests. The integer parsers share ParseIntegerText, which works on a byte
 * range and needs no terminating NUL. Destination buffers belong to the caller and must have room,
 * since nothing here checks their size.
 */
#include "kernel/application/Utility.h"

#include <locale.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "kernel/strings/StringRecord.h"
#include "kernel/strings/ByteSearch.h"

namespace kq {
namespace {

// Parsing stops at the first byte that does not fit: "  -12ab" gives -12, and "- 5" gives 0
// because no space may follow the sign.
int64_t ParseIntegerText(const uint8_t* text, const uint8_t* end) {
  while (text < end && *text == ' ') ++text;
  bool negative = false;
  if (text < end && (*text == '-' || *text == '+')) negative = *text++ == '-';
  uint64_t value = 0;  // unsigned, so that too many digits wrap instead of overflowing
  for (; text < end && *text >= '0' && *text <= '9'; ++text) value = value * 10 + (*text - '0');
  // Negating while unsigned lets the lowest 64-bit value, whose magnitude has no positive int64_t,
  // come out right.
  return static_cast<int64_t>(negative ? 0 - value : value);
}

// Created on first use and kept for the life of the process; nil if newlocale fails, which
// ParseDoubleC checks.
locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return c;
}

}  // namespace

size_t CStringLength(const char* text) { return text ? std::strlen(text) : 0; }

char* CStringCopy(char* destination, const char* source) { return std::strcpy(destination, source ? source : ""); }

char* CStringAppend(char* destination, const char* source) {
  char* end = destination + std::strlen(destination);
  // strcpy returns the old end, so adding the source length gives the new one. That pointer can be
  // the destination of the next append, which saves scanning the text again.
  return std::strcpy(end, source ? source : "") + CStringLength(source);
}

int CStringCompare(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : ""); }

int CStringCompareNoCase(const char* a, const char* b) {
  // With one nil the difference is 1 or -1, with two it is 0, and strcasecmp never sees a nil.
  if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
  return strcasecmp(a, b);
}

uint8_t UpperCaseByte(uint8_t byte) { return UpperCaseTable[byte]; }

void PStringCopy(uint8_t* destination, const uint8_t* source) {
  // The length byte is copied too: a length of 3 moves 4 bytes.
  if (destination && source) std::memmove(destination, source, source[0] + 1);
}

void MemMove(void* destination, const void* source, size_t n) { std::memmove(destination, source, n); }

void MemZero(void* destination, size_t n) { std::memset(destination, 0, n); }

void MemFill(void* destination, uint8_t value, size_t n) { std::memset(destination, value, n); }

int32_t FindByteSequence(const uint8_t* buffer, int32_t n, const uint8_t* pattern, int32_t m) {
  if (!pattern || m <= 0) return 0;
  return FindBytesFrom(0, buffer, n, pattern, m);
}

int64_t ParseInt64(const char* text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);
  return ParseIntegerText(bytes, bytes + CStringLength(text));
}

// Keeps the low 32 bits without clamping, so "4294967297" gives 1.
int32_t ParseInt32(const char* text) { return static_cast<int32_t>(ParseInt64(text)); }

int64_t ParseInt64Bytes(const uint8_t* bytes, int32_t n) {
  if (!bytes || n <= 0) return 0;
  return ParseIntegerText(bytes, bytes + n);
}

double ParseDoubleC(const char* text) {
  if (!text || !CLocale()) return 0;
  // Under a process locale with a decimal comma, plain strtod would stop at the point in "1.5".
  return strtod_l(text, nullptr, CLocale());
}

// Shared edges count as inside, so a rectangle lies inside itself.
bool RectInsideRect(const Rect* inner, const Rect* outer) {
  return inner->left >= outer->left && inner->top >= outer->top && inner->right <= outer->right &&
         inner->bottom <= outer->bottom;
}

bool RectSmallerThan(const Rect* a, const Rect* b) {
  return a->right - a->left < b->right - b->left && a->bottom - a->top < b->bottom - b->top;
}

}  // namespace kq
