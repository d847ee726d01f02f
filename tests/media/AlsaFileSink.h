// An ALSA configuration whose default device writes what it plays to a file,
// as raw samples, over the null device: there is no sound card here.
#pragma once

#include <string>

namespace kq::test {

// The text of a .asoundrc for a HOME of its own.
inline std::string AlsaFileSinkConfiguration(const std::string& sinkPath) {
  return "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + sinkPath + "\"\n  format \"raw\"\n}\n";
}

}  // namespace kq::test
