// Small stateless helpers: NUL-terminated and length-prefixed strings, memory
// blocks, number parsing and rectangle tests.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/application/Toolbox.h"

namespace kq {

// Nil counts as the empty text.
size_t CStringLength(const char* text);
char* CStringCopy(char* destination, const char* source);
// Returns the new end (the terminating NUL) of destination.
char* CStringAppend(char* destination, const char* source);
int CStringCompare(const char* a, const char* b);
// Nil sorts before every text; two nils are equal.
int CStringCompareNoCase(const char* a, const char* b);
uint8_t UpperCaseByte(uint8_t byte);
// Copies the length byte and that many bytes.
void PStringCopy(uint8_t* destination, const uint8_t* source);

void MemMove(void* destination, const void* source, size_t n);
void MemZero(void* destination, size_t n);
void MemFill(void* destination, uint8_t value, size_t n);
// Index of the first occurrence, -1 when none; 0 for an empty pattern.
int32_t FindByteSequence(const uint8_t* buffer, int32_t n, const uint8_t* pattern, int32_t m);

// Leading spaces, an optional sign, decimal digits; no digits give 0. Nil is empty.
int64_t ParseInt64(const char* text);
int32_t ParseInt32(const char* text);
int64_t ParseInt64Bytes(const uint8_t* bytes, int32_t n);
// strtod as the "C" locale reads numbers, whatever the process's locale.
double ParseDoubleC(const char* text);

bool RectInsideRect(const Rect* inner, const Rect* outer);
// Narrower and shorter at once.
bool RectSmallerThan(const Rect* a, const Rect* b);

}  // namespace kq
