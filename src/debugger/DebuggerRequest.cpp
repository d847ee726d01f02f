/*
 * Splits a request's arguments once, on construction, and serves later reads by position, so a
 * handler can ask for a field the front end left out without checking the count first.
 */
#include "debugger/DebuggerRequest.h"

#include "debugger/DebuggerState.h"
#include "debugger/DebuggerWireFields.h"

namespace kq {

DebuggerRequest::DebuggerRequest(const std::string& tag, const std::string& arguments)
    : tag(tag), arguments(arguments), fields(SplitDebuggerFields(arguments)) {}

uint64_t DebuggerRequest::Number(size_t index, int byteCount) const {
  uint64_t value = 0;
  ReadDebuggerHexField(Field(index), byteCount, &value);
  return value;
}

const std::string& DebuggerRequest::Field(size_t index) const {
  // Static because a reference is returned, which must outlive the call.
  static const std::string kMissing;
  return index >= 1 && index <= fields.size() ? fields[index - 1] : kMissing;
}

void DebuggerRequest::AnswerValue(const std::string& tag, const std::string& value) const {
  DebuggerSendReply(tag, arguments + ' ' + value);
}

}  // namespace kq
