#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "kernel/objects/RuntimeModule.h"

namespace kq {
namespace {

constexpr size_t kStatmTextLimit = 4095;

// The text of the process's "statm" file; empty when it cannot be read.
std::string ReadStatm() {
  std::string path = "/proc/" + std::to_string(getpid()) + "/statm";
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char text[kStatmTextLimit + 1];
  ssize_t length = read(fd, text, kStatmTextLimit);
  close(fd);
  return length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string();
}

}  // namespace

int32_t RuntimeDebugMemoryUsed() {
  std::string statm = ReadStatm();
  // The first field is the program's total size in pages.
  std::string pages = statm.substr(0, statm.find(' '));
  unsigned long pageCount = std::strtoul(pages.c_str(), nullptr, 10);
  return static_cast<int32_t>(pageCount * static_cast<unsigned long>(sysconf(_SC_PAGESIZE)));
}

}  // namespace kq
