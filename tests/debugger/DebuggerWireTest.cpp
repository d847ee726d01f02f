/*
 * Checks the text form of the debugger link without any socket. A line is a tag, a blank and
 * arguments, ended by a carriage return; arriving bytes gather in a line buffer, from which whole
 * lines are taken, parsed and handed to a handler. The arguments are in turn made of
 * blank-separated fields, such as hex numbers and encoded strings. Tables of cases pin down what
 * the readers accept and what they leave behind on bad input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "debugger/DebuggerWireFields.h"
#include "debugger/DebuggerWireMessage.h"

namespace kq {
namespace {

struct LineCase {
  std::string line;
  std::string tag;
  std::string arguments;
};

// Blanks after the first belong to the arguments, so "SS   leading" keeps two of its three. A
// leading blank gives an empty tag, and "RUN" and "RUN " read the same.
TEST(DebuggerWireTest, LineSplitsAtTheFirstBlankOnly) {
  const std::vector<LineCase> cases = {
      {"RUN", "RUN", ""},
      {"RUN ", "RUN", ""},
      {"DW 00001000", "DW", "00001000"},
      {"SW 00001000  000000FF", "SW", "00001000  000000FF"},
      {"SS   leading", "SS", "  leading"},
      {"", "", ""},
      {" X", "", "X"},
      {"\nDB 1", "\nDB", "1"},
  };
  for (const LineCase& c : cases) {
    DebuggerWireMessage message = ParseDebuggerLine(c.line);
    EXPECT_EQ(message.tag, c.tag) << c.line;
    EXPECT_EQ(message.arguments, c.arguments) << c.line;
  }
}

TEST(DebuggerWireTest, MessageAlwaysCarriesTheBlank) {
  EXPECT_EQ(FormatDebuggerMessage("PID", ""), "PID \r");
  EXPECT_EQ(FormatDebuggerMessage("TOC", "00400000"), "TOC 00400000\r");
}

TEST(DebuggerWireTest, FormattedMessagesReadBackUnchanged) {
  const std::vector<std::pair<std::string, std::string>> messages = {
      {"BREAK", ""}, {"VALS", "00000010 00000001 00000600:616263"}, {"AF", " two  blanks "}, {"X", "line\nfeed"}};
  DebuggerLineBuffer received;
  // All messages are joined into one stream, so only the carriage returns can part them again; the
  // line feed inside the last one must survive.
  for (const auto& m : messages) received.bytes += FormatDebuggerMessage(m.first, m.second);
  std::vector<std::pair<std::string, std::string>> read;
  TakeDebuggerLines(&received, [&](const DebuggerWireMessage& m) { read.emplace_back(m.tag, m.arguments); });
  EXPECT_EQ(read, messages);
  EXPECT_TRUE(received.Waiting().empty());
}

TEST(DebuggerWireTest, PartialLineWaitsForItsCarriageReturn) {
  const std::string stream = "DB 0000\r\nRUN\rSTEP 0001";
  DebuggerLineBuffer received;
  std::vector<std::string> tags;
  for (char byte : stream) {
    // Bytes come singly, the hardest way for a line to arrive. A tag may appear only with the byte
    // that completes its line.
    received.Append(&byte, 1);
    TakeDebuggerLines(&received, [&](const DebuggerWireMessage& m) { tags.push_back(m.tag); });
  }
  // A line feed after a carriage return starts the next line.
  EXPECT_EQ(tags, (std::vector<std::string>{"DB", "\nRUN"}));
  EXPECT_EQ(received.Waiting(), "STEP 0001");
  EXPECT_EQ(received.searched, received.bytes.size());  // the next search starts after what is here
}

// A handler that pumps the link in turn takes the next lines itself; the
// outer taking then finds them gone and dispatches none twice.
TEST(DebuggerWireTest, ANestedTakingCarriesOnWhereTheOuterStopped) {
  DebuggerLineBuffer received;
  received.bytes = "A\rB\rC\rD";
  std::vector<std::string> tags;
  // A named function object, so that the handler can pass itself to the nested taking.
  std::function<void(const DebuggerWireMessage&)> handle = [&](const DebuggerWireMessage& m) {
    tags.push_back(m.tag);
    if (m.tag == "A") {
      // At this point "B\rC\rD" is waiting. The added bytes complete D and bring E, so the nested
      // call dispatches B, C, D and E, and the outer one finds nothing left.
      received.Append("\rE\r", 3);
      TakeDebuggerLines(&received, handle);
    }
  };
  TakeDebuggerLines(&received, handle);
  EXPECT_EQ(tags, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  EXPECT_TRUE(received.Waiting().empty());
}

TEST(DebuggerWireTest, HexFieldsAreFullWidthUpperCase) {
  EXPECT_EQ(DebuggerHexField(0xAB, 1), "AB");
  // The second argument is a width in bytes, two digits each, so 0x0A in two bytes becomes "000A".
  // The short form drops leading zeros but keeps one digit for zero.
  EXPECT_EQ(DebuggerHexField(0x0A, 2), "000A");
  EXPECT_EQ(DebuggerHexField(0x0123ABCD, 4), "0123ABCD");
  EXPECT_EQ(DebuggerHexField(0x0102030405060708ull, 8), "0102030405060708");
  EXPECT_EQ(DebuggerShortHexField(0), "0");
  EXPECT_EQ(DebuggerShortHexField(0x001F00A0), "1F00A0");
}

struct HexReadCase {
  std::string field;
  int bytes;
  bool ok;
  uint64_t value;
};

// Only the last two digits per byte count: "123456789" read as four bytes loses its 1, and the G
// of "G00000001" is cut off before it could be refused. Lower-case digits and blanks within the
// width fail, while an empty field reads as zero.
TEST(DebuggerWireTest, HexFieldsArePaddedOrCutToWidth) {
  const std::vector<HexReadCase> cases = {
      {"00000001", 1, true, 1},       {"FF", 4, true, 0xFF},           {"", 4, true, 0},
      {"123456789", 4, true, 0x23456789}, {"FFFFFFFFFFFFFFFF", 8, true, ~0ull},
      {"ab", 1, false, 0},           {"0000 001", 4, false, 0},       {"G00000001", 4, true, 1},
  };
  for (const HexReadCase& c : cases) {
    // A start value no case expects, which shows that a failed read still writes, namely zero.
    uint64_t value = 99;
    EXPECT_EQ(ReadDebuggerHexField(c.field, c.bytes, &value), c.ok) << c.field;
    EXPECT_EQ(value, c.value) << c.field;
  }
}

TEST(DebuggerWireTest, StringsEncodeTheirEncodingAndBytes) {
  // A null string is written like an empty one, with encoding 0x600 and no bytes.
  EXPECT_EQ(DebuggerEncodedString(nullptr), "00000600:");
  TULOstring ascii = StringFromLiteral("abc");
  // The carriage return and the blank travel as 0D and 20, so text can end neither the line nor
  // the field.
  TULOstring utf8 = StringFromBytes("\xC3\xA9\r ", 4, kEncodingUTF8);
  EXPECT_EQ(DebuggerEncodedString(ascii), "00000600:616263");
  EXPECT_EQ(DebuggerEncodedString(utf8), "08000100:C3A90D20");
  for (TULOstring s : {ascii, utf8}) {
    TULOstring back = nullptr;
    ASSERT_TRUE(ReadDebuggerEncodedString(DebuggerEncodedString(s), &back));
    EXPECT_EQ(StringEncoding(back), StringEncoding(s));
    EXPECT_EQ(std::string(StringCString(&back), StringLength(back)), std::string(StringCString(&s), StringLength(s)));
    StringRelease(back);
  }
  StringRelease(ascii);
  StringRelease(utf8);
}

struct DecodeCase {
  std::string field;
  bool ok;
  std::string bytes;
  TextEncodingCode encoding;
};

// The bytes end at a blank or a second colon, and a lone last digit counts as the high half of a
// byte, so "616" gives 0x61 and 0x60. The encoding may have fewer than eight digits, but a missing
// colon or a bad digit fails.
TEST(DebuggerWireTest, EncodedStringsDecodeLeniently) {
  const std::vector<DecodeCase> cases = {
      {"00000600:6162 \t", true, "ab", 0x600},   {"00000600:61:ignored", true, "a", 0x600},
      {"00000600:616", true, "a\x60", 0x600},    {"0000FFFF:00", true, std::string(1, '\0'), 0xFFFF},
      {"600:", true, "", 0x600},                 {"616263", false, "", 0x600},
      {"00000600:6G", false, "", 0x600},         {"XYZ:61", false, "", 0x600},
  };
  for (const DecodeCase& c : cases) {
    TULOstring s = nullptr;
    EXPECT_EQ(ReadDebuggerEncodedString(c.field, &s), c.ok) << c.field;
    EXPECT_EQ(std::string(StringCString(&s), StringLength(s)), c.bytes) << c.field;
    // A failed read may leave null, which has the empty text expected above but no encoding to
    // compare.
    if (s) {
      EXPECT_EQ(s->encoding, c.encoding) << c.field;
    }
    StringRelease(s);
  }
}

// Each blank separates, so "1  2 " with three blanks has four fields, two of them empty. Only the
// empty text gives no field at all, where the rule would give one.
TEST(DebuggerWireTest, FieldsAreSeparatedBySingleBlanks) {
  EXPECT_TRUE(SplitDebuggerFields("").empty());
  EXPECT_EQ(SplitDebuggerFields("00001000"), (std::vector<std::string>{"00001000"}));
  EXPECT_EQ(SplitDebuggerFields("1 Name 2"), (std::vector<std::string>{"1", "Name", "2"}));
  EXPECT_EQ(SplitDebuggerFields("1  2 "), (std::vector<std::string>{"1", "", "2", ""}));
}

}  // namespace
}  // namespace kq
