/*
 * Finds the names by plain text search, without parsing the script's syntax.
 */
#include "kernel/platform/LinkerScript.h"

namespace kq {

std::vector<std::string> LinkerScriptGroup(const std::string& script) {
  std::vector<std::string> libraries;
  const size_t group = script.find("GROUP");
  if (group == std::string::npos) return libraries;
  const size_t open = script.find('(', group);
  if (open == std::string::npos) return libraries;
  size_t close = script.find(')', open);
  if (close == std::string::npos) close = script.size();
  for (size_t start = open + 1; start < close;) {
    size_t end = script.find(' ', start);
    // The last name ends at the parenthesis: "( a b)" gives "a" and "b", the leading blank
    // yielding an empty stretch that is skipped.
    if (end == std::string::npos || end > close) end = close;
    if (end > start) libraries.push_back(script.substr(start, end - start));
    start = end + 1;
  }
  return libraries;
}

}  // namespace kq
