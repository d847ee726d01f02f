// The serial port's throughput: bytes echoed through a pseudo-terminal by a
// Serial object, against a plain read/write loop on the same kind of terminal.
// Both sides run one thread that feeds the master side, lets the slave side
// echo and reads the echo back, so the row times the port's own work.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <memory>

#include "BenchRow.h"
#include "net/Serial.h"

namespace kqbench {

namespace {

constexpr size_t kChunk = 4096;

struct Terminal {
  int master = -1;
  int slave = -1;
  std::string slavePath;
  Terminal() {
    char name[256] = {};
    openpty(&master, &slave, name, nullptr, nullptr);
    slavePath = name;
    fcntl(master, F_SETFL, O_NONBLOCK);
  }
  ~Terminal() {
    close(master);
    close(slave);
  }
};

std::string Payload(int size) {
  std::string bytes(static_cast<size_t>(size), '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(Scramble(static_cast<uint32_t>(i)));
  return bytes;
}

// Feeds the payload to the master, runs one round of the echo, folds what
// came back, until all of it has.
template <typename EchoRound>
uint64_t Echo(const Terminal& terminal, const std::string& payload, EchoRound echoRound) {
  size_t sent = 0, back = 0;
  uint64_t hash = 1469598103934665603ull;
  char buffer[kChunk];
  while (back < payload.size()) {
    if (sent < payload.size()) {
      const ssize_t n = write(terminal.master, payload.data() + sent, std::min(kChunk, payload.size() - sent));
      if (n > 0) sent += static_cast<size_t>(n);
    }
    echoRound();
    const ssize_t n = read(terminal.master, buffer, sizeof buffer);
    if (n > 0) {
      back += static_cast<size_t>(n);
      hash = Fold(buffer, static_cast<size_t>(n), hash);
    }
  }
  return hash;
}

// The plain loop: read what waits on the slave, write it back.
KQBENCH_PEER_FUNCTION void PeerEchoRound(int slave, std::string* pending) {
  char buffer[kChunk];
  const ssize_t n = read(slave, buffer, sizeof buffer);
  if (n > 0) pending->append(buffer, static_cast<size_t>(n));
  const ssize_t written = write(slave, pending->data(), pending->size());
  if (written > 0) pending->erase(0, static_cast<size_t>(written));
}

void SerialEchoRound(kq::SerialObject* serial) {
  kq::TULOstring got = kq::serialReadAll(serial, nullptr);
  if (got) kq::serialWrite(serial, got);
  kq::StringRelease(got);
}

Row SerialEchoRow() {
  Side ours = [](int size) {
    auto terminal = std::make_shared<Terminal>();
    auto payload = std::make_shared<std::string>(Payload(size));
    std::shared_ptr<kq::SerialObject> serial(
        reinterpret_cast<kq::SerialObject*>(kq::ObjectDefinitionNewInstance(kq::SerialClassDefinition())),
        [](kq::SerialObject* object) { kq::RuntimeUnlockObject(&object->header); });
    Text path(terminal->slavePath, kq::kEncodingASCII);
    serial->serialPort = reinterpret_cast<kq::SerialPortObject*>(kq::getSerialPortByPath(nullptr, path.s));
    kq::serialOpen(serial.get());
    auto hash = std::make_shared<uint64_t>(0);
    return Trial{[=] { *hash = Echo(*terminal, *payload, [&] { SerialEchoRound(serial.get()); }); },
                 [=] { return *hash; }};
  };
  Side theirs = [](int size) {
    auto terminal = std::make_shared<Terminal>();
    auto payload = std::make_shared<std::string>(Payload(size));
    termios raw;
    tcgetattr(terminal->slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(terminal->slave, TCSANOW, &raw);
    fcntl(terminal->slave, F_SETFL, O_NONBLOCK);
    auto hash = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   std::string pending;
                   *hash = Echo(*terminal, *payload, [&] { PeerEchoRound(terminal->slave, &pending); });
                 },
                 [=] { return *hash; }};
  };
  return {"Serial echo of bytes through a pseudo-terminal (ReadAll, Write)",
          "read/write loop on a raw pseudo-terminal slave", 0, 12, 16 << 20, 4096, ours, theirs};
}

}  // namespace

std::vector<Row> SerialRows() { return {SerialEchoRow()}; }

}  // namespace kqbench
