/*
 * Enciphers known values and memory blocks and deciphers them again. An object made from the class
 * definition gets its tables from BlowfishInitialize, which has to run before any enciphering;
 * after that, either the two 32-bit halves of one value or all the data of a MemoryBlock are
 * replaced in place. Deciphering with the same object must bring back the original. Bad sizes
 * raise exceptions and a nil key is reported as an assertion, both of which the fixture collects.
 */
#include "lang/Blowfish.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/ArrayTestSupport.h"
#include "lang/MemoryBlock.h"
#include "lang/UnsupportedFormatTestSupport.h"
#include "support/OwnedString.h"

namespace kq::test {
namespace {

// Releases the object at the end of the scope.
struct OwnedCipher {
  // The default constructor leaves the object without a key, which the nil key test needs in order
  // to look at untouched tables.
  BlowfishObject* c = reinterpret_cast<BlowfishObject*>(ObjectDefinitionNewInstance(BlowfishClassDefinition()));
  OwnedCipher() = default;
  explicit OwnedCipher(const std::string& key) {
    // The key text is released when this constructor ends, so the cipher has to live on its tables
    // alone.
    OwnedString text(MakeString(key));
    BlowfishInitialize(c, text.s);
  }
  // A copy would release the same object a second time.
  OwnedCipher(const OwnedCipher&) = delete;
  OwnedCipher& operator=(const OwnedCipher&) = delete;
  ~OwnedCipher() { RuntimeUnlockObject(&c->header); }
};

// The most significant byte comes first, so 0x0123456789ABCDEF becomes the bytes 01 23 up to EF,
// the order in which the test vectors write their keys.
std::string KeyBytes(uint64_t key) {
  std::string bytes;
  for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>(key >> shift);
  return bytes;
}

int32_t High(uint64_t block) { return static_cast<int32_t>(block >> 32); }
int32_t Low(uint64_t block) { return static_cast<int32_t>(block); }

class BlowfishClass : public ArrayFixture {};

// The published test vectors whose keys hold no zero byte, and the all-zero
// key, which the cut at the first zero byte leaves as zeros.
TEST_F(BlowfishClass, PublishedVectorsEncipherAndDecipher) {
  struct Vector {
    uint64_t key, plain, cipher;
  };
  const Vector vectors[] = {
      {0x0000000000000000, 0x0000000000000000, 0x4EF997456198DD78},
      {0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF, 0x51866FD5B85ECB8A},
      {0x1111111111111111, 0x1111111111111111, 0x2466DD878B963C9D},
      {0x0123456789ABCDEF, 0x1111111111111111, 0x61F9C3802281B096},
      {0x1111111111111111, 0x0123456789ABCDEF, 0x7D0CC630AFDA1EC7},
      {0xFEDCBA9876543210, 0x0123456789ABCDEF, 0x0ACEAB0FC6A0A28D},
      {0x7CA110454A1A6E57, 0x01A1D6D039776742, 0x59C68245EB05282B},
  };
  for (const Vector& v : vectors) {
    OwnedCipher cipher(KeyBytes(v.key));
    // The upper half goes in xl and the lower in xr: 0x0123456789ABCDEF is split into 0x01234567
    // and 0x89ABCDEF. Both are overwritten, so the decipher call below starts from the cipher text
    // just made.
    int32_t xl = High(v.plain), xr = Low(v.plain);
    BlowfishEncipher(cipher.c, &xl, &xr);
    EXPECT_EQ(xl, High(v.cipher)) << std::hex << v.key;
    EXPECT_EQ(xr, Low(v.cipher)) << std::hex << v.key;
    BlowfishDecipher(cipher.c, &xl, &xr);
    EXPECT_EQ(xl, High(v.plain)) << std::hex << v.key;
    EXPECT_EQ(xr, Low(v.plain)) << std::hex << v.key;
  }
}

TEST_F(BlowfishClass, KeyEndsAtItsFirstZeroByte) {
  // The length 8 carries the zero byte and "tail" into the string; without it the literal would
  // already end at "key" and the test would compare equal keys.
  OwnedCipher cut(std::string("key\0tail", 8)), plain("key");
  int32_t a = 1, b = 2, c = 1, d = 2;
  BlowfishEncipher(cut.c, &a, &b);
  BlowfishEncipher(plain.c, &c, &d);
  EXPECT_EQ(a, c);
  EXPECT_EQ(b, d);
  // Rules out that the two results agree only because neither call changed its input.
  EXPECT_NE(a, 1);
}

TEST_F(BlowfishClass, NilKeyIsReportedAndLeavesTheTables) {
  OwnedCipher cipher;
  BlowfishInitialize(cipher.c, nullptr);
  ASSERT_EQ(Asserts().reports.size(), 1u);
  EXPECT_EQ(Asserts().reports[0].sourcePath, "../Common/BlowFish");
  EXPECT_EQ(Asserts().reports[0].condition, "initStr");
  EXPECT_EQ(Asserts().reports[0].message, "Cannot initialize blowfish with an empty string");
  // The first entry of p and the last entry of s stand for the tables as a whole.
  EXPECT_EQ(cipher.c->p[0], 0u);
  EXPECT_EQ(cipher.c->s[3][255], 0u);
}

// Releases the block at the end of the scope.
struct OwnedBlock {
  MemoryBlockObject* b;
  // The tests encipher the block in place and then compare it with the vector it was made from, so
  // the block needs its own copy of the bytes.
  OwnedBlock(const std::vector<uint8_t>& bytes, bool littleEndian)
      : b(NewOwnedMemoryBlock(bytes.data(), static_cast<int32_t>(bytes.size()), littleEndian)) {}
  OwnedBlock(const OwnedBlock&) = delete;
  OwnedBlock& operator=(const OwnedBlock&) = delete;
  ~OwnedBlock() { RuntimeUnlockObject(&b->header); }
  std::vector<uint8_t> Bytes() const { return std::vector<uint8_t>(b->data, b->data + b->size); }
};

// Each half is the plain text of the published vector for key 0xFEDCBA9876543210. Equal halves
// show whether one eight-byte block influences the next.
const std::vector<uint8_t> kTwoEqualBlocks = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                              0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};

TEST_F(BlowfishClass, BigEndianBlocksEncipherIndependentlyInPlace) {
  OwnedCipher cipher(KeyBytes(0xFEDCBA9876543210));
  OwnedBlock block(kTwoEqualBlocks, false);
  BlowfishEncipherByBlock(cipher.c, block.b);
  // The published cipher text 0x0ACEAB0FC6A0A28D appears twice, so no block is chained to the one
  // before it.
  const std::vector<uint8_t> expected = {0x0A, 0xCE, 0xAB, 0x0F, 0xC6, 0xA0, 0xA2, 0x8D,
                                         0x0A, 0xCE, 0xAB, 0x0F, 0xC6, 0xA0, 0xA2, 0x8D};
  EXPECT_EQ(block.Bytes(), expected);
  BlowfishDecipherByBlock(cipher.c, block.b);
  EXPECT_EQ(block.Bytes(), kTwoEqualBlocks);
  EXPECT_TRUE(TakeRaised().empty());
}

TEST_F(BlowfishClass, ByteOrderFollowsTheBlock) {
  OwnedCipher cipher(KeyBytes(0xFEDCBA9876543210));
  // Bytes and key are the same and only the byte order flag differs, so a difference in the
  // results comes from the flag.
  OwnedBlock big(kTwoEqualBlocks, false), little(kTwoEqualBlocks, true);
  BlowfishEncipherByBlock(cipher.c, big.b);
  BlowfishEncipherByBlock(cipher.c, little.b);
  EXPECT_NE(little.Bytes(), big.Bytes());
  EXPECT_NE(little.Bytes(), kTwoEqualBlocks);
  BlowfishDecipherByBlock(cipher.c, little.b);
  EXPECT_EQ(little.Bytes(), kTwoEqualBlocks);
}

TEST_F(BlowfishClass, PartialBlocksRaiseAndChangeNothing) {
  OwnedCipher cipher("key");
  // Twelve bytes hold one whole block and half of another. The size is checked before any work, so
  // the first eight bytes stay unchanged too.
  const std::vector<uint8_t> twelve(12, 0x5A);
  OwnedBlock block(twelve, false);
  BlowfishEncipherByBlock(cipher.c, block.b);
  BlowfishDecipherByBlock(cipher.c, block.b);
  EXPECT_EQ(block.Bytes(), twelve);
  EXPECT_EQ(TakeUnsupportedFormatMessages(), (Messages{"The data being encrypted must be in multiples of 8 bytes",
                                                       "The data being decrypted must be in multiples of 8 bytes"}));
}

TEST_F(BlowfishClass, NilAndEmptyBlocksAreLeftAlone) {
  OwnedCipher cipher("key");
  // Zero is a multiple of eight, so an empty block passes the size check and raises nothing.
  OwnedBlock empty({}, false);
  BlowfishEncipherByBlock(cipher.c, nullptr);
  BlowfishDecipherByBlock(cipher.c, empty.b);
  EXPECT_TRUE(TakeRaised().empty());
}

TEST_F(BlowfishClass, DefinitionDescribesTheObject) {
  ObjectDefinition* definition = BlowfishClassDefinition();
  EXPECT_EQ(BytesOf(definition->className), "_Blowfish");
  // Blowfish's 18 entries of p and 4 x 256 entries of s, at four bytes each, take 4168 of these
  // bytes.
  EXPECT_EQ(definition->objectSize, 4192u);
  int methods = 0;
  for (ObjectMethod* method = definition->methods; method; method = method->next) ++methods;
  EXPECT_EQ(methods, 5);
}

}  // namespace
}  // namespace kq::test
