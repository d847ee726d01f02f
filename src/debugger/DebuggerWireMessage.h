// One text line of the debugger link: a tag, optionally a blank and the
// arguments, then a carriage return. Only the carriage return ends a line.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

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

// Received bytes not yet taken as lines: those from start on. searched is
// how far the bytes are known to hold no line end, so a long line that
// arrives in many reads is scanned once.
struct DebuggerLineBuffer {
  std::string bytes;
  std::string::size_type start = 0;
  std::string::size_type searched = 0;

  std::string_view Waiting() const { return std::string_view(bytes).substr(start); }
  void Append(const char* more, std::string::size_type count) { bytes.append(more, count); }
  void Clear() { *this = DebuggerLineBuffer(); }
};

// Takes every complete line off the front of the buffer, in order; a partial
// line waits for the next read. Each line is taken off (start moves past it)
// before it is handled, so a handler that reads more in turn (a nested event
// pump) carries on where this one stopped. The bytes taken are dropped once,
// when no line is left, so that many lines in one read cost time in
// proportion to their bytes.
template <typename Handler>
void TakeDebuggerLines(DebuggerLineBuffer* buffer, Handler&& handler) {
  std::string::size_type end;
  while ((end = buffer->bytes.find(kDebuggerLineTerminator, std::max(buffer->searched, buffer->start))) !=
         std::string::npos) {
    std::string line = buffer->bytes.substr(buffer->start, end - buffer->start);
    buffer->start = end + 1;
    buffer->searched = end + 1;
    handler(ParseDebuggerLine(line));
  }
  buffer->bytes.erase(0, buffer->start);
  buffer->start = 0;
  buffer->searched = buffer->bytes.size();
}

}  // namespace kq
