#include "net/WakeOnLAN.h"

#include <string>

#include "lang/NumberText.h"
#include "net/DatagramAddress.h"
#include "net/UDPSocketPosix.h"

namespace kq {

namespace {

constexpr int kAddressBytes = 6;
constexpr int kRepeats = 16;

// Fields joined again, each two characters wide.
std::string NormalisedHardwareAddress(const std::string& text) {
  std::string dotted = text;
  for (char& c : dotted) {
    if (c == '-' || c == ':') c = '.';
  }
  if (dotted.find('.') == std::string::npos) return dotted;
  std::string joined;
  size_t start = 0;
  for (;;) {
    const size_t end = dotted.find('.', start);
    const std::string padded = "00" + dotted.substr(start, end == std::string::npos ? std::string::npos : end - start);
    joined += padded.substr(padded.size() - 2);
    if (end == std::string::npos) return joined;
    start = end + 1;
  }
}

bool IsHexadecimalWithSeparators(const std::string& text) {
  return text.find_first_not_of("0123456789abcdefABCDEF-:.") == std::string::npos;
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
  const std::string text(StringCStringConst(&hardwareAddress), StringLength(hardwareAddress));
  // Val would read other letters as digits, and the packet would wake a
  // machine nobody named.
  if (!IsHexadecimalWithSeparators(text)) return false;
  const std::string normalised = NormalisedHardwareAddress(text);
  uint8_t address[kAddressBytes];
  for (int i = 0; i < kAddressBytes; ++i) {
    const size_t at = static_cast<size_t>(2 * i);
    address[i] = HexByte(at < normalised.size() ? normalised.substr(at, 2) : std::string());
  }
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
