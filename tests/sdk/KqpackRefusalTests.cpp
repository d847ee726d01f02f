// What the payload cannot express, and objects that are not what they claim
// to be: a clear message, exit status 1, and no output written.
#include <gtest/gtest.h>

#include "KqpackHarness.h"

namespace kq::test {
namespace {

// One assembly source that kqpack must refuse. The name becomes the last part of the test's name,
// so it must be unique in the table and hold only letters, digits and underscores; the message is
// a fragment looked for anywhere in the error text.
struct RefusedSource {
  const char* name;
  const char* source;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it the
// struct would be shown as raw bytes.
void PrintTo(const RefusedSource& c, std::ostream* out) { *out << c.name; }

class KqpackRefusesSource : public testing::TestWithParam<RefusedSource> {};

TEST_P(KqpackRefusesSource, WithAClearMessage) {
  Workspace work;
  std::string object = work.Assemble("bad", GetParam().source);
  CommandResult result = work.Kqpack("--dat out " + Quote(object));
  EXPECT_EQ(result.status, 1);
  // A search that starts at position 0 and runs backwards can match only at the very beginning, so
  // this demands the prefix there and nowhere else.
  EXPECT_EQ(result.err.rfind("kqpack: ", 0), 0u) << result.err;
  EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
  EXPECT_FALSE(work.Exists("out"));
}

// Some rows turn on exact numbers. In RelativeAddend the assembler stores 1 - 4 = -3, because a
// jump counts from the end of its 4-byte operand. In EntryNotFirst the one-byte ret puts Main at
// offset 1. The string constants hold five longs, then a length byte and the text: rows for
// "hello" use 10 and 5 as third and fourth long, and a 9 instead of the 10 provokes the buffer
// size message. A length byte of 4 contradicts the 5, and "hel" supplies only 3 of the 5 bytes
// promised.
const RefusedSource kRefusedSources[] = {
    {"PointerInData", "ret\n .data\n .long start\nstart:\n", "lies in the data block"},
    {"RelativeToData", "call counter\n .data\ncounter: .long 0\n", "refers to the data block"},
    {"AbsoluteAddend", "nop\n mov $StringLen+4, %eax\n", "adds 4 to an import"},
    {"RelativeAddend", "jmp StringLen+1\n", "adds -3 to an import"},
    {"SiteAtOffsetZero", ".long StringLen\n", "code offset 0"},
    {"EntryNotFirst", "helper: ret\n .globl Main\n .type Main, @function\nMain: ret\n",
     "the entry Main lies at code offset 1, but the loader starts at offset 0"},
    {"LibraryFunctionAddress", "nop\n mov $__kqlib_libm.so.6__cos, %eax\n", "can only be called"},
    {"LibraryNameWithoutFunction", "call __kqlib_libm\n", "names no function"},
    {"UndefinedStringConstant", "nop\n mov $__kqstr_missing, %eax\n", "undefined string constant __kqstr_missing"},
    {"UnsupportedType", "nop\n mov $StringLen, %ax\n", "unsupported type R_386_16"},
    {"PositionIndependent", "addl $_GLOBAL_OFFSET_TABLE_, %ebx\n", "compile with -fno-pic"},
    {"NoCode", ".data\n .long 1\n", "hold no code"},
    {"EmptyStringConstant", "ret\n .data\n__kqstr_e: .long 0, 0, 5, 0, 0x600\n .byte 0, 0\n", "is empty"},
    {"StringConstantBufferSize", "ret\n .data\n__kqstr_s: .long 0, 0, 9, 5, 0x600\n .byte 5\n .asciz \"hello\"\n",
     "buffer size"},
    {"StringConstantLengthByte", "ret\n .data\n__kqstr_s: .long 0, 0, 10, 5, 0x600\n .byte 4\n .asciz \"hello\"\n",
     "length byte"},
    {"StringConstantPastData", "ret\n .data\n__kqstr_s: .long 0, 0, 10, 5, 0x600\n .byte 5\n .ascii \"hel\"\n",
     "runs past the end"},
    {"StringConstantInCode", "__kqstr_s: ret\n", "must lie in a data section"},
    {"ThreadLocalData", "ret\n .section .tdata,\"awT\",@progbits\n .long 1\n", "thread-local"},
};

INSTANTIATE_TEST_SUITE_P(Cases, KqpackRefusesSource, testing::ValuesIn(kRefusedSources),
                         [](const testing::TestParamInfo<RefusedSource>& info) { return info.param.name; });

// Both objects export f as an ordinary global, so neither definition can give way to the other as
// a weak one would.
TEST(KqpackRefuses, TwoStrongDefinitionsOfOneName) {
  Workspace work;
  std::string a = work.Assemble("a", ".globl f\nf: ret\n");
  std::string b = work.Assemble("b", ".globl f\nf: ret\n");
  CommandResult result = work.Kqpack("--dat out " + Quote(a) + " " + Quote(b));
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("multiple definition of 'f'"), std::string::npos) << result.err;
}

TEST(KqpackRefuses, ExecutableOutputIsNotWrittenForABadObject) {
  Workspace work;
  // start lies in the data section at offset 8, behind the two longs, so the second long is a
  // pointer into data as in PointerInData; the refusal must hold for --output as it does for
  // --dat.
  std::string object = work.Assemble("bad", "ret\n .data\n .long 0\n .long start\nstart:\n");
  EXPECT_EQ(work.Kqpack("--runtime " + Quote(KqrtPath()) + " --output app " + Quote(object)).status, 1);
  EXPECT_FALSE(work.Exists("app"));
}

struct BrokenObject {
  const char* name;
  // Receives its own copy of a good object and returns the damaged bytes. It is a plain function
  // pointer, so the lambdas in the table cannot capture anything.
  std::vector<uint8_t> (*make)(std::vector<uint8_t> good);
  const char* message;
};

void PrintTo(const BrokenObject& c, std::ostream* out) { *out << c.name; }

// Stores the value low byte first, as a little-endian ELF file does: 0x7FFFFFF0 becomes F0 FF FF
// 7F. The caller must pass a position with four bytes left.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

const BrokenObject kBrokenObjects[] = {
    {"Empty", [](std::vector<uint8_t>) { return std::vector<uint8_t>(); }, "not an ELF file"},
    {"HeaderCut", [](std::vector<uint8_t> b) { return std::vector<uint8_t>(b.begin(), b.begin() + 30); },
     "header is truncated"},
    {"SixtyFourBit",
     [](std::vector<uint8_t> b) {
       // Byte 4 of an ELF file is its class: 1 for 32-bit, 2 for 64-bit.
       b[4] = 2;
       return b;
     },
     "not a 32-bit ELF object"},
    {"BigEndian",
     [](std::vector<uint8_t> b) {
       // Byte 5 is the byte order: 1 for little-endian, 2 for big-endian.
       b[5] = 2;
       return b;
     },
     "not a little-endian"},
    {"Executable",
     [](std::vector<uint8_t> b) {
       // The file type starts at byte 16: 1 is a relocatable object, 2 an executable.
       b[16] = 2;
       return b;
     },
     "not a relocatable object"},
    {"OtherMachine",
     [](std::vector<uint8_t> b) {
       // The machine number starts at byte 18: i386 is 3, and 62 is x86-64.
       b[18] = 62;
       return b;
     },
     "not an i386 object"},
    {"SectionTableOutside",
     [](std::vector<uint8_t> b) {
       // The section table's file offset is stored at byte 32. A single 40-byte section header
       // placed there would end at 0x80000018, past the signed 32-bit range, so the bounds check
       // has to cope with large sums too.
       PutU32(b, 32, 0x7FFFFFF0);
       return b;
     },
     "section header table lies outside"},
    {"SectionTableCut",
     [](std::vector<uint8_t> b) {
       // A 32-bit section header takes 40 bytes, so with the table at the end of the file this
       // cuts its last entry in half.
       b.resize(b.size() - 20);
       return b;
     },
     "outside the file"},
    {"NameTableIndex",
     [](std::vector<uint8_t> b) {
       // The index of the section that holds the section names starts at byte 50; 255 is far more
       // than the sections of so small an object.
       b[50] = 0xFF;
       return b;
     },
     "section name table index"},
};

class KqpackRefusesObject : public testing::TestWithParam<BrokenObject> {};

TEST_P(KqpackRefusesObject, NamingTheFile) {
  Workspace work;
  work.Assemble("good", "call StringLen\n .data\n .long 1\n");
  work.WriteBytes("broken.o", GetParam().make(work.ReadBytes("good.o")));
  CommandResult result = work.Kqpack("--dat out broken.o");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err.rfind("kqpack: broken.o: ", 0), 0u) << result.err;
  EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
  EXPECT_FALSE(work.Exists("out"));
}

INSTANTIATE_TEST_SUITE_P(Cases, KqpackRefusesObject, testing::ValuesIn(kBrokenObjects),
                         [](const testing::TestParamInfo<BrokenObject>& info) { return info.param.name; });

// Whatever the cut, a truncated object is refused rather than read past its end.
TEST(KqpackRefuses, EveryTruncationOfAnObject) {
  Workspace work;
  work.Assemble("good", "call StringLen\n .data\n .long 1\n");
  std::vector<uint8_t> good = work.ReadBytes("good.o");
  // The step of 7 shares no factor with 4, so the cuts fall at each position within a 4-byte
  // field: 7, 14, 21 and 28 leave 3, 2, 1 and 0. The full length is excluded, because that object
  // is a good one.
  for (size_t length = 0; length < good.size(); length += 7) {
    work.WriteBytes("cut.o", std::vector<uint8_t>(good.begin(), good.begin() + length));
    CommandResult result = work.Kqpack("--dat out cut.o");
    EXPECT_EQ(result.status, 1) << "cut at " << length;
    EXPECT_EQ(result.err.rfind("kqpack: cut.o: ", 0), 0u) << "cut at " << length << ": " << result.err;
  }
}

TEST(KqpackRefuses, AMissingObject) {
  Workspace work;
  CommandResult result = work.Kqpack("--dat out missing.o");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("cannot open missing.o"), std::string::npos) << result.err;
}

TEST(KqpackRefuses, IncompleteCommandLines) {
  Workspace work;
  // No a.o is ever created here, so the usage message must come before an attempt to open the
  // object.
  for (const char* arguments : {"", "--dat", "--dat out", "--runtime x a.o", "--dat out --output y a.o",
                                "--dump out a.o", "--frobnicate x a.o"}) {
    CommandResult result = work.Kqpack(arguments);
    EXPECT_EQ(result.status, 1) << arguments;
    EXPECT_NE(result.err.find("usage: kqpack"), std::string::npos) << arguments;
  }
}

}  // namespace
}  // namespace kq::test
