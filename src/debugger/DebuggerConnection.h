// The run-time's end of the link to a debugging front end. While connected it
// is also the assertion receiver, so failed checks reach the front end.
#pragma once

#include <cstddef>
#include <string>

#include "debugger/DebuggerConnectionDelegate.h"
#include "debugger/DebuggerWireMessage.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/containers/SimpleVector.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

constexpr char kDebuggerLocalHost[] = "127.0.0.1";
constexpr char kDebuggerLocalSocketPath[] = "/tmp/KQLocalDebug";
constexpr int kDebuggerTCPPort = 13897;
constexpr int kDebuggerConnectionLostError = 102;
// The most a line from the front end may hold before its carriage return; the
// longest command carries one variable's value, far below this.
constexpr size_t kDebuggerLargestLine = 4 * 1024 * 1024;
// The most answers may hold that the front end has not yet taken: room for
// two of the largest ("GAD" of its largest read, in hexadecimal). A front end
// that asks and stops reading would otherwise fill the address space.
constexpr uint64_t kDebuggerMostUnsent = 64 * 1024 * 1024;

class DebuggerConnection : public AssertDelegate {
 public:
  DebuggerConnection() = default;
  DebuggerConnection(const DebuggerConnection&) = delete;
  DebuggerConnection& operator=(const DebuggerConnection&) = delete;
  virtual ~DebuggerConnection();

  int Report(const char* sourcePath, int line, const char* condition, const char* message) override;

  // Both take UTF-8 bytes and append the carriage return.
  virtual void SendLine(const std::string& line);
  virtual void SendMessage(const std::string& tag, const std::string& arguments);
  virtual void Close() = 0;
  virtual void Connect() = 0;
  virtual bool IsConnected() = 0;
  // The socket's descriptor, -1 without one: the stopped program waits on it.
  virtual int32_t Handle() = 0;
  // Whether Connect may be called again: the last try ended without a link
  // (nobody listened yet) and no front end of another user answered.
  bool MayTryAgain() { return Handle() < 0 && !mFrontEndRefused; }

  void AddDelegate(DebuggerConnectionDelegate* delegate);
  void RemoveDelegate(DebuggerConnectionDelegate* delegate);

  void NotifyOpened();
  void NotifyClosed();
  // Gives the assertion reports back to whoever had them, when this connection
  // still has them; every way of ending the link goes through here.
  void ResignAssertDelegate();
  void Dispatch(const std::string& tag, const std::string& arguments);

 protected:
  // Dispatches every complete line of the received bytes; a partial line waits.
  // False, with nothing kept, when a line grows beyond kDebuggerLargestLine:
  // the caller then drops the link.
  bool ReceiveBytes(const char* bytes, size_t count);
  // ReceiveBytes of the text, which it releases; an overlong line ends the
  // link as if lost, since the front end no longer speaks the protocol.
  void ReceiveText(TULOstring received);

  // Tells the user why the link stays down: the front end that answered runs
  // as another user, who would otherwise read and write this process. No
  // further try is made.
  void ReportFrontEndOfAnotherUser();

  // Writes the bytes as one unit; nothing without a socket.
  virtual void WriteBytes(TULOstring bytes) = 0;
  // The bytes written that the socket has not yet sent.
  virtual uint64_t UnsentByteCount() = 0;
  // Throws those bytes away: a link dropped for them must not send them on
  // after its Close.
  virtual void DiscardUnsent() = 0;

 private:
  template <typename Call>
  void ForEachDelegateLastFirst(Call&& call);
  void SendMessageBytes(const std::string& bytes);

  SimpleVector<DebuggerConnectionDelegate*> mDelegates;
  AssertDelegate* mSavedAssertDelegate = nullptr;
  DebuggerLineBuffer mReceived;
  bool mReporting = false;
  bool mFrontEndRefused = false;
};

}  // namespace kq
