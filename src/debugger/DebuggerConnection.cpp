/*
 * Carries the debugger link's traffic both ways. Received bytes gather in a buffer, complete lines
 * are cut from it, and each is handed to the delegates as a tag and arguments. Outgoing lines and
 * messages all pass through SendMessageBytes, which bounds what may wait unsent. From NotifyOpened
 * until it resigns, the connection is also the assert delegate, so failed checks go to the front
 * end.
 */
#include "debugger/DebuggerConnection.h"

#include <cstdio>

#include "debugger/DebuggerStops.h"
#include "debugger/DebuggerWireFields.h"
#include "debugger/DebuggerWireMessage.h"

namespace kq {
namespace {

// Null is encoded as empty text, so a report keeps all its fields.
std::string EncodedText(const char* text) {
  TULOstring s = StringFromLiteral(text ? text : "");
  std::string encoded = DebuggerEncodedString(s);
  StringRelease(s);
  return encoded;
}

}  // namespace

// A failed check after this must not call a destroyed object.
DebuggerConnection::~DebuggerConnection() { ResignAssertDelegate(); }

int DebuggerConnection::Report(const char* sourcePath, int line, const char* condition, const char* message) {
  std::string arguments = EncodedText(sourcePath);
  arguments += ' ';
  arguments += DebuggerHexField(static_cast<uint32_t>(line), 4);
  arguments += ' ';
  arguments += EncodedText(condition);
  arguments += ' ';
  arguments += EncodedText(message);
  // A check that fails while its own report is sent has reached standard
  // error already; sending again would never end.
  if (mReporting) return 1;
  // The flag covers only the send and is cleared before the break, so a check that fails later is
  // reported anew.
  mReporting = true;
  SendMessage("AF", arguments);
  mReporting = false;
  RuntimeDebuggerBreak();
  return 1;
}

void DebuggerConnection::ReportFrontEndOfAnotherUser() {
  mFrontEndRefused = true;
  std::fputs("kqrt: the debugger front end was refused: it runs as another user\n", stderr);
}

void DebuggerConnection::SendLine(const std::string& line) {
  SendMessageBytes(line + kDebuggerLineTerminator);
}

void DebuggerConnection::SendMessage(const std::string& tag, const std::string& arguments) {
  SendMessageBytes(FormatDebuggerMessage(tag, arguments));
}

// Past the bound the link is dropped as if lost, which ends the program
// (the front end can no longer follow it).
void DebuggerConnection::SendMessageBytes(const std::string& bytes) {
  // The new bytes count too: a single message above the bound closes the link even when nothing is
  // waiting.
  if (UnsentByteCount() + bytes.size() > kDebuggerMostUnsent) {
    // Written before NotifyClosed, because a delegate such as DSDelegate ends the process from
    // there.
    std::fprintf(stderr,
                 "kqrt: the debugger link was closed: the front end left more than %llu bytes of answers unread\n",
                 static_cast<unsigned long long>(kDebuggerMostUnsent));
    NotifyClosed();
    DiscardUnsent();
    Close();
    return;
  }
  TULOstring text = StringFromBytes(bytes.data(), static_cast<uint32_t>(bytes.size()), kEncodingUTF8);
  WriteBytes(text);
  StringRelease(text);
}

void DebuggerConnection::AddDelegate(DebuggerConnectionDelegate* delegate) {
  if (delegate) mDelegates.Append(delegate);
}

// Removes every entry of the delegate, as AddDelegate does not refuse duplicates; going backwards
// keeps the indexes still to visit valid.
void DebuggerConnection::RemoveDelegate(DebuggerConnectionDelegate* delegate) {
  for (uint32_t i = mDelegates.Count(); i-- > 0;) {
    if (mDelegates[i] == delegate) mDelegates.RemoveAt(i);
  }
}

// Backwards with the count re-read at each step: a delegate may remove itself
// or others during its call without any entry being visited twice.
template <typename Call>
void DebuggerConnection::ForEachDelegateLastFirst(Call&& call) {
  for (uint32_t i = mDelegates.Count(); i-- > 0;) {
    // If the call at index 3 of four entries removes two, index 2 is past the end and is skipped.
    if (i < mDelegates.Count()) call(mDelegates[i]);
  }
}

// Call once for each opening: a second call would save this connection as its own predecessor.
void DebuggerConnection::NotifyOpened() {
  mSavedAssertDelegate = AssertDelegateGet();
  AssertDelegateSet(this);
  ForEachDelegateLastFirst([](DebuggerConnectionDelegate* d) { d->Connected(); });
}

// Resigns first, so that a check failing inside a delegate is not sent over the lost link.
void DebuggerConnection::NotifyClosed() {
  ResignAssertDelegate();
  ForEachDelegateLastFirst([](DebuggerConnectionDelegate* d) { d->ConnectionLost(); });
}

void DebuggerConnection::ResignAssertDelegate() {
  // A delegate installed since then is left in place, and resigning again in the destructor
  // changes nothing.
  if (AssertDelegateGet() == this) AssertDelegateSet(mSavedAssertDelegate);
}

void DebuggerConnection::Dispatch(const std::string& tag, const std::string& arguments) {
  ForEachDelegateLastFirst([&](DebuggerConnectionDelegate* d) { d->CommandReceived(tag, arguments); });
}

// An unfinished line stays in the buffer for the next read. The limit is tested after complete
// lines are taken, so many short lines in one large read pass. False means the buffer was emptied
// and the caller must close the link.
bool DebuggerConnection::ReceiveBytes(const char* bytes, size_t count) {
  mReceived.Append(bytes, count);
  TakeDebuggerLines(&mReceived, [this](const DebuggerWireMessage& m) { Dispatch(m.tag, m.arguments); });
  if (mReceived.Waiting().size() <= kDebuggerLargestLine) return true;
  mReceived.Clear();
  return false;
}

// Takes over the received string and releases it once its bytes have been handled.
void DebuggerConnection::ReceiveText(TULOstring received) {
  const bool kept = ReceiveBytes(reinterpret_cast<const char*>(StringBytes(&received)), StringLength(received));
  StringRelease(received);
  if (kept) return;
  std::fprintf(stderr, "kqrt: the debugger link was closed: a line from the front end exceeded %zu bytes\n",
               kDebuggerLargestLine);
  NotifyClosed();
  Close();
}

}  // namespace kq
