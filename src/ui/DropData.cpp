/*
 * Turns dropped bytes into file paths or text. The list is cut into lines, and each goes through
 * AppendLocalPath, which adds a path or skips the line, so one bad line does not lose the others.
 */
#include "ui/DropData.h"

#include <glib.h>

#include <cstring>

#include "kernel/strings/TextEncodingCodes.h"

namespace kq {
namespace {

bool IsLocalHost(const gchar* host) {
  return !host || !*host || std::strcmp(host, "localhost") == 0 || std::strcmp(host, g_get_host_name()) == 0;
}

// GLib decodes the escapes and refuses those that give a NUL or a slash.
bool AppendLocalPath(const std::string& line, std::vector<std::string>* paths) {
  // A NUL inside the line would end c_str() early and name another file.
  if (line.empty() || line[0] == '#' || line.find('\0') != std::string::npos) return false;
  gchar* host = nullptr;
  gchar* path = g_filename_from_uri(line.c_str(), &host, nullptr);
  const bool local = path && IsLocalHost(host);
  if (local) paths->emplace_back(path);
  g_free(path);
  g_free(host);
  return local;
}

}  // namespace

std::vector<std::string> DropLocalPaths(const char* data, size_t length) {
  std::vector<std::string> paths;
  size_t start = 0;
  while (start < length) {
    const void* found = std::memchr(data + start, '\n', length - start);
    const size_t end = found ? static_cast<size_t>(static_cast<const char*>(found) - data) : length;
    size_t lineEnd = end;
    // For "a\r\nb" the first line ends at 1 and the next starts at 3; with no further LF the end
    // is 4, and start becomes 5, which ends the loop.
    if (lineEnd > start && data[lineEnd - 1] == '\r') --lineEnd;
    AppendLocalPath(std::string(data + start, lineEnd - start), &paths);
    start = end + 1;
  }
  return paths;
}

TULOstring DropTextFromBytes(const char* data, size_t length) {
  // With a length given, GLib also rejects NUL bytes, so such text is read as Latin-1.
  if (!g_utf8_validate(data, static_cast<gssize>(length), nullptr)) return DropLatin1Text(data, length);
  return StringFromBytes(data, static_cast<uint32_t>(length), kEncodingUTF8);
}

TULOstring DropLatin1Text(const char* data, size_t length) {
  return StringFromBytes(data, static_cast<uint32_t>(length), kEncodingLatin1);
}

}  // namespace kq
