/*
 * Reads the modem lines for the line properties and finds changes in the watched ones.
 * SerialWatchLines stores the mask and the current levels, and SerialWatchLinesTick compares later
 * levels with those. A line is known by its index in kModemBitOfLine, and its public code is 1
 * shifted left by that index.
 */
#include <sys/ioctl.h>

#include "kernel/containers/Array.h"
#include "net/Serial.h"
#include "net/SerialDevicePosix.h"
#include "net/SerialEvents.h"
#include "net/SerialLines.h"

namespace kq {

namespace {

constexpr int32_t kLineCodeDTR = 1;
constexpr int32_t kLineCodeRTS = 2;
constexpr int32_t kWatchAll = -1;

constexpr int kModemBitOfLine[kSerialLineCount] = {TIOCM_DTR, TIOCM_RTS, TIOCM_CTS,
                                                   TIOCM_CAR, TIOCM_RNG, TIOCM_DSR};

bool LineLevel(SerialObject* serial, int32_t index) {
  int bits = 0;
  // A device without modem bits reads as low on these lines.
  return SerialDeviceModemBits(serial, &bits) && (bits & kModemBitOfLine[index]) != 0;
}

bool Watched(const SerialObject* serial, int32_t index) { return (serial->watchMask >> index) & 1; }

}  // namespace

bool LineStateGetter(SerialObject* serial, int32_t code) {
  if (!serial || !serial->open) return false;
  for (int32_t index = 0; index < kSerialLineCount; ++index) {
    // Code 4 matches index 2, the TIOCM_CTS entry; a code with several bits set matches no line
    // and gives false.
    if (code == 1 << index) return LineLevel(serial, index);
  }
  return false;
}

// Stores the wish without touching the device, and ignores codes other than DTR and RTS.
void LineStateSetter(SerialObject* serial, int32_t code, int32_t value) {
  if (!serial) return;
  if (code == kLineCodeDTR) serial->desiredDTR = value != 0;
  if (code == kLineCodeRTS) serial->desiredRTS = value != 0;
}

void SerialWatchLines(SerialObject* serial, Array* lines) {
  if (!serial) return;
  serial->watchMask = 0;
  serial->lineStates->Clear();
  if (!lines) return;
  const int32_t last = RuntimeUBound(lines);
  const auto* elements = static_cast<const int32_t*>(lines->buffer);
  for (int32_t i = 0; i <= last; ++i) {
    if (elements[i] == kWatchAll) {
      serial->watchMask = 0;
      break;
    }
    // Elements 4 and 32 give the mask 36, which watches indexes 2 and 5.
    serial->watchMask |= static_cast<uint32_t>(elements[i]);
  }
  for (int32_t index = 0; index < kSerialLineCount; ++index) {
    // The level now is the starting point, so the first tick reports changes made after this call.
    if (Watched(serial, index)) serial->lineStates->Set(static_cast<uint32_t>(index), LineLevel(serial, index));
  }
}

void SerialWatchLinesTick(SerialObject* serial) {
  int32_t changed[kSerialLineCount];
  int32_t count = 0;
  for (int32_t index = 0; index < kSerialLineCount; ++index) {
    if (!Watched(serial, index)) continue;
    uint8_t stored = 0;
    serial->lineStates->Lookup(static_cast<uint32_t>(index), &stored);
    const bool level = LineLevel(serial, index);
    if (level == (stored != 0)) continue;
    changed[count++] = 1 << index;
    // Stored before the event fires, so a tick made from inside the handler does not report the
    // same change again.
    serial->lineStates->Set(static_cast<uint32_t>(index), level);
  }
  if (count > 0) SerialFireLineStateChanged(serial, changed, count);
}

}  // namespace kq
