// Sound files of any content through the OSS back end's playing task, into a
// counting sink that stands in for the device (open and ioctl are wrapped at
// link time). The first byte chooses where in the file the sound starts.
// Every task must come to its end, hand the sink whole 16-bit samples and let
// the device go. The task first puts the file through the check that guards
// the decoders (a regular file, a usable WAV or AIFF header), which must
// judge any bytes.
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "media/SndfileLibrary.h"
#include "media/SoundBackgroundTask.h"

extern "C" int __real_open(const char* path, int flags, ...);
extern "C" int __real_ioctl(int descriptor, unsigned long request, ...);

namespace {

constexpr int32_t kMostRuns = 1 << 22;

int gSinkWrite = -1;
int gSinkRead = -1;

size_t DrainSink() {
  size_t count = 0;
  char buffer[65536];
  ssize_t got;
  while (gSinkRead >= 0 && (got = read(gSinkRead, buffer, sizeof buffer)) > 0) count += static_cast<size_t>(got);
  return count;
}

bool SinkOpen() { return gSinkWrite >= 0 && fcntl(gSinkWrite, F_GETFD) >= 0; }

void Fail(const char* what) {
  std::fprintf(stderr, "sound-file: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int __wrap_open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const int mode = (flags & O_CREAT) ? va_arg(arguments, int) : 0;
  va_end(arguments);
  if (std::strcmp(path, "/dev/dsp") != 0) return __real_open(path, flags, mode);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  if (gSinkRead >= 0) close(gSinkRead);
  gSinkRead = ends[0];
  gSinkWrite = ends[1];
  return ends[1];
}

extern "C" int __wrap_ioctl(int descriptor, unsigned long request, ...) {
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  if (descriptor == gSinkWrite) return 0;
  return __real_ioctl(descriptor, request, argument);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kq::fuzz::PrepareRuntime();
  if (!kq::SndfileBindLibrary() || size == 0) return 0;
  static const std::string path = "/tmp/kqrt-fuzz-sound-" + std::to_string(getpid());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  const int32_t offset = data[0] & 0x0F;
  size_t sunk = 0;
  {
    kq::SoundBackgroundTask task(path, offset, false);
    for (int32_t runs = 0; task.IsPlaying(); ++runs) {
      if (runs > kMostRuns) Fail("the task never ends");
      task.Run();
      sunk += DrainSink();
    }
    if (SinkOpen()) Fail("the device is still held after the end");
  }
  sunk += DrainSink();
  if (sunk % 2 != 0) Fail("a sample was cut in half");
  unlink(path.c_str());
  return 0;
}
