/*
 * Finds library files by searching the text that "ldconfig -p" prints. LdconfigListing runs the
 * program once and keeps its output. LdconfigLibraryPaths cuts a listing into lines and passes
 * each to PathForName, which checks the name, suffix and architecture tags before it returns the
 * path after the arrow. Paths come back in listing order, with repeats kept.
 */
#include "kernel/platform/LdconfigListing.h"

#include "kernel/platform/ShellCommandPosix.h"

namespace kq {

namespace {

constexpr const char* kBlanks = " \t\r";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Nothing, ".so", version numbers (".6", ".1.2.13"), or ".so" and version numbers.
bool IsLibrarySuffix(const std::string& text) {
  size_t position = text.compare(0, 3, ".so") == 0 ? 3 : 0;
  while (position < text.size()) {
    // Each dot needs a digit after it, so ".so.1" passes while ".so." and ".6a" fail.
    if (text[position] != '.' || position + 1 >= text.size() || !IsDigit(text[position + 1])) return false;
    for (++position; position < text.size() && IsDigit(text[position]);) ++position;
  }
  return true;
}

bool IsForeignArchitecture(const std::string& tags) {
  return tags.find("x86-64") != std::string::npos || tags.find("x32") != std::string::npos ||
         tags.find("64bit") != std::string::npos;
}

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The path a listing line gives for the name, or "" when the line is about another library.
std::string PathForName(const std::string& line, const std::string& name) {
  size_t start = line.find_first_not_of(kBlanks);
  if (start == std::string::npos || line.compare(start, name.size(), name) != 0) return std::string();
  size_t fileNameEnd = line.find(' ', start);
  if (fileNameEnd == std::string::npos) return std::string();
  // For the name "libz", the file "libz.so.1" leaves ".so.1" and is accepted, while "libzstd.so.1"
  // leaves "std.so.1" and is refused.
  if (!IsLibrarySuffix(line.substr(start + name.size(), fileNameEnd - start - name.size()))) return std::string();
  size_t arrow = line.find("=>", fileNameEnd);
  if (arrow == std::string::npos) return std::string();
  // Only the text between file name and arrow is searched, so a folder name such as "x86-64" in
  // the path cannot rule the line out.
  if (IsForeignArchitecture(line.substr(fileNameEnd, arrow - fileNameEnd))) return std::string();
  return Trimmed(line.substr(arrow + 2));
}

}  // namespace

std::vector<std::string> LdconfigLibraryPaths(const std::string& listing, const std::string& name) {
  std::vector<std::string> paths;
  if (name.empty()) return paths;
  for (size_t lineStart = 0; lineStart < listing.size();) {
    size_t lineEnd = listing.find('\n', lineStart);
    // A last line without a newline is still read; lineStart then moves past the end and the loop
    // stops.
    if (lineEnd == std::string::npos) lineEnd = listing.size();
    std::string path = PathForName(listing.substr(lineStart, lineEnd - lineStart), name);
    if (!path.empty()) paths.push_back(path);
    lineStart = lineEnd + 1;
  }
  return paths;
}

const std::string& LdconfigListing() {
  // Kept until exit, also when ldconfig could not be run.
  static const std::string* listing = [] {
    const char* argv[] = {"ldconfig", "-p", nullptr};
    return new std::string(RunProgram("/sbin/ldconfig", argv));
  }();
  return *listing;
}

}  // namespace kq
