#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "net/PollingTask.h"
#include "net/SerialBuffers.h"
#include "net/SerialDevicePosix.h"
#include "net/SerialTestSupport.h"

namespace kq::test {
namespace {

// The polling task is stopped, so that only the port's own descriptor watch
// can serve it while the test runs the main context as an idle application's
// main loop does.
class SerialWatchTest : public SerialOnPty {
 protected:
  void SetUp() override {
    SerialOnPty::SetUp();
    PollingTaskCurrent()->Stop();
  }
  void TearDown() override {
    PollingTaskCurrent()->Start();
    SerialOnPty::TearDown();
  }

  // Runs the main context until the condition holds or the deadline passes.
  template <typename Condition>
  void RunMainContextUntil(Condition done) {
    bool expired = false;
    const guint deadline = g_timeout_add(
        kPeerDeadlineMs,
        [](gpointer flag) {
          *static_cast<bool*>(flag) = true;
          return G_SOURCE_REMOVE;
        },
        &expired);
    while (!done() && !expired) g_main_context_iteration(nullptr, TRUE);
    if (!expired) g_source_remove(deadline);
  }
};

TEST_F(SerialWatchTest, IdleMainContextAnnouncesArrivingBytes) {
  ASSERT_TRUE(serialOpen(serial));
  pty.Send("ping");
  RunMainContextUntil([] { return EventsSeen().dataAvailable > 0; });
  EXPECT_EQ(1, EventsSeen().dataAvailable);
  EXPECT_EQ(4, SerialBytesAvailable(serial));
}

// Each byte is announced on its own while nothing but the watch serves the
// port; the median delay is shown beside the result, the polling task's period
// (1,666 ms) being what the watch spares an idle application.
TEST_F(SerialWatchTest, IdleMainContextAnnouncesEachOfAHundredSingleBytes) {
  ASSERT_TRUE(serialOpen(serial));
  std::vector<double> delays;
  for (int round = 1; round <= 100; ++round) {
    const auto sent = std::chrono::steady_clock::now();
    pty.Send("x");
    RunMainContextUntil([round] { return EventsSeen().dataAvailable >= round; });
    ASSERT_EQ(round, EventsSeen().dataAvailable);
    delays.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
    OwnedString got(serialReadAll(serial, nullptr));
  }
  std::sort(delays.begin(), delays.end());
  RecordProperty("median_delay_ms", std::to_string(delays[delays.size() / 2]));
  std::printf("median delay from the peer's write to DataAvailable: %.2f ms\n", delays[delays.size() / 2]);
}

TEST_F(SerialWatchTest, IdleMainContextSendsWhatTheLineCouldNotTakeAtOnce) {
  ASSERT_TRUE(serialOpen(serial));
  const std::string bytes(1 << 17, 'q');
  OwnedString text(MakeString(bytes));
  serialWrite(serial, text.s);
  ASSERT_GT(SerialBytesLeftToSend(serial), 0);
  std::string got;
  RunMainContextUntil([&] {
    got += pty.Drain();
    return got.size() >= bytes.size();
  });
  EXPECT_TRUE(got == bytes);
  EXPECT_EQ(0, SerialBytesLeftToSend(serial));
}

// Received bytes wait up to a bound; beyond it the port reads nothing more and
// stops watching the device, whose own queue then holds the peer back, until
// the application reads.
TEST_F(SerialWatchTest, AFullReceiveBufferStopsReadingAndWatchingUntilTheApplicationReads) {
  ASSERT_TRUE(serialOpen(serial));
  const std::string block(1 << 20, 'f');
  for (uint32_t sent = 0; sent < kSerialReceiveCap; sent += static_cast<uint32_t>(block.size())) {
    pty.Send(block, serial);
  }
  TickUntilBuffered(kSerialReceiveCap);
  ASSERT_EQ(static_cast<int32_t>(kSerialReceiveCap), SerialBytesAvailable(serial));
  pty.Send("beyond");
  for (int i = 0; i < 10; ++i) serialTick(serial);
  EXPECT_EQ(static_cast<int32_t>(kSerialReceiveCap), SerialBytesAvailable(serial));
  EXPECT_EQ(0u, serial->device->watch.sourceId);
  OwnedString front(serialRead(serial, 6, nullptr));
  EXPECT_EQ("ffffff", BytesOf(front.s));
  EXPECT_NE(0u, serial->device->watch.sourceId);
  RunMainContextUntil([&] { return SerialBytesAvailable(serial) == static_cast<int32_t>(kSerialReceiveCap); });
  OwnedString all(serialReadAll(serial, nullptr));
  const std::string bytes = BytesOf(all.s);
  ASSERT_EQ(kSerialReceiveCap, bytes.size());
  EXPECT_EQ("beyond", bytes.substr(bytes.size() - 6));
}

TEST_F(SerialWatchTest, HangUpReportsOnceAndEndsTheWatch) {
  ASSERT_TRUE(serialOpen(serial));
  pty.CloseMaster();
  RunMainContextUntil([] { return EventsSeen().errors > 0; });
  EXPECT_EQ(std::vector<int32_t>{101}, EventsSeen().errorCodes);
  EXPECT_EQ(0u, serial->device->watch.sourceId);
  serialReset(serial);
  serialClose(serial);
}

}  // namespace
}  // namespace kq::test
