/*
 * Reads or writes a whole file in binary mode and turns failures into PackErrors carrying the path
 * and the system's reason.
 */
#include "FileBytes.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "PackError.h"

namespace kq {

namespace {

// Both callers clear errno first so that no older error is reported; streams needn't set it, hence
// the fallback text.
std::string SystemReason() { return errno != 0 ? std::strerror(errno) : "input/output error"; }

}  // namespace

Bytes ReadFileBytes(const std::string& path) {
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PackError("cannot open " + path + ": " + SystemReason());
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw PackError("cannot read " + path + ": " + SystemReason());
  return bytes;
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw PackError("cannot create " + path + ": " + SystemReason());
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Closing flushes the buffer, so a late failure such as a full disk shows in the test below.
  out.close();
  if (!out) throw PackError("cannot write " + path + ": " + SystemReason());
}

}  // namespace kq
