#include "debugger/TCPSocketTablePosix.h"

#include <cstdio>
#include <cstring>

namespace kq {
namespace {

// The kernel writes lines of about 150 bytes; far more sockets than any
// machine holds still stay under the line limit.
constexpr size_t kLongestTableLine = 512;
// Each read takes at most one line.
constexpr uint32_t kMostTablePieces = 4 * 1024 * 1024;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Exactly digits hexadecimal digits, at most 8.
bool ReadHex(std::string_view text, size_t digits, uint32_t* value) {
  if (text.size() != digits) return false;
  uint32_t result = 0;
  for (char c : text) {
    const int digit = HexDigit(c);
    if (digit < 0) return false;
    result = result << 4 | static_cast<uint32_t>(digit);
  }
  *value = result;
  return true;
}

bool ReadDecimal(std::string_view text, uint32_t* value) {
  if (text.empty() || text.size() > 10) return false;
  uint64_t result = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    result = result * 10 + static_cast<uint64_t>(c - '0');
  }
  if (result > UINT32_MAX) return false;
  *value = static_cast<uint32_t>(result);
  return true;
}

// The kernel prints each 32-bit word of the address as the number it holds
// in its own byte order, so the words are stored back the same way.
bool ReadAddress(std::string_view text, bool ipv6, TCPTableAddress* address) {
  const size_t words = ipv6 ? 4 : 1;
  const size_t colon = words * 8;
  if (text.size() != colon + 5 || text[colon] != ':') return false;
  uint8_t bytes[16] = {};
  for (size_t i = 0; i < words; ++i) {
    uint32_t word;
    if (!ReadHex(text.substr(i * 8, 8), 8, &word)) return false;
    std::memcpy(bytes + i * 4, &word, 4);
  }
  uint32_t port;
  if (!ReadHex(text.substr(colon + 1), 4, &port)) return false;
  if (ipv6) {
    std::memcpy(address->bytes, bytes, 16);
  } else {
    static constexpr uint8_t kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    std::memcpy(address->bytes, kMappedPrefix, 12);
    std::memcpy(address->bytes + 12, bytes, 4);
  }
  address->port = static_cast<uint16_t>(port);
  return true;
}

// The next blank-separated field, or an empty one at the end.
std::string_view NextField(std::string_view* rest) {
  const size_t start = rest->find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    *rest = {};
    return {};
  }
  size_t end = rest->find_first_of(" \t", start);
  if (end == std::string_view::npos) end = rest->size();
  std::string_view field = rest->substr(start, end - start);
  rest->remove_prefix(end);
  return field;
}

void VisitTable(const char* path, bool ipv6, const std::function<void(const TCPTableEntry&)>& visit) {
  FILE* table = std::fopen(path, "re");
  if (!table) return;
  char line[kLongestTableLine];
  bool continuing = false;
  for (uint32_t pieces = 0; pieces < kMostTablePieces && std::fgets(line, sizeof line, table); ++pieces) {
    const size_t length = std::strlen(line);
    const bool whole = length > 0 && line[length - 1] == '\n';
    // The rest of an overlong line is no line of its own.
    const bool skip = continuing || !whole;
    continuing = !whole;
    TCPTableEntry entry;
    if (!skip && ParseTCPTableLine(std::string_view(line, length - 1), ipv6, &entry)) visit(entry);
  }
  std::fclose(table);
}

}  // namespace

bool ParseTCPTableLine(std::string_view line, bool ipv6, TCPTableEntry* entry) {
  std::string_view rest = line;
  const std::string_view slot = NextField(&rest);
  if (slot.size() < 2 || slot.back() != ':') return false;
  uint32_t unused;
  if (!ReadDecimal(slot.substr(0, slot.size() - 1), &unused)) return false;
  TCPTableEntry parsed{};
  uint32_t state;
  if (!ReadAddress(NextField(&rest), ipv6, &parsed.local) || !ReadAddress(NextField(&rest), ipv6, &parsed.remote) ||
      !ReadHex(NextField(&rest), 2, &state)) {
    return false;
  }
  parsed.state = static_cast<uint8_t>(state);
  // The queues, the timer and the retransmissions come before the owner.
  for (int skipped = 0; skipped < 3; ++skipped) {
    if (NextField(&rest).empty()) return false;
  }
  if (!ReadDecimal(NextField(&rest), &parsed.uid)) return false;
  *entry = parsed;
  return true;
}

void ForEachTCPTableEntry(const std::function<void(const TCPTableEntry&)>& visit) {
  VisitTable("/proc/net/tcp", false, visit);
  VisitTable("/proc/net/tcp6", true, visit);
}

}  // namespace kq
