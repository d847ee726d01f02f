#include "debugger/DebuggerConnection.h"

#include "debugger/DebuggerWireFields.h"
#include "debugger/DebuggerWireMessage.h"

namespace kq {
namespace {

std::string EncodedText(const char* text) {
  TULOstring s = StringFromLiteral(text ? text : "");
  std::string encoded = DebuggerEncodedString(s);
  StringRelease(s);
  return encoded;
}

}  // namespace

DebuggerConnection::~DebuggerConnection() { ResignAssertDelegate(); }

int DebuggerConnection::Report(const char* sourcePath, int line, const char* condition, const char* message) {
  std::string arguments = EncodedText(sourcePath);
  arguments += ' ';
  arguments += DebuggerHexField(static_cast<uint32_t>(line), 4);
  arguments += ' ';
  arguments += EncodedText(condition);
  arguments += ' ';
  arguments += EncodedText(message);
  SendMessage("AF", arguments);
  return 1;
}

void DebuggerConnection::AddDelegate(DebuggerConnectionDelegate* delegate) {
  if (delegate) mDelegates.Append(delegate);
}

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
    if (i < mDelegates.Count()) call(mDelegates[i]);
  }
}

void DebuggerConnection::NotifyOpened() {
  mSavedAssertDelegate = AssertDelegateGet();
  AssertDelegateSet(this);
  ForEachDelegateLastFirst([](DebuggerConnectionDelegate* d) { d->Connected(); });
}

void DebuggerConnection::NotifyClosed() {
  ResignAssertDelegate();
  ForEachDelegateLastFirst([](DebuggerConnectionDelegate* d) { d->ConnectionLost(); });
}

void DebuggerConnection::ResignAssertDelegate() {
  if (AssertDelegateGet() == this) AssertDelegateSet(mSavedAssertDelegate);
}

void DebuggerConnection::Dispatch(const std::string& tag, const std::string& arguments) {
  ForEachDelegateLastFirst([&](DebuggerConnectionDelegate* d) { d->CommandReceived(tag, arguments); });
}

bool DebuggerConnection::ReceiveBytes(const char* bytes, size_t count) {
  mReceived.append(bytes, count);
  TakeDebuggerLines(&mReceived, &mSearched, [this](const DebuggerWireMessage& m) { Dispatch(m.tag, m.arguments); });
  if (mReceived.size() <= kDebuggerLargestLine) return true;
  std::string().swap(mReceived);
  mSearched = 0;
  return false;
}

}  // namespace kq
