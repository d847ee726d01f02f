#include <gtest/gtest.h>

#include "kernel/loader/RelocEntry.h"
#include "net/SerialTestSupport.h"

namespace kq::test {
namespace {

// What the DataAvailable handlers under test do to the ports: one port drops
// its own last reference when its event fires; the first handler to run
// closes one port and drops the last reference to another.
SerialObject* gDropsItself = nullptr;
SerialObject* gClosedByFirst = nullptr;
SerialObject* gDroppedByFirst = nullptr;
int gHandled = 0;

void DropAndClose(SerialObject* serial) {
  ++gHandled;
  if (serial == gDropsItself) RuntimeUnlockObject(&serial->header);
  if (gClosedByFirst) serialClose(gClosedByFirst);
  if (gDroppedByFirst) RuntimeUnlockObject(&gDroppedByFirst->header);
  gClosedByFirst = nullptr;
  gDroppedByFirst = nullptr;
}

class SerialListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EventsSeen() = SerialEvents{};
    gHandled = 0;
    gDropsItself = nullptr;
    for (PtyPair& pty : ptys) {
      SerialObject* serial = NewSerial();
      SetOwnEventHandler(&serial->header, kSerialDataAvailable, reinterpret_cast<void*>(&DropAndClose));
      UseDevice(serial, pty.slavePath);
      serials.push_back(serial);
    }
  }
  void TearDown() override {
    for (SerialObject* serial : serials) RuntimeUnlockObject(&serial->header);
  }

  // Opens every port and gives each a byte to announce.
  void OpenAndFeedAll() {
    for (size_t i = 0; i < serials.size(); ++i) {
      ASSERT_TRUE(serialOpen(serials[i]));
      ptys[i].Send("x");
    }
    for (size_t i = 0; i < serials.size(); ++i) {
      pollfd ready = {ptys[i].slave, POLLIN, 0};
      poll(&ready, 1, kPeerDeadlineMs);
    }
  }

  // The object is no longer the test's to release.
  void Forget(SerialObject* serial) { serials.erase(std::find(serials.begin(), serials.end(), serial)); }

  PtyPair ptys[3];
  std::vector<SerialObject*> serials;
};

TEST_F(SerialListTest, HandlerDroppingItsOwnPortsLastReferenceEndsTheTickSafely) {
  OpenAndFeedAll();
  gDropsItself = serials[1];
  Forget(serials[1]);
  const int32_t before = DebuggerSerialCount();
  SerialTickAll();
  EXPECT_EQ(3, gHandled);
  EXPECT_EQ(before - 1, DebuggerSerialCount());
}

TEST_F(SerialListTest, HandlerDestroyingAndClosingOtherPortsLeavesTheRestTicked) {
  OpenAndFeedAll();
  // The list is front first, newest first: the last made is ticked first.
  gDroppedByFirst = serials[1];
  gClosedByFirst = serials[0];
  Forget(serials[1]);
  SerialTickAll();
  EXPECT_EQ(1, gHandled) << "the dropped port went, the closed one is not ticked";
  EXPECT_FALSE(serials[0]->open);
}

TEST_F(SerialListTest, SuspendedTicksServeNoPortUntilResumed) {
  OpenAndFeedAll();
  SerialTicksSuspend();
  SerialTickAll();
  serialTick(serials[0]);
  EXPECT_EQ(0, gHandled);
  SerialTicksResume();
  SerialTickAll();
  EXPECT_EQ(3, gHandled);
}

TEST_F(SerialListTest, DebuggerEntriesCountAndLookUpFromTheFront) {
  SerialClassDefinition();
  auto count = reinterpret_cast<int32_t (*)()>(RelocEntryFindFirst("DebuggerSerialCount")->code);
  auto lookup = reinterpret_cast<RuntimeObjectHeader* (*)(RuntimeObjectHeader*, int32_t)>(
      RelocEntryFindFirst("debuggerseriallookup")->code);
  EXPECT_EQ(DebuggerSerialCount(), count());
  RuntimeObjectHeader* front = lookup(nullptr, 0);
  EXPECT_EQ(&serials.back()->header, front);
  RuntimeUnlockObject(front);
  EXPECT_EQ(nullptr, lookup(nullptr, count()));
  EXPECT_EQ(nullptr, lookup(nullptr, -1));
}

}  // namespace
}  // namespace kq::test
