// Waking a machine on the local network with its "magic packet".
#pragma once

#include <array>
#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

constexpr uint32_t kWakeOnLANPacketSize = 102;
constexpr uint32_t kWakeOnLANPort = 9;

// Six 0xFF bytes, then the hardware address sixteen times. The address is
// six hexadecimal bytes, written with "-", ":" or "." between fields (a field
// of one digit is read as if it had a leading 0) or as twelve digits. False,
// with the packet untouched, for any other text: a missing, extra or longer
// field, or anything but hexadecimal digits.
bool WakeOnLANPacket(TULOstring hardwareAddress, std::array<uint8_t, kWakeOnLANPacketSize>* packet);

// Sends the packet as one datagram to port 9 of address; reports nothing, and
// sends nothing for a hardware address that is not six hexadecimal bytes.
void NetworkWakeOnLANImp(TULOstring address, TULOstring hardwareAddress);

}  // namespace kq
