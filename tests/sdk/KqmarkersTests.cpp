// The assembler macros lay out exception markers as the run-time scans for them.
#include <gtest/gtest.h>

#include "KqpackHarness.h"

namespace kq::test {
namespace {

const char kProtectedSource[] = R"(
        .include "kqmarkers.inc"
        .text
        .globl start
start:
        push %ebp
        mov %esp, %ebp
        sub $8, %esp
        KQ_TRY
        nop
        KQ_END_TRY
        KQ_CATCH -4, after
        nop
after:
        leave
        ret
)";

int32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset) {
  return int32_t(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | uint32_t(bytes[offset + 3]) << 24);
}

TEST(Kqmarkers, LayOutTryEndAndCatchAsTheScanReadsThem) {
  Workspace work;
  ASSERT_EQ(work.Kqpack("--dat out " + Quote(work.Assemble("protected", kProtectedSource))).status, 0);
  const std::vector<uint8_t> code = work.ReadBytes("out/code.dat");
  const size_t tryAt = 6, endAt = 16, catchAt = 25, handlerAt = catchAt + 13, afterAt = handlerAt + 1;
  ASSERT_EQ(code.size(), afterAt + 2);

  for (size_t marker : {tryAt, endAt}) {
    EXPECT_EQ(code[marker], 0xE9);
    EXPECT_EQ(WordAt(code, marker + 1), 4);  // normal flow steps over the value
  }
  EXPECT_EQ(WordAt(code, tryAt + 5), 0x412);
  EXPECT_EQ(code[tryAt + 9], 0x90);
  EXPECT_EQ(WordAt(code, endAt + 5), 0x413);

  EXPECT_EQ(code[catchAt], 0xE9);
  EXPECT_EQ(int32_t(catchAt + 5 + WordAt(code, catchAt + 1)), int32_t(afterAt));  // past the handler
  EXPECT_EQ(WordAt(code, catchAt + 5), 0x411);
  EXPECT_EQ(int16_t(code[catchAt + 11] | code[catchAt + 12] << 8), -4);
  EXPECT_EQ(code[handlerAt], 0x90);
  EXPECT_EQ(code[afterAt], 0xC9);  // leave; ret ends the function for the scan
  EXPECT_EQ(code[afterAt + 1], 0xC3);
}

}  // namespace
}  // namespace kq::test
