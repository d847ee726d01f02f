// Waking a machine on the local network with its "magic packet".
#pragma once

#include <array>
#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

constexpr uint32_t kWakeOnLANPacketSize = 102;
constexpr uint32_t kWakeOnLANPort = 9;

// Six 0xFF bytes, then the hardware address sixteen times. The address may be
// written with "-", ":" or "." between fields (a field of one digit is read
// as if it had a leading 0) or as twelve digits; what is not hexadecimal
// reads as 0, as Val reads "&h" texts.
std::array<uint8_t, kWakeOnLANPacketSize> WakeOnLANPacket(TULOstring hardwareAddress);

// Sends the packet as one datagram to port 9 of address; reports nothing.
void NetworkWakeOnLANImp(TULOstring address, TULOstring hardwareAddress);

}  // namespace kq
