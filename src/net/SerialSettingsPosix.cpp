/*
 * Turns a Serial object's properties into termios settings and modem line states, and puts them on
 * its device. Each apply starts again from the settings saved in the device, so nothing lingers
 * from the apply before, except the hang-up flag, which is written into the saved copy too. The
 * terminal settings go first and DTR and RTS second; when one step fails, its errno is reported
 * and the later steps are skipped.
 */
#include <sys/ioctl.h>

#include <cerrno>

#include "net/SerialDevicePosix.h"

namespace kq {

namespace {

constexpr int32_t kFirstTermiosSpeed = 50;

// Indexed by the small speed codes: 0 gives B300 and 14 gives B115200. The odd codes from 5 to 13
// hold B57600, the same speed a code outside the table gets.
constexpr speed_t kSpeedOfCode[] = {B300,  B600,   B1200, B1800,  B2400,  B57600, B4800,   B57600,
                                    B9600, B57600, B19200, B57600, B38400, B57600, B115200, B230400};

tcflag_t DataSizeFlag(int16_t bits) {
  switch (bits) {
    case 0:
      return CS5;
    case 1:
      return CS6;
    case 2:
      return CS7;
    default:
      return CS8;
  }
}

template <typename Flags>
void SetFlag(Flags* flags, unsigned flag, bool on) {
  const unsigned value = static_cast<unsigned>(*flags);
  *flags = static_cast<Flags>(on ? value | flag : value & ~flag);
}

// Closing restores the saved settings, so HUPCL there decides whether DTR drops.
void SetHangUpOnClose(SerialObject* serial, termios* settings) {
  const bool hangUp = !serial->leaveDTROnClose;
  SetFlag(&settings->c_cflag, HUPCL, hangUp);
  SetFlag(&serial->device->saved.c_cflag, HUPCL, hangUp);
}

void SetFraming(const SerialObject* serial, termios* settings) {
  settings->c_cflag = (settings->c_cflag & ~CSIZE) | DataSizeFlag(serial->bits);
  SetFlag(&settings->c_cflag, CSTOPB, serial->stop == 2);
  SetFlag(&settings->c_cflag, PARENB, serial->parity != 0);
  // Parity 1 is odd and any other nonzero value even. Without parity, INPCK and PARODD stay as the
  // saved settings had them.
  if (serial->parity != 0) {
    settings->c_iflag |= INPCK;
    SetFlag(&settings->c_cflag, PARODD, serial->parity == 1);
  }
}

void SetFlowControl(const SerialObject* serial, termios* settings) {
  SetFlag(&settings->c_iflag, IXON | IXOFF, serial->xon);
  // Software flow control wins: with both xon and cts set, the hardware lines are not used.
  SetFlag(&settings->c_cflag, CRTSCTS, !serial->xon && serial->cts);
}

termios SettingsFor(SerialObject* serial) {
  termios settings = serial->device->saved;
  // A received carriage return must reach the application as it is, not as a line feed.
  settings.c_iflag &= ~ICRNL;
  // CREAD turns the receiver on, and CLOCAL makes the port work without a carrier signal.
  settings.c_cflag |= CREAD | CLOCAL;
  SetHangUpOnClose(serial, &settings);
  SetFraming(serial, &settings);
  // Without these the terminal layer would gather input into lines, echo it, and turn some bytes
  // into signals.
  settings.c_lflag &= ~(ISIG | ICANON | ECHO | ECHOE);
  settings.c_oflag &= ~OPOST;
  SetFlowControl(serial, &settings);
  // With both at zero a read does not wait for bytes, so a tick cannot hang on a quiet line.
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  settings.c_cc[VSTART] = 17;
  settings.c_cc[VSTOP] = 19;
  // A speed termios refuses leaves the one the device had.
  const speed_t speed = SerialSpeedForBaud(serial->baud);
  cfsetispeed(&settings, speed);
  cfsetospeed(&settings, speed);
  return settings;
}

bool ApplyModemLines(SerialObject* serial) {
  int bits = 0;
  // The lines are read first so that those other than DTR and RTS are written back unchanged.
  if (ioctl(serial->descriptor, TIOCMGET, &bits) != 0) return false;
  SetFlag(&bits, TIOCM_DTR, serial->desiredDTR);
  SetFlag(&bits, TIOCM_RTS, serial->desiredRTS);
  return ioctl(serial->descriptor, TIOCMSET, &bits) == 0;
}

}  // namespace

speed_t SerialSpeedForBaud(int32_t baud) {
  if (baud >= kFirstTermiosSpeed) return static_cast<speed_t>(baud);
  if (baud < 0 || baud >= static_cast<int32_t>(sizeof kSpeedOfCode / sizeof kSpeedOfCode[0])) return B57600;
  return kSpeedOfCode[baud];
}

void SerialDeviceApplySettings(SerialObject* serial) {
  const termios settings = SettingsFor(serial);
  // The modem lines are tried only once the settings are in, so errno belongs to the step that
  // failed.
  if (tcsetattr(serial->descriptor, TCSANOW, &settings) != 0 || !ApplyModemLines(serial)) {
    SerialReportErrno(serial, errno);
  }
}

}  // namespace kq
