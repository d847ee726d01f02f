/*
 * Hands raw bytes, a type code and a length to two converters, one giving text and the other a
 * variant, and checks both against tables of codes. BytesOfValue supplies numbers in the machine's
 * byte order, and Words supplies dates and times as big-endian words. Unknown codes, a nil pointer
 * and a length too short for the code must all give a neutral result, so a bad value never leads
 * to a read past its bytes.
 */
#include "database/DatabaseValues.h"

#include <gtest/gtest.h>

#include <cstring>

#include "database/DatabaseEngineRecords.h"
#include "lang/Variant.h"
#include "support/OwnedString.h"

namespace kq::test {
namespace {

// Gives the value's bytes as they lie in memory: the int16_t -5 becomes FB FF on a little-endian
// machine.
template <typename T>
std::string BytesOfValue(T value) {
  std::string bytes(sizeof value, '\0');
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

// Big-endian 16-bit words.
std::string Words(std::initializer_list<int> words) {
  std::string bytes;
  // The year 2024 is 07E8 in hex and gives the bytes 07 E8.
  for (int word : words) bytes += {char(word >> 8), char(word)};
  return bytes;
}

TEST(DatabaseValues, EveryTypeCodeHasItsText) {
  // Code 18 carries the string handle itself as its bytes, so this string must stay alive until
  // the loop is done.
  OwnedString handle(MakeString("held"));
  struct Case {
    uint8_t type;
    std::string bytes;
    const char* text;  // the empty string is the nil handle
  };
  // Code 11 counts ten-thousandths, so 12345 reads 1.2345. Date and time parts are padded to two
  // digits: the words 9, 5, 0 give 09:05:00.
  const Case cases[] = {
      {0, "", ""},
      {1, "x", ""},
      {2, BytesOfValue<int16_t>(-5), "-5"},
      {3, BytesOfValue<int32_t>(-70000), "-70000"},
      {4, "four", "four"},
      {5, "it's", "it's"},
      {6, BytesOfValue<float>(1.5f), "1.5"},
      {7, BytesOfValue<double>(3.25), "3.25"},
      {8, Words({2024, 3, 7}), "2024-03-07"},
      {9, Words({9, 5, 0}), "09:05:00"},
      {10, Words({1999, 12, 31, 23, 59, 58}), "1999-12-31 23:59:58"},
      {11, BytesOfValue<int64_t>(12345), "1.2345"},
      {12, std::string(1, '\1'), "true"},
      {12, std::string(1, '\0'), "false"},
      {13, "x", ""},
      {14, std::string("a\0b", 3), "a\0b"},
      {15, "f", "f"},
      {16, "g", "g"},
      {17, "x", ""},
      {18, BytesOfValue(handle.s), "held"},
      {19, BytesOfValue<int64_t>(-9000000000LL), "-9000000000"},
      {200, "x", ""},
  };
  for (const Case& c : cases) {
    OwnedString text(DatabaseValueText(c.bytes.data(), c.type, uint32_t(c.bytes.size())));
    // The expected text of code 14 contains a NUL, at which a C string would end, so its three
    // bytes are taken by length.
    const std::string expected = c.type == 14 ? std::string(c.text, 3) : std::string(c.text);
    EXPECT_EQ(BytesOf(text.s), expected) << int(c.type);
  }
}

TEST(DatabaseValues, VariantsTakeTheTypeOfTheCode) {
  struct Case {
    uint8_t type;
    std::string bytes;
    int32_t varType;
  };
  // The 16-bit integer of code 2 widens to a 32-bit variant, and a code outside the known ones
  // gives nil.
  const Case cases[] = {
      {0, "", kVarTypeNil},
      {2, BytesOfValue<int16_t>(-1), kVarTypeInt32},
      {3, BytesOfValue<int32_t>(4), kVarTypeInt32},
      {5, "text", kVarTypeString},
      {7, BytesOfValue<double>(1), kVarTypeDouble},
      {8, Words({2024, 3, 7}), kVarTypeDate},
      {11, BytesOfValue<int64_t>(1), kVarTypeCurrency},
      {12, std::string(1, '\1'), kVarTypeBoolean},
      {19, BytesOfValue<int64_t>(1), kVarTypeInt64},
      {250, "x", kVarTypeNil},
  };
  for (const Case& c : cases) {
    RuntimeObjectHeader* value = DatabaseValueVariant(c.bytes.data(), c.type, uint32_t(c.bytes.size()));
    EXPECT_EQ(VarType(value), c.varType) << int(c.type);
    RuntimeUnlockObject(value);
  }
}

TEST(DatabaseValues, ValuesWithoutBytesAreNeutral) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop. The
  // huge length shows that a nil pointer is caught whatever the length claims.
  for (int type = 1; type < 256; ++type) {
    EXPECT_EQ(DatabaseValueText(nullptr, uint8_t(type), 0x80000000u), nullptr) << type;
    EXPECT_EQ(DatabaseValueVariant(nullptr, uint8_t(type), 0x80000000u), nullptr) << type;
  }
}

TEST(DatabaseValues, ValuesShorterThanTheirCodeAreNeutral) {
  // Twelve bytes fill even the longest of these codes, the six words of code 10, so it is the
  // length of 0 alone that makes the values too short.
  const std::string bytes(12, '\x7f');
  for (uint8_t type : {2, 3, 6, 7, 8, 9, 10, 11, 12, 18, 19}) {
    EXPECT_EQ(DatabaseValueText(bytes.data(), type, 0), nullptr) << int(type);
    EXPECT_EQ(DatabaseValueVariant(bytes.data(), type, 0), nullptr) << int(type);
  }
  // One byte is enough for code 12, and any non-zero byte such as 7F counts as true, not just 1.
  OwnedString seven(DatabaseValueText(bytes.data(), 12, 1));
  EXPECT_EQ(BytesOf(seven.s), "true");
}

}  // namespace
}  // namespace kq::test
