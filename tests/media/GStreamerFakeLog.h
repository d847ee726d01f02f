// The GStreamer stand-ins' call log, a line a call, for the back ends' tests.
#pragma once

#include <glib.h>

#include <sstream>
#include <string>
#include <vector>

#include "FakeGStreamerControl.h"

namespace kq {

using GstCalls = std::vector<std::string>;

// The calls since the last take.
inline GstCalls TakeGstCalls() {
  char* log = fake_gst_take_log();
  GstCalls calls;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) calls.push_back(line);
  g_free(log);
  return calls;
}

// The last calls, as many as expected holds.
inline GstCalls LastGstCalls(const GstCalls& calls, size_t count) {
  return GstCalls(calls.end() - static_cast<std::ptrdiff_t>(std::min(count, calls.size())), calls.end());
}

}  // namespace kq
