// Checks of the UnsupportedFormatException that the Bitwise module and the
// Blowfish class raise.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RaisedExceptions.h"

namespace kq::test {

// The messages of the exceptions raised so far, each checked to be an
// UnsupportedFormatException with error number 0; emptied for the next check.
inline std::vector<std::string> TakeUnsupportedFormatMessages() {
  std::vector<std::string> messages;
  for (const RaisedException& raised : RecordRaises::Take()) {
    EXPECT_EQ(raised.className, "UnsupportedFormatException");
    EXPECT_EQ(raised.errorNumber, 0);
    messages.push_back(raised.message);
  }
  return messages;
}

using Messages = std::vector<std::string>;

}  // namespace kq::test
