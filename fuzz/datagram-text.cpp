// The texts a UDP socket and Wake-on-LAN read from the application: a
// Datagram's Address with its optional port, and hardware addresses in any
// spelling.
#include <algorithm>
#include <cctype>

#include "FuzzInput.h"
#include "net/DatagramAddress.h"
#include "net/WakeOnLAN.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

void CheckDestination(FuzzInput& input) {
  const int32_t datagramPort = input.Flag() ? 0 : int32_t(input.U32());
  const int32_t socketPort = int32_t(input.U32());
  const std::string address = input.Text();
  DatagramDestination to = DatagramDestinationOf(address, datagramPort, socketPort);
  // The host text a record carries is the whole host or none: never one cut short at a NUL.
  const char* hostText = DatagramHostText(to.host);
  FUZZ_CHECK(hostText ? std::string(hostText) == to.host : to.host.find('\0') != std::string::npos);
  if (datagramPort != 0) {
    FUZZ_CHECK(to.host == address && to.port == datagramPort);
    return;
  }
  // The host is the address or the part before its one colon.
  FUZZ_CHECK(address.compare(0, to.host.size(), to.host) == 0);
  FUZZ_CHECK(to.host == address || address[to.host.size()] == ':');
  FUZZ_CHECK(to.host.find(':') == std::string::npos || to.host == address);
  if (to.host == address) FUZZ_CHECK(to.port == socketPort);
}

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Six bytes: twelve digits, or six fields of one or two digits between separators.
bool IsSixBytes(const std::string& text) {
  if (text.find_first_of("-:.") == std::string::npos) {
    return text.size() == 12 && std::all_of(text.begin(), text.end(), IsHexDigit);
  }
  int fields = 1, digits = 0;
  for (char c : text) {
    if (c == '-' || c == ':' || c == '.') {
      if (digits == 0) return false;
      ++fields;
      digits = 0;
    } else if (!IsHexDigit(c) || ++digits > 2) {
      return false;
    }
  }
  return fields == 6 && digits > 0;
}

void CheckPacket(FuzzInput& input) {
  OwnedString hardware(input.String());
  std::array<uint8_t, kWakeOnLANPacketSize> packet;
  const std::string text(StringCStringConst(&hardware.s), StringLength(hardware.s));
  const bool made = WakeOnLANPacket(hardware.s, &packet);
  FUZZ_CHECK(made == IsSixBytes(text));
  if (!made) return;
  for (int i = 0; i < 6; ++i) FUZZ_CHECK(packet[i] == 0xFF);
  for (size_t i = 12; i < packet.size(); ++i) FUZZ_CHECK(packet[i] == packet[i - 6]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  while (!input.Empty()) {
    if (input.Flag()) {
      CheckDestination(input);
    } else {
      CheckPacket(input);
    }
  }
  return 0;
}
