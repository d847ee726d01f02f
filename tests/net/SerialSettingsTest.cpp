/*
 * Tests how a port's properties become terminal settings and modem line levels. Properties are
 * only stored when assigned; serialOpen and serialReset apply them, so most tests set fields,
 * reset and then look. Speeds and raw mode are read back through the test's own slave descriptor,
 * while parity, flow control, data bits and stop bits are read from the settings the model
 * recorded, because a pseudo-terminal does not keep them all.
 */
#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include "net/SerialDevicePosix.h"
#include "net/SerialTestSupport.h"
#include "support/RaisedExceptions.h"

namespace kq::test {
namespace {

using SerialSettingsTest = SerialOnPty;

TEST_F(SerialSettingsTest, OpensRawAt57600WithEightBitsNoParityOneStopRtsUpDtrDown) {
  // The model starts with DTR up and RTS down, the reverse of what opening must leave, so both
  // lines have to be driven.
  ModelledLinesNow().bits = TIOCM_DTR;
  ASSERT_TRUE(serialOpen(serial));
  const termios settings = pty.SlaveSettings();
  EXPECT_EQ(B57600, cfgetospeed(&settings));
  EXPECT_EQ(B57600, cfgetispeed(&settings));
  EXPECT_EQ(CS8, settings.c_cflag & CSIZE);
  EXPECT_EQ(0u, settings.c_cflag & (PARENB | CSTOPB | CRTSCTS));
  EXPECT_EQ(0u, settings.c_lflag & (ISIG | ICANON | ECHO | ECHOE));
  EXPECT_EQ(0u, settings.c_oflag & OPOST);
  EXPECT_EQ(0u, settings.c_iflag & (ICRNL | IXON | IXOFF));
  EXPECT_EQ(0, settings.c_cc[VMIN]);
  EXPECT_EQ(0, settings.c_cc[VTIME]);
  EXPECT_EQ(TIOCM_RTS, ModelledLinesNow().bits & (TIOCM_RTS | TIOCM_DTR));
  EXPECT_EQ(13, serial->baud);
  EXPECT_EQ(0, serial->lastErrorCode);
  EXPECT_EQ(0, EventsSeen().errors);
}

TEST_F(SerialSettingsTest, EveryBaudCodeGivesItsSpeed) {
  // Indexed by baud code; the odd codes from 5 to 13 all give 57600, the default speed.
  const speed_t kSpeeds[] = {B300,  B600,   B1200, B1800,  B2400,  B57600, B4800,   B57600,
                             B9600, B57600, B19200, B57600, B38400, B57600, B115200, B230400};
  ASSERT_TRUE(serialOpen(serial));
  for (int32_t code = 0; code < 16; ++code) {
    serial->baud = code;
    serialReset(serial);
    const termios settings = pty.SlaveSettings();
    EXPECT_EQ(kSpeeds[code], cfgetospeed(&settings)) << code;
    // Applying the speed must not write the fallback or the termios constant back into the
    // property.
    EXPECT_EQ(code, serial->baud);
  }
}

TEST_F(SerialSettingsTest, BaudKeepsTheApplicationsValueThroughCloseOpenAndLeaveDtrOnClose) {
  serial->baud = 8;
  ASSERT_TRUE(serialOpen(serial));
  serialClose(serial);
  ASSERT_TRUE(serialOpen(serial));
  // This call also touches the terminal settings, so the reset after it shows that code 8 still
  // means 9600.
  serialLeaveDTROnClose(serial);
  serialReset(serial);
  const termios settings = pty.SlaveSettings();
  EXPECT_EQ(B9600, cfgetospeed(&settings));
  EXPECT_EQ(8, serial->baud);
}

TEST_F(SerialSettingsTest, BaudOutsideTheCodesFallsBackOrGoesToTermiosUnchanged) {
  struct Case {
    int32_t baud;
    speed_t speed;
  };
  // Outside codes 0 to 15, the values -1, 16 and 49 fall back to 57600, while B115200 and
  // INT32_MAX are handed on as they are.
  const Case kCases[] = {{-1, B57600}, {16, B57600}, {49, B57600}, {INT32_MIN, B57600},
                         {B115200, B115200}, {INT32_MAX, static_cast<speed_t>(INT32_MAX)}};
  for (const Case& c : kCases) EXPECT_EQ(c.speed, SerialSpeedForBaud(c.baud)) << c.baud;
  ASSERT_TRUE(serialOpen(serial));
  // Whatever the terminal makes of such a speed, the port must stay open and the property keep its
  // value.
  for (int32_t baud : {-1, 16, 49, 50, 4097, INT32_MAX}) {
    serial->baud = baud;
    serialReset(serial);
    EXPECT_TRUE(serial->open) << baud;
    EXPECT_EQ(baud, serial->baud);
  }
}

TEST_F(SerialSettingsTest, DtrPropertyLeavesTheInputSpeedAlone) {
  serial->dtr = 1;
  serial->baud = 14;
  ASSERT_TRUE(serialOpen(serial));
  const termios settings = pty.SlaveSettings();
  EXPECT_EQ(0u, settings.c_cflag & CIBAUD) << "the input speed follows the output speed";
  EXPECT_EQ(B115200, cfgetospeed(&settings));
}

TEST_F(SerialSettingsTest, ParityAndFlowControlReachTheFlags) {
  struct Case {
    int16_t parity;
    uint8_t xon;
    uint8_t cts;
    tcflag_t controlSet;
    tcflag_t inputSet;
  };
  // Parity 1 is odd and 2 is even; -7 shows that another nonzero value also counts as even. Parity
  // brings INPCK with it, and xon sets both IXON and IXOFF.
  const Case kCases[] = {
      {1, 0, 0, PARENB | PARODD, INPCK},
      {2, 0, 1, PARENB | CRTSCTS, INPCK},
      {-7, 1, 1, PARENB, INPCK | IXON | IXOFF},
      {0, 1, 0, 0, IXON | IXOFF},
  };
  ASSERT_TRUE(serialOpen(serial));
  for (const Case& c : kCases) {
    serial->parity = c.parity;
    serial->xon = c.xon;
    serial->cts = c.cts;
    serialReset(serial);
    const termios& settings = ModelledLinesNow().requested;
    EXPECT_EQ(c.controlSet, settings.c_cflag & (PARENB | PARODD | CRTSCTS)) << c.parity;
    EXPECT_EQ(c.inputSet, settings.c_iflag & c.inputSet) << c.parity;
  }
}

TEST_F(SerialSettingsTest, DataBitsAndStopBitsAreCheckedAsCounts) {
  struct Case {
    int16_t bits;
    int16_t stop;
    const char* refusal;  // nil: accepted
    tcflag_t size;
    bool twoStopBits;
  };
  // Bits 0 to 3 mean 5 to 8 data bits, and stop 0, 1 and 2 mean 1, 1.5 and 2 stop bits. Values
  // outside these ranges act as 8 data bits or 1 stop bit: -300 with stop 2 is accepted as 8 bits
  // with 2 stop bits.
  const Case kCases[] = {
      {0, 0, nullptr, CS5, false},
      {0, 1, nullptr, CS5, false},
      {0, 2, "You cannot have 5 bits with 2 stop bits.", 0, false},
      {1, 2, nullptr, CS6, true},
      {2, 0, nullptr, CS7, false},
      {1, 1, "You cannot have 6 bits with 1.5 stop bits.", 0, false},
      {3, 1, "You cannot have 8 bits with 1.5 stop bits.", 0, false},
      {-300, 2, nullptr, CS8, true},
      {3, -5, nullptr, CS8, false},
      {32767, 32767, nullptr, CS8, false},
  };
  ASSERT_TRUE(serialOpen(serial));
  RecordRaises raises;
  for (const Case& c : kCases) {
    // Each round first applies 8 bits with 1 stop bit, so a refused combination such as 5 bits
    // with 2 stop bits must leave CS8 in the recorded settings.
    serial->bits = 3;
    serial->stop = 0;
    serialReset(serial);
    serial->bits = c.bits;
    serial->stop = c.stop;
    serialReset(serial);
    const termios& settings = ModelledLinesNow().requested;
    const std::vector<RaisedException> raised = RecordRaises::Take();
    if (c.refusal) {
      ASSERT_EQ(1u, raised.size()) << c.bits << " " << c.stop;
      EXPECT_EQ("UnsupportedFormatException", raised[0].className);
      EXPECT_EQ(std::string("Illegal combination of properties.  ") + c.refusal, raised[0].message);
      EXPECT_EQ(0, raised[0].errorNumber);
      EXPECT_EQ(CS8, settings.c_cflag & CSIZE) << "nothing applied";
    } else {
      EXPECT_TRUE(raised.empty()) << c.bits << " " << c.stop;
      EXPECT_EQ(c.size, settings.c_cflag & CSIZE) << c.bits;
      EXPECT_EQ(c.twoStopBits, (settings.c_cflag & CSTOPB) != 0) << c.bits;
    }
  }
}

TEST_F(SerialSettingsTest, DataTerminalReadyReachesTheLineOnlyAtReset) {
  ASSERT_TRUE(serialOpen(serial));
  // Code 1 is DTR and 2 is RTS. Opening left DTR down and RTS up, so the getter, which reads the
  // line itself, still shows those levels until the reset.
  LineStateSetter(serial, 1, 1);
  LineStateSetter(serial, 2, 0);
  EXPECT_FALSE(LineStateGetter(serial, 1));
  EXPECT_TRUE(LineStateGetter(serial, 2));
  serialReset(serial);
  EXPECT_TRUE(LineStateGetter(serial, 1));
  EXPECT_FALSE(LineStateGetter(serial, 2));
}

TEST_F(SerialSettingsTest, LeaveDtrOnCloseClearsHangUpInTheSettingsRestoredAtClose) {
  ASSERT_TRUE(serialOpen(serial));
  EXPECT_NE(0u, pty.SlaveSettings().c_cflag & HUPCL);
  // Takes effect on the open terminal at once; the close that follows must not bring the flag back
  // with the restored settings.
  serialLeaveDTROnClose(serial);
  EXPECT_EQ(0u, pty.SlaveSettings().c_cflag & HUPCL);
  serialClose(serial);
  EXPECT_EQ(0u, pty.SlaveSettings().c_cflag & HUPCL);
}

TEST_F(SerialSettingsTest, CloseRestoresTheSettingsFoundAtOpen) {
  // Opening turns off line editing and echo and sets 57600, so the comparisons below depend on
  // close putting the earlier settings back.
  const termios before = pty.SlaveSettings();
  ASSERT_TRUE(serialOpen(serial));
  serialClose(serial);
  const termios after = pty.SlaveSettings();
  EXPECT_EQ(before.c_lflag, after.c_lflag);
  EXPECT_EQ(cfgetospeed(&before), cfgetospeed(&after));
}

TEST_F(SerialSettingsTest, BreakIsContinuousFromSetToClearAndNotResentByTicks) {
  ASSERT_TRUE(serialOpen(serial));
  serialSetBreak(serial);
  // The break lasts until it is cleared, so five ticks must leave the count of start requests at
  // one.
  for (int i = 0; i < 5; ++i) serialTick(serial);
  EXPECT_EQ(1, ModelledLinesNow().breakStarts);
  serialClearBreak(serial);
  EXPECT_EQ(1, ModelledLinesNow().breakEnds);
  EXPECT_EQ(0, EventsSeen().errors);
}

}  // namespace
}  // namespace kq::test
