/*
 * Tests how a port reports its modem lines, using the modelled terminal in place of real wiring. A
 * test opens the port, chooses the watched codes, flips TIOCM bits in the model and ticks; the
 * tick compares the lines and fires the event that EventsSeen collects. Codes are single bits, 4
 * for clear to send and 8 for carrier, and they add up to watchMask.
 */
#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include "net/SerialTestSupport.h"

namespace kq::test {
namespace {

using SerialLinesTest = SerialOnPty;

// CreateArray takes the upper bound, so the count is lowered by one and an empty list passes -1.
Array* Codes(std::initializer_list<int32_t> codes) {
  Array* array = CreateArray(1, kArrayInt32, static_cast<int32_t>(codes.size()) - 1);
  std::copy(codes.begin(), codes.end(), static_cast<int32_t*>(array->buffer));
  return array;
}

void Watch(SerialObject* serial, std::initializer_list<int32_t> codes) {
  Array* lines = Codes(codes);
  SerialWatchLines(serial, lines);
  RuntimeUnlockObject(&lines->header);
}

TEST_F(SerialLinesTest, WatchedCarrierRisingFiresLineStateChangedWithItsCode) {
  ASSERT_TRUE(serialOpen(serial));
  Watch(serial, {8});
  // Nothing has changed since watching began, so this tick must stay silent.
  serialTick(serial);
  EXPECT_TRUE(EventsSeen().changedLines.empty());
  ModelledLinesNow().bits |= TIOCM_CAR;
  serialTick(serial);
  serialTick(serial);
  EXPECT_EQ((std::vector<std::vector<int32_t>>{{8}}), EventsSeen().changedLines);
  EXPECT_TRUE(LineStateGetter(serial, 8));
}

TEST_F(SerialLinesTest, SeveralLinesChangingComeInAscendingOrderInOneEvent) {
  ASSERT_TRUE(serialOpen(serial));
  Watch(serial, {32, 4, 16});
  // Carrier rises as well, but its code 8 is not watched and so is missing from the event.
  ModelledLinesNow().bits |= TIOCM_DSR | TIOCM_CTS | TIOCM_RNG | TIOCM_CAR;
  serialTick(serial);
  EXPECT_EQ((std::vector<std::vector<int32_t>>{{4, 16, 32}}), EventsSeen().changedLines);
}

TEST_F(SerialLinesTest, MinusOneStopsWatchingAndOddValuesWatchOnlyTheSixLines) {
  ASSERT_TRUE(serialOpen(serial));
  struct Case {
    std::initializer_list<int32_t> codes;
    uint32_t mask;
  };
  // A -1 anywhere empties the mask, even between 8 and 4; other values are combined as bits, so 64
  // | 8 gives 72.
  const Case kCases[] = {
      {{8, -1, 4}, 0}, {{-1}, 0}, {{64}, 64}, {{INT32_MIN}, 0x80000000u}, {{}, 0}, {{64 | 8}, 72},
  };
  for (const Case& c : kCases) {
    EventsSeen().changedLines.clear();
    // Carrier goes down before watching starts, so that raising it below is a change.
    ModelledLinesNow().bits &= ~TIOCM_CAR;
    Watch(serial, c.codes);
    EXPECT_EQ(c.mask, serial->watchMask);
    ModelledLinesNow().bits |= TIOCM_CAR;
    serialTick(serial);
    EXPECT_EQ((c.mask & 8) ? 1u : 0u, EventsSeen().changedLines.size()) << c.mask;
  }
  SerialWatchLines(serial, nullptr);
  EXPECT_EQ(0u, serial->watchMask);
}

TEST_F(SerialLinesTest, LinesReadFalseWhileClosedAndForUnknownCodes) {
  // The lines are already up in the model, so the first false comes from the port being closed.
  ModelledLinesNow().bits = TIOCM_CAR | TIOCM_CTS;
  EXPECT_FALSE(LineStateGetter(serial, 8));
  ASSERT_TRUE(serialOpen(serial));
  EXPECT_TRUE(LineStateGetter(serial, 8));
  EXPECT_TRUE(LineStateGetter(serial, 4));
  for (int32_t code : {0, 3, 64, -1, INT32_MIN}) EXPECT_FALSE(LineStateGetter(serial, code)) << code;
}

}  // namespace
}  // namespace kq::test
