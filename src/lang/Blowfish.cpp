/*
 * Implements the Blowfish block cipher on pairs of 32-bit halves. BlowfishInitialize must run
 * first: it mixes the key into the P-array, loads the initial S-boxes, then replaces both tables
 * with the cipher's own output. Enciphering and deciphering afterwards only read the tables and
 * share one routine that differs in the direction it walks the P-array.
 */
#include "lang/Blowfish.h"

#include <cstring>
#include <utility>

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

// Each byte of x, highest first, picks a word from its own table; the additions wrap at 32 bits.
uint32_t F(const BlowfishObject* cipher, uint32_t x) {
  return ((cipher->s[0][x >> 24] + cipher->s[1][(x >> 16) & 0xFF]) ^ cipher->s[2][(x >> 8) & 0xFF]) +
         cipher->s[3][x & 0xFF];
}

// The sixteen rounds and the final whitening with the P-array walked from
// first by step: forward to encipher, backward to decipher.
void Feistel(const BlowfishObject* cipher, uint32_t* xl, uint32_t* xr, int first, int step) {
  uint32_t l = *xl, r = *xr;
  for (int round = 0; round < kBlowfishRounds; ++round) {
    l ^= cipher->p[first + step * round];
    r ^= F(cipher, l);
    std::swap(l, r);
  }
  // Undoes the exchange of the last round, so that the whitening words meet the right halves.
  // Forward these are p[16] and p[17], backward p[1] and p[0].
  std::swap(l, r);
  r ^= cipher->p[first + step * kBlowfishRounds];
  l ^= cipher->p[first + step * (kBlowfishRounds + 1)];
  *xl = l;
  *xr = r;
}

// The next four key bytes as a big-endian word, the key taken cyclically.
uint32_t NextKeyWord(const uint8_t* key, size_t length, size_t* position) {
  // Without this an empty key would divide by zero below; P then keeps its initial values.
  if (length == 0) return 0;
  uint32_t word = 0;
  for (int i = 0; i < 4; ++i) {
    word = (word << 8) | key[*position];
    *position = (*position + 1) % length;
  }
  return word;
}

void MixKeyIntoP(BlowfishObject* cipher, const uint8_t* key, size_t length) {
  size_t position = 0;
  // The position carries on from word to word: the key "abc" gives 0x61626361, then 0x62636162.
  for (int i = 0; i < kBlowfishRounds + 2; ++i) cipher->p[i] = kBlowfishInitialP[i] ^ NextKeyWord(key, length, &position);
}

// Enciphers a running block and stores each output over the next pair of table words.
void ReplaceWithRunningBlock(BlowfishObject* cipher, uint32_t* words, size_t count, uint32_t* xl, uint32_t* xr) {
  for (size_t i = 0; i < count; i += 2) {
    // The cipher reads the very tables being overwritten, so each block depends on the words
    // already stored and the order cannot change.
    BlowfishEncipherHalves(cipher, xl, xr);
    words[i] = *xl;
    words[i + 1] = *xr;
  }
}

}  // namespace

void BlowfishEncipherHalves(const BlowfishObject* cipher, uint32_t* xl, uint32_t* xr) {
  Feistel(cipher, xl, xr, 0, 1);
}

void BlowfishDecipherHalves(const BlowfishObject* cipher, uint32_t* xl, uint32_t* xr) {
  Feistel(cipher, xl, xr, kBlowfishRounds + 1, -1);
}

void BlowfishInitialize(BlowfishObject* cipher, TULOstring init) {
  if (!init) {
    ReportFailure("../Common/BlowFish", __LINE__, "initStr", "Cannot initialize blowfish with an empty string");
    return;
  }
  const auto* key = reinterpret_cast<const uint8_t*>(StringCStringConst(&init));
  // The key ends at its first NUL, even when the string is longer.
  size_t length = strnlen(reinterpret_cast<const char*>(key), StringLength(init));
  MixKeyIntoP(cipher, key, length);
  std::memcpy(cipher->s, kBlowfishInitialS, sizeof cipher->s);
  uint32_t xl = 0, xr = 0;
  ReplaceWithRunningBlock(cipher, cipher->p, kBlowfishRounds + 2, &xl, &xr);
  // The running block goes on from the P-array without a reset, and the four tables are filled as
  // one run of 1024 words.
  ReplaceWithRunningBlock(cipher, &cipher->s[0][0], 4 * 256, &xl, &xr);
}

void BlowfishEncipher(BlowfishObject* cipher, int32_t* xl, int32_t* xr) {
  BlowfishEncipherHalves(cipher, reinterpret_cast<uint32_t*>(xl), reinterpret_cast<uint32_t*>(xr));
}

void BlowfishDecipher(BlowfishObject* cipher, int32_t* xl, int32_t* xr) {
  BlowfishDecipherHalves(cipher, reinterpret_cast<uint32_t*>(xl), reinterpret_cast<uint32_t*>(xr));
}

}  // namespace kq
