/* The keys of the Dictionary lookup benchmark, made alike by the packed
   application and by its C++ peer. Nothing here divides 64-bit numbers: the
   application links no libgcc. */
#ifndef KQRT_BENCH_LOOKUP_KEYS_H
#define KQRT_BENCH_LOOKUP_KEYS_H

#include <stdint.h>

static inline uint32_t LookupScramble(uint32_t i) { return (i * 2654435761u) ^ (i >> 7); }

/* The Int32 key of entry i. */
static inline int32_t LookupIntKey(uint32_t i) { return (int32_t)LookupScramble(i); }

/* The String key of entry i, 8 to 16 letters and a NUL in text: a mixed-case
   filler of 3 to 11 letters, then i in five lower-case letters, so that no two
   keys are equal even ignoring case. */
static inline void LookupTextKey(uint32_t i, char* text) {
  uint32_t filler = 3 + LookupScramble(i) % 9;
  uint32_t bits = LookupScramble(i * 31 + 7);
  uint32_t n = 0;
  for (; n < filler; ++n) {
    text[n] = (char)(((bits & 1) ? 'a' : 'A') + (bits >> 1) % 26);
    bits = LookupScramble(bits);
  }
  for (uint32_t digit = 0, rest = i; digit < 5; ++digit, rest /= 26) text[n++] = (char)('a' + rest % 26);
  text[n] = 0;
}

/* Lookup j asks for entry order(j), where order(0) = 0 and each next one is
   7919 further on, modulo the entry count: every entry once, scattered over
   the insertion order (7919 is a prime that divides neither size). */
static inline uint32_t NextLookupOrder(uint32_t order, uint32_t count) { return (order + 7919) % count; }

#endif
