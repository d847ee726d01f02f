// One text line of the debugger link: a tag, optionally a blank and the
// arguments, then a carriage return. Only the carriage return ends a line.
#pragma once

#include <string>

namespace kq {

constexpr char kDebuggerLineTerminator = '\r';
constexpr char kDebuggerFieldSeparator = ' ';

struct DebuggerWireMessage {
  std::string tag;
  std::string arguments;
};

// The line without its carriage return. Only the one blank after the tag is
// dropped; further blanks stay in the arguments.
DebuggerWireMessage ParseDebuggerLine(const std::string& line);

// The blank is written even for empty arguments.
std::string FormatDebuggerMessage(const std::string& tag, const std::string& arguments);

// Takes every complete line off the front of the received bytes, in order;
// a partial line stays in received for the next read. Each line is taken off
// before it is handled, so a handler that reads more in turn (a nested event
// pump) carries on where this one stopped. searched is how far the bytes are
// known to hold no line end: the search resumes there, so a long line that
// arrives in many reads is scanned once.
template <typename Handler>
void TakeDebuggerLines(std::string* received, std::string::size_type* searched, Handler&& handler) {
  std::string::size_type end;
  while ((end = received->find(kDebuggerLineTerminator, *searched)) != std::string::npos) {
    std::string line = received->substr(0, end);
    received->erase(0, end + 1);
    *searched = 0;
    handler(ParseDebuggerLine(line));
  }
  *searched = received->size();
}

}  // namespace kq
