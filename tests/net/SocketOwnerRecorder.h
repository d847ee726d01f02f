// Stands in for the socket classes: owners are bare object headers with
// references to spare, and their events are written down in order.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/SocketOwnerEvents.h"

namespace kq::test {

// One record per owner, holding both what the socket reported and the answers a test wants the
// owner to give.
struct OwnerRecord {
  std::vector<std::string> events;
  int32_t lastErrorCode = 0;
  // ServerSocket owners.
  bool isServer = false;
  int32_t minimum = 1;
  int32_t maximum = 1;
  // Left empty, it makes the owner answer a request for a new socket with null.
  std::function<RuntimeObjectHeader*()> addSocket;
  TCPSocket* socket = nullptr;
  bool cancelSend = false;
};

inline std::map<RuntimeObjectHeader*, OwnerRecord>& Owners() {
  // An inline function's static is one object for the whole program, so test and operations see
  // the same map. Looking up an unknown owner creates a record with the defaults.
  static std::map<RuntimeObjectHeader*, OwnerRecord> owners;
  return owners;
}

inline void Note(RuntimeObjectHeader* owner, const std::string& event) { Owners()[owner].events.push_back(event); }

inline const SocketOwnerOperations& RecordingOwnerOperations() {
  // The entries are matched to the members of SocketOwnerOperations by position, so their order
  // must follow that struct. The lambdas capture nothing and reach their state through Owners().
  static const SocketOwnerOperations operations = {
      [](RuntimeObjectHeader* owner) { Note(owner, "Connected"); },
      [](RuntimeObjectHeader* owner) { Note(owner, "DataAvailable"); },
      [](RuntimeObjectHeader* owner, bool aborted) { Note(owner, aborted ? "SendComplete aborted" : "SendComplete"); },
      [](RuntimeObjectHeader* owner, uint32_t, uint32_t) {
        Note(owner, "SendProgress");
        return Owners()[owner].cancelSend;
      },
      [](RuntimeObjectHeader* owner, int32_t code) {
        // This entry stores the code and notes an event; the one after it stores the code
        // silently.
        Owners()[owner].lastErrorCode = code;
        Note(owner, "Error " + std::to_string(code));
      },
      [](RuntimeObjectHeader* owner, int32_t code) { Owners()[owner].lastErrorCode = code; },
      [](RuntimeObjectHeader* owner) { return Owners()[owner].isServer; },
      [](RuntimeObjectHeader* owner) { return Owners()[owner].minimum; },
      [](RuntimeObjectHeader* owner) { return Owners()[owner].maximum; },
      [](RuntimeObjectHeader* owner) -> RuntimeObjectHeader* {
        // The request is noted even when it will be answered with null.
        Note(owner, "AddSocket");
        return Owners()[owner].addSocket ? Owners()[owner].addSocket() : nullptr;
      },
      [](RuntimeObjectHeader* owner, int32_t code) { Note(owner, "ServerError " + std::to_string(code)); },
      [](RuntimeObjectHeader* object) { return Owners()[object].socket; },
      [](RuntimeObjectHeader*, int32_t*) { return false; },
  };
  return operations;
}

// Installs the recording operations for the length of a test.
struct RecordingOwners {
  RecordingOwners() {
    // Records are keyed by address, and a later test's owner may lie where an earlier one did;
    // clearing keeps old events from showing up under it.
    Owners().clear();
    SocketOwnerOperationsInstall(&RecordingOwnerOperations());
  }
  ~RecordingOwners() {
    SocketOwnerOperationsInstall(nullptr);
    Owners().clear();
  }
};

// An owner that nothing frees: its count never falls to 0 in a test.
struct FakeOwner {
  RuntimeObjectHeader header{};
  FakeOwner() { header.refCount = 1000; }
  // Taking the address of a FakeOwner gives its header, which is what sockets expect and what the
  // records are keyed by.
  RuntimeObjectHeader* operator&() { return &header; }
  // The map's keys are pointers to non-const headers, hence the cast; the header itself is not
  // changed.
  const std::vector<std::string>& Events() const { return Owners()[const_cast<RuntimeObjectHeader*>(&header)].events; }
};

}  // namespace kq::test
