// An ALSA configuration whose default device writes what it plays to a file,
// as raw samples, over the null device: there is no sound card here.
#pragma once

#include <string>

namespace kq::test {

// The text of a .asoundrc for a HOME of its own. `file` is a path, or "|" and
// a command that reads the samples on its standard input.
inline std::string AlsaFileSinkConfiguration(const std::string& file) {
  return "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + file + "\"\n  format \"raw\"\n}\n";
}

}  // namespace kq::test
