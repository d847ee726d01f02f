#include "net/WakeOnLAN.h"

#include <string>

#include "lang/NumberText.h"
#include "net/DatagramAddress.h"
#include "net/UDPSocketPosix.h"

namespace kq {

namespace {

constexpr int kAddressBytes = 6;
constexpr int kRepeats = 16;

bool IsHexadecimal(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// The twelve digits of the six bytes: six fields of one or two digits each
// (a field of one digit as if it had a leading 0), or twelve digits without
// separators; empty for anything else.
std::string AddressDigits(const std::string& text) {
  std::string dotted = text;
  for (char& c : dotted) {
    if (c == '-' || c == ':') c = '.';
  }
  if (dotted.find('.') == std::string::npos) return dotted.size() == 2 * kAddressBytes && IsHexadecimal(dotted) ? dotted : "";
  std::string joined;
  size_t start = 0;
  for (int field = 0; field < kAddressBytes; ++field) {
    const size_t end = dotted.find('.', start);
    const bool last = field == kAddressBytes - 1;
    // Too few fields, or more than six.
    if ((end == std::string::npos) != last) return "";
    const std::string digits = dotted.substr(start, last ? std::string::npos : end - start);
    if (digits.size() > 2 || !IsHexadecimal(digits)) return "";
    joined += digits.size() == 1 ? "0" + digits : digits;
    start = end + 1;
  }
  return joined;
}

uint8_t HexByte(const std::string& digits) {
  TULOstring text = nullptr;
  const std::string hex = "&h" + digits;
  StringAssignBytes(&text, hex.data(), static_cast<uint32_t>(hex.size()));
  const double value = StringVal(text);
  StringRelease(text);
  return static_cast<uint8_t>(static_cast<int32_t>(value));
}

}  // namespace

bool WakeOnLANPacket(TULOstring hardwareAddress, std::array<uint8_t, kWakeOnLANPacketSize>* packet) {
  // A short address would be filled with zeros, and Val would read other
  // letters as digits: the packet would wake a machine nobody named.
  const std::string digits = AddressDigits(std::string(StringCStringConst(&hardwareAddress), StringLength(hardwareAddress)));
  if (digits.empty()) return false;
  uint8_t address[kAddressBytes];
  for (int i = 0; i < kAddressBytes; ++i) address[i] = HexByte(digits.substr(static_cast<size_t>(2 * i), 2));
  packet->fill(0xFF);
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    for (int i = 0; i < kAddressBytes; ++i) (*packet)[kAddressBytes * (repeat + 1) + i] = address[i];
  }
  return true;
}

void NetworkWakeOnLANImp(TULOstring address, TULOstring hardwareAddress) {
  std::array<uint8_t, kWakeOnLANPacketSize> packet;
  if (!WakeOnLANPacket(hardwareAddress, &packet)) return;
  std::string host(StringCStringConst(&address), StringLength(address));
  UDPDatagram datagram{DatagramHostText(host), kWakeOnLANPort, packet.data(), kWakeOnLANPacketSize};
  UDPSocketPosix* socket = NewUDPSocketPosix(nullptr, 0);
  socket->Bind(0);
  socket->Write(&datagram);
  while (socket->PacketsLeftToSend() != 0 && socket->mErrorCode == 0) socket->Poll();
  delete socket;
}

}  // namespace kq
