// A debugger connection without a socket: keeps what would go to the wire and
// lets a test feed received bytes.
#pragma once

#include <string>
#include <vector>

#include "debugger/DebuggerConnection.h"
#include "debugger/DebuggerConnectionHolder.h"

namespace kq::test {

class RecordingConnection final : public DebuggerConnection {
 public:
  explicit RecordingConnection(std::vector<std::string>* destroyed = nullptr) : mDestroyed(destroyed) {}
  ~RecordingConnection() override {
    if (mDestroyed) mDestroyed->push_back("connection");
    if (releaseOnDestroy) DebuggerConnectionHolderRelease(releaseOnDestroy);
  }
  void Close() override {}
  void Connect() override {}
  bool IsConnected() override { return true; }
  int32_t Handle() override { return -1; }
  void Receive(const std::string& bytes) { ReceiveBytes(bytes.data(), bytes.size()); }

  // Each write, as the bytes of one unit.
  std::vector<std::string> sent;
  // What the socket would still hold unsent.
  uint64_t unsent = 0;
  DebuggerConnectionHolder* releaseOnDestroy = nullptr;

 protected:
  void WriteBytes(TULOstring bytes) override {
    sent.emplace_back(reinterpret_cast<const char*>(StringBytes(&bytes)), StringLength(bytes));
  }
  uint64_t UnsentByteCount() override { return unsent; }
  void DiscardUnsent() override { unsent = 0; }

 private:
  std::vector<std::string>* mDestroyed;
};

}  // namespace kq::test
