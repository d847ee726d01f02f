// A fresh folder under /tmp for one test, removed with everything in it.
#pragma once

#include <ftw.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace kq::test {

class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/kqrt-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    path = made ? made : "";
  }
  // Removed in this process: a shell forked from a test that has started
  // threads (xine's, GLib's) copies them, and under the emulator such a child
  // can hang before it runs the shell.
  ~TempFolder() {
    if (path.empty()) return;
    // What cannot be removed is left, and the walk goes on.
    nftw(
        path.c_str(),
        [](const char* item, const struct stat*, int, FTW*) {
          std::remove(item);
          return 0;
        },
        16, FTW_DEPTH | FTW_PHYS);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Writes a file in the folder and returns its path.
  std::string Write(const std::string& name, const std::string& text) const {
    std::string file = path + "/" + name;
    std::ofstream(file) << text;
    return file;
  }

  std::string path;
};

// The whole file, or "" when it cannot be read. Copied a buffer at a time: a
// character at a time took minutes for an executable in the unoptimised,
// instrumented test build under the emulator.
inline std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace kq::test
