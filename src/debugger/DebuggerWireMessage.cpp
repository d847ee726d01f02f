/*
 * Splits a received line at its first blank into tag and arguments, and builds outgoing lines in
 * the same layout with the terminator added.
 */
#include "debugger/DebuggerWireMessage.h"

namespace kq {

DebuggerWireMessage ParseDebuggerLine(const std::string& line) {
  std::string::size_type blank = line.find(kDebuggerFieldSeparator);
  if (blank == std::string::npos) return {line, std::string()};
  // "a  b" with two blanks gives the tag "a" and the arguments " b".
  return {line.substr(0, blank), line.substr(blank + 1)};
}

std::string FormatDebuggerMessage(const std::string& tag, const std::string& arguments) {
  std::string line;
  // The 2 counts the separator and the terminator.
  line.reserve(tag.size() + arguments.size() + 2);
  line += tag;
  line += kDebuggerFieldSeparator;
  line += arguments;
  line += kDebuggerLineTerminator;
  return line;
}

}  // namespace kq
