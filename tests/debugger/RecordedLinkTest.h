// A fixture whose debugger link is a RecordingConnection, with the debugger's
// process-wide state put back after each case.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "debugger/DebuggerState.h"
#include "tests/debugger/RecordingConnection.h"

namespace kq::test {

class RecordedLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mConnection = new RecordingConnection;
    gDebugger.link = new DebuggerConnectionHolder{mConnection, 1, nullptr};
  }
  void TearDown() override {
    DebuggerConnectionHolderRelease(gDebugger.link);
    gDebugger.link = nullptr;
    gDebugger.stepMode = kStepNone;
    gDebugger.stepThreadSerial = 0;
    gDebugger.stepFrame = 0;
    gDebugger.stopRequest = gDebugger.breakOnExceptions = gDebugger.frontEndTrap = 0;
    gDebugger.stopFrame = nullptr;
    gDebugger.codeBase = nullptr;
    gDebugger.codeLength = 0;
    gDebugger.dataBase = nullptr;
    std::free(gDebugger.breakpoints);
    gDebugger.breakpoints = nullptr;
    gDebugger.watched.Clear();
  }

  RecordingConnection* mConnection = nullptr;
};

}  // namespace kq::test
