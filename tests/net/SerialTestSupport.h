// A Serial object on one side of a pseudo-terminal whose other side (the
// master) the test reads and writes as the peer, with the object's events
// counted.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "net/Serial.h"
#include "net/SerialLineModel.h"
#include "net/SerialPorts.h"
#include "support/OwnEventTable.h"
#include "support/OwnedString.h"

namespace kq::test {

// Minutes: a loaded two-core machine running the sanitizer build under the
// emulator is ten times slower than an idle one. Only a hang waits this long.
constexpr int kPeerDeadlineMs = 180000;
constexpr int16_t kNoSuchDevice = 32000;

struct SerialEvents {
  int dataAvailable = 0;
  int errors = 0;
  std::vector<int32_t> errorCodes;
  std::vector<std::vector<int32_t>> changedLines;
};

inline SerialEvents& EventsSeen() {
  static SerialEvents events;
  return events;
}

inline void CountDataAvailable(SerialObject*) { ++EventsSeen().dataAvailable; }

inline void CountError(SerialObject* serial) {
  ++EventsSeen().errors;
  EventsSeen().errorCodes.push_back(serial->lastErrorCode);
}

inline void KeepChangedLines(SerialObject*, Array* lines) {
  const auto* codes = static_cast<const int32_t*>(lines->buffer);
  EventsSeen().changedLines.emplace_back(codes, codes + RuntimeUBound(lines) + 1);
}

inline SerialObject* NewSerial() {
  auto* serial = reinterpret_cast<SerialObject*>(ObjectDefinitionNewInstance(SerialClassDefinition()));
  SetOwnEventHandler(&serial->header, kSerialDataAvailable, reinterpret_cast<void*>(&CountDataAvailable));
  SetOwnEventHandler(&serial->header, kSerialError, reinterpret_cast<void*>(&CountError));
  SetOwnEventHandler(&serial->header, kSerialLineStateChanged, reinterpret_cast<void*>(&KeepChangedLines));
  // A port left without its device must never reach the machine's own.
  serial->port = kNoSuchDevice;
  return serial;
}

inline void UseDevice(SerialObject* serial, const std::string& path) {
  OwnedString text(MakeString(path));
  RuntimeObjectHeader* port = getSerialPortByPath(nullptr, text.s);
  RuntimeUnlockObject(reinterpret_cast<RuntimeObjectHeader*>(serial->serialPort));
  serial->serialPort = reinterpret_cast<SerialPortObject*>(port);
}

// A pseudo-terminal pair; the slave side stays open in the test too, so that
// its settings can be read while the port has it.
class PtyPair {
 public:
  PtyPair() {
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) == 0) slavePath = name;
    fcntl(master, F_SETFL, O_NONBLOCK);
  }
  ~PtyPair() {
    CloseMaster();
    if (slave >= 0) close(slave);
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  void CloseMaster() {
    if (master >= 0) close(master);
    master = -1;
  }

  // Writes all of it (up to the deadline); while the terminal is full, the
  // port, when given, is ticked to take in what waits.
  void Send(const std::string& bytes, SerialObject* serial = nullptr) {
    size_t sent = 0;
    for (int waited = 0; sent < bytes.size() && waited < kPeerDeadlineMs;) {
      const ssize_t n = write(master, bytes.data() + sent, bytes.size() - sent);
      if (n > 0) {
        sent += static_cast<size_t>(n);
        continue;
      }
      if (serial) serialTick(serial);
      pollfd ready = {master, POLLOUT, 0};
      if (poll(&ready, 1, 1) == 0) ++waited;
    }
  }

  // Whatever the master can read now.
  std::string Drain() {
    std::string got;
    char buffer[65536];
    ssize_t n;
    while ((n = read(master, buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<size_t>(n));
    return got;
  }

  // Waits for the port's bytes up to the deadline; the port is ticked meanwhile.
  std::string Receive(SerialObject* serial, size_t count) {
    std::string got;
    for (int waited = 0; got.size() < count && waited < kPeerDeadlineMs; ++waited) {
      serialTick(serial);
      got += Drain();
      pollfd ready = {master, POLLIN, 0};
      if (got.size() < count) poll(&ready, 1, 1);
    }
    return got;
  }

  termios SlaveSettings() const {
    termios settings{};
    tcgetattr(slave, &settings);
    return settings;
  }

  int master = -1;
  int slave = -1;
  std::string slavePath;
};

// A port on a fresh pseudo-terminal with modelled lines, events counted from 0.
class SerialOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    EventsSeen() = SerialEvents{};
    ModelLinesOf(pty.slavePath);
    serial = NewSerial();
    UseDevice(serial, pty.slavePath);
  }
  void TearDown() override {
    RuntimeUnlockObject(&serial->header);
    StopModellingLines();
  }

  // Ticks until the receive buffer holds count bytes or the deadline passes.
  void TickUntilBuffered(uint32_t count) {
    const auto wanted = static_cast<int32_t>(count);
    for (int waited = 0; SerialBytesAvailable(serial) < wanted && waited < kPeerDeadlineMs; ++waited) {
      serialTick(serial);
      pollfd ready = {pty.slave, POLLIN, 0};
      if (SerialBytesAvailable(serial) < wanted) poll(&ready, 1, 1);
    }
  }

  PtyPair pty;
  SerialObject* serial = nullptr;
};

}  // namespace kq::test
