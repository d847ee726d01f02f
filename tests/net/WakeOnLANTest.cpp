/*
 * Checks how hardware address texts become Wake-on-LAN packets, and which texts are refused. The
 * first tests compare WakeOnLANPacket's bytes, through PacketOf, with the packet PacketFor builds
 * independently. The last two send through NetworkWakeOnLANImp to a receiver on port 9 of a
 * loopback address of this process's own.
 */
#include "net/WakeOnLAN.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/OwnedString.h"
#include "tests/net/SocketTestSupport.h"
#include "tests/net/peers/WakeAddress.h"

namespace kq {
namespace {

using namespace test;

// Six bytes of 0xFF, then the address 16 times: 6 + 16 * 6 = 102 bytes. The explicit length in
// append matters, as an address may hold zero bytes.
std::string PacketFor(const uint8_t (&address)[6]) {
  std::string packet(6, '\xFF');
  for (int i = 0; i < 16; ++i) packet.append(reinterpret_cast<const char*>(address), 6);
  return packet;
}

std::string PacketOf(const std::string& hardwareAddress) {
  OwnedString text(MakeString(hardwareAddress));
  std::array<uint8_t, kWakeOnLANPacketSize> packet;
  // The array starts uninitialized, so it is read only after success. "refused" has seven
  // characters and cannot be mistaken for a packet.
  if (!WakeOnLANPacket(text.s, &packet)) return "refused";
  return std::string(packet.begin(), packet.end());
}

TEST(WakeOnLAN, HardwareAddressTexts) {
  struct Case {
    const char* text;
    uint8_t address[6];
  };
  // Separators may be mixed, and a separated group may have one digit, so "0" gives 0x00. Without
  // separators all twelve digits are needed.
  const Case cases[] = {
      {"00-1A-2B-3C-4D-5E", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}},
      {"00:1a:2b:3c:4d:5e", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}},
      {"001A2B3C4D5E", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}},
      {"0.1A-2B:3C.4D.5E", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}},
      {"1:2:3:4:5:6", {0x01, 0x02, 0x03, 0x04, 0x05, 0x06}},
  };
  for (const Case& c : cases) EXPECT_TRUE(PacketOf(c.text) == PacketFor(c.address)) << c.text;
}

// Val would read any letter as a digit ("&hzz" is 35 * 16 + 35) and wake a
// machine nobody named.
TEST(WakeOnLAN, TextsThatAreNotHexadecimalAreRefused) {
  for (const char* text : {"zz:zz:zz:zz:zz:zz", "zz:1A:2B:3C:4D:5E", "001A2B3C4D5G", "00 1A 2B 3C 4D 5E",
                           "0x:1A:2B:3C:4D:5E", "1z3:4:5:6:7:8"}) {
    EXPECT_EQ("refused", PacketOf(text)) << text;
  }
}

// A short address would be filled with zeros, a long one cut: either wakes a
// machine nobody named.
TEST(WakeOnLAN, AnythingButSixBytesIsRefused) {
  // Empty groups count as errors, not zeros: "01::03:04:05:06" has six places but five values.
  // "123:4:5:6:7:8" has six values, one of them too long.
  for (const char* text : {"", "01:02", "1:2:3", "01:02:03:04:05", "01:02:03:04:05:06:07", "01:02:03:04:05:",
                           ":01:02:03:04:05", "01::03:04:05:06", "123:4:5:6:7:8", "001A2B3C4D5", "001A2B3C4D5E0",
                           "::::::", "-"}) {
    EXPECT_EQ("refused", PacketOf(text)) << text;
  }
}

TEST(WakeOnLAN, EverySpellingSendsTheSamePacketToPort9) {
  char host[32];
  const int receiver = BindOwnWakeAddress(SOCK_CLOEXEC, 10, host, sizeof host);
  ASSERT_LE(0, receiver) << "port 9 of " << host;
  const uint8_t expected[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
  for (const char* spelling : {"00-1A-2B-3C-4D-5E", "00:1a:2b:3c:4d:5e", "001A2B3C4D5E", "0:1A:2B:3C:4D:5E"}) {
    OwnedString to(MakeString(host)), hardware(MakeString(spelling));
    NetworkWakeOnLANImp(to.s, hardware.s);
    // Larger than a packet, so surplus bytes would be received and fail the comparison instead of
    // being cut off.
    char bytes[200];
    const ssize_t got = recv(receiver, bytes, sizeof bytes, 0);
    EXPECT_TRUE(std::string(bytes, got > 0 ? static_cast<size_t>(got) : 0) == PacketFor(expected)) << spelling;
  }
  close(receiver);
}

// What arrives after a refused text is the packet sent next, alone.
TEST(WakeOnLAN, ARefusedTextSendsNothing) {
  char host[32];
  const int receiver = BindOwnWakeAddress(SOCK_CLOEXEC, 10, host, sizeof host);
  ASSERT_LE(0, receiver) << "port 9 of " << host;
  OwnedString to(MakeString(host)), named(MakeString("00:1A:2B:3C:4D:5E"));
  for (const char* text : {"zz:zz:zz:zz:zz:zz", "01:02", ""}) {
    OwnedString refused(MakeString(text));
    // A packet sent by mistake here would wait ahead of the valid one and be what recv returns
    // first.
    NetworkWakeOnLANImp(to.s, refused.s);
  }
  NetworkWakeOnLANImp(to.s, named.s);
  char bytes[200];
  const ssize_t got = recv(receiver, bytes, sizeof bytes, 0);
  const uint8_t expected[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
  EXPECT_TRUE(std::string(bytes, got > 0 ? static_cast<size_t>(got) : 0) == PacketFor(expected));
  close(receiver);
}

}  // namespace
}  // namespace kq
