// The Serial class under any sequence of property sets, Open, Close, Reset,
// Write, Read, ReadAll, LookAhead and LineChangeNotification, on a
// pseudo-terminal whose other side sends bytes of the input's choosing.
// Checked against a model of both directions: the bytes the application reads
// continue the peer's stream exactly, and the bytes the peer receives are the
// application's writes in order; no descriptor is left open.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <glib.h>

#include <algorithm>

#include "FuzzInput.h"
#include "kernel/containers/Array.h"
#include "net/PollingTask.h"
#include "net/Serial.h"
#include "support/DescriptorCount.h"

namespace {

using namespace kq;
using namespace kq::fuzz;
using kq::test::OpenDescriptorCount;

constexpr int kSettleRounds = 2000;

// XON and XOFF are flow control, not data, on a line set up for it, and the
// line may send them itself: the model leaves them out of both directions then.
std::string WithoutFlowControl(const std::string& bytes) {
  std::string kept;
  std::copy_if(bytes.begin(), bytes.end(), std::back_inserter(kept), [](char c) { return c != 17 && c != 19; });
  return kept;
}

struct Session {
  int master = -1;
  int slave = -1;
  SerialObject* serial = nullptr;
  std::string fromPeer;   // everything the peer sent
  size_t consumed = 0;    // how much of it the application has read or dropped
  std::string toPeer;     // everything the application wrote
  std::string peerGot;    // what reached the peer
  bool raw = false;       // the last Open or Reset applied the port's settings
  bool flowControl = false;  // XON was ever applied

  void DrainPeer() {
    char buffer[4096];
    ssize_t n;
    while ((n = read(master, buffer, sizeof buffer)) > 0) peerGot.append(buffer, size_t(n));
  }

  void CheckTaken(TULOstring got) {
    const std::string bytes = BytesOf(got);
    FUZZ_CHECK(consumed + bytes.size() <= fromPeer.size());
    FUZZ_CHECK(fromPeer.compare(consumed, bytes.size(), bytes) == 0);
    consumed += bytes.size();
  }

  // Waits (boundedly) until every byte the peer sent sits in the receive buffer.
  void SettleIncoming() {
    for (int round = 0; round < kSettleRounds; ++round) {
      serialTick(serial);
      if (!serial->open || consumed + uint32_t(SerialBytesAvailable(serial)) >= fromPeer.size()) return;
      pollfd ready = {slave, POLLIN, 0};
      poll(&ready, 1, 1);
    }
  }

  void CheckOutgoing() {
    DrainPeer();
    if (flowControl) {
      const std::string got = WithoutFlowControl(peerGot);
      FUZZ_CHECK(WithoutFlowControl(toPeer).compare(0, got.size(), got) == 0);
    } else {
      FUZZ_CHECK(peerGot.size() <= toPeer.size());
      FUZZ_CHECK(toPeer.compare(0, peerGot.size(), peerGot) == 0);
    }
  }
};

void ApplySettings(Session& s, bool opening) {
  // Bytes on their way are taken in under the settings they were sent for.
  if (s.serial->open && s.raw) s.SettleIncoming();
  const uint32_t raises = ExceptionRaiseCount();
  if (opening) {
    serialOpen(s.serial);
  } else {
    serialReset(s.serial);
  }
  const bool refused = ExceptionRaiseCount() != raises;
  if (!s.serial->open) return;
  if (!refused) {
    s.raw = true;
    s.flowControl = s.flowControl || s.serial->xon;
  }
  // Opened with the device's own (cooked) settings: the model has no echo.
  if (opening && refused) {
    serialClose(s.serial);
    s.raw = false;
  }
}

void SetProperty(Session& s, FuzzInput& input) {
  SerialObject* serial = s.serial;
  const int16_t value = int16_t(input.U32());
  switch (input.Below(8)) {
    case 0:
      serial->baud = int32_t(input.U32());
      break;
    case 1:
      serial->bits = value;
      break;
    case 2:
      serial->stop = value;
      break;
    case 3:
      serial->parity = value;
      break;
    case 4:
      serial->xon = input.Flag();
      break;
    case 5:
      serial->cts = input.Flag();
      break;
    case 6:
      serial->dtr = input.Flag();
      break;
    default:
      LineStateSetter(serial, int32_t(input.Below(70)) - 2, input.Flag());
  }
}

void WatchLines(Session& s, FuzzInput& input) {
  if (input.Flag()) {
    SerialWatchLines(s.serial, nullptr);
    return;
  }
  const int32_t count = int32_t(input.Below(5));
  Array* lines = CreateArray(1, kArrayInt32, count - 1);
  for (int32_t i = 0; i < count; ++i) static_cast<int32_t*>(lines->buffer)[i] = int32_t(input.U32());
  SerialWatchLines(s.serial, lines);
  Unlock(lines);
}

void PeerSends(Session& s, FuzzInput& input) {
  if (!s.serial->open || !s.raw) return;
  std::string bytes = input.Bytes(input.Below(300));
  if (s.flowControl) bytes = WithoutFlowControl(bytes);
  const ssize_t n = write(s.master, bytes.data(), bytes.size());
  if (n > 0) s.fromPeer.append(bytes, 0, size_t(n));
}

void Step(Session& s, FuzzInput& input) {
  switch (input.Below(11)) {
    case 0:
      SetProperty(s, input);
      break;
    case 1:
      ApplySettings(s, true);
      break;
    case 2:
      if (s.serial->open) {
        s.SettleIncoming();
        OwnedString dropped(serialLookahead(s.serial, nullptr));
        s.CheckTaken(dropped.s);
      }
      serialClose(s.serial);
      s.raw = false;
      break;
    case 3:
      ApplySettings(s, false);
      break;
    case 4: {
      const std::string bytes = input.Bytes(input.Below(400));
      OwnedString text(StringFromBytes(bytes.data(), uint32_t(bytes.size()), kEncodingUnspecified));
      serialWrite(s.serial, text.s);
      s.toPeer += bytes;
      break;
    }
    case 5: {
      const int32_t kCounts[] = {-1, 0, 1, INT32_MAX, INT32_MIN};
      const int32_t count = input.Flag() ? input.Pick(kCounts) : int32_t(input.Below(600));
      OwnedString got(serialRead(s.serial, count, nullptr));
      FUZZ_CHECK(StringLength(got.s) <= uint32_t(std::max(count, 0)));
      s.CheckTaken(got.s);
      break;
    }
    case 6: {
      OwnedString got(serialReadAll(s.serial, nullptr));
      FUZZ_CHECK(SerialBytesAvailable(s.serial) == 0);
      s.CheckTaken(got.s);
      break;
    }
    case 7: {
      OwnedString peek(serialLookahead(s.serial, nullptr));
      const std::string bytes = BytesOf(peek.s);
      FUZZ_CHECK(s.fromPeer.compare(s.consumed, bytes.size(), bytes) == 0);
      break;
    }
    case 8:
      WatchLines(s, input);
      break;
    case 9:
      PeerSends(s, input);
      break;
    default:
      serialTick(s.serial);
  }
  s.CheckOutgoing();
}

// An open port sends what it holds; the peer then has every byte written.
void SettleOutgoing(Session& s) {
  for (int round = 0; round < kSettleRounds && s.serial->open && s.raw; ++round) {
    serialTick(s.serial);
    s.DrainPeer();
    if (SerialBytesLeftToSend(s.serial) == 0 && s.peerGot.size() >= s.toPeer.size()) break;
    pollfd ready = {s.master, POLLIN, 0};
    poll(&ready, 1, 1);
  }
  s.CheckOutgoing();
  if (s.serial->open && s.raw && !s.flowControl) {
    FUZZ_CHECK(s.peerGot.size() + uint32_t(SerialBytesLeftToSend(s.serial)) == s.toPeer.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  // The main context keeps a wake-up descriptor from the first watch on.
  g_main_context_default();
  // The polling task a serial port's first use starts lives, with its timer,
  // as long as the process.
  PollingTaskAddClient();
  PollingTaskRemoveClient();
  const int descriptorsBefore = OpenDescriptorCount();
  FuzzInput input(data, size);
  Session s;
  char slavePath[256] = {};
  if (openpty(&s.master, &s.slave, slavePath, nullptr, nullptr) != 0) return 0;
  fcntl(s.master, F_SETFL, O_NONBLOCK);
  s.serial = reinterpret_cast<SerialObject*>(ObjectDefinitionNewInstance(SerialClassDefinition()));
  s.serial->port = 32000;  // never the machine's own devices
  OwnedString path(StringFromBytes(slavePath, uint32_t(std::strlen(slavePath)), kEncodingASCII));
  s.serial->serialPort = reinterpret_cast<SerialPortObject*>(getSerialPortByPath(nullptr, path.s));
  for (int steps = 0; !input.Empty() && steps < 200; ++steps) Step(s, input);
  SettleOutgoing(s);
  Unlock(s.serial);
  close(s.master);
  close(s.slave);
  FUZZ_CHECK(OpenDescriptorCount() == descriptorsBefore);
  return 0;
}
