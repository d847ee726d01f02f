/*
 * Diverts opens of two device paths to one global model and records what the caller does with
 * them. The descriptors handed out are real ones, so writes need no wrapper: they land in a pipe,
 * or in a sink file if a path is set. Later ioctl and close calls are recognised by descriptor
 * number alone. A test sets the model first, lets the code under test open the device, then
 * empties the pipe with DrainDsp; the state is shared without a lock.
 */
#include "OSSDeviceModel.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>

extern "C" int __real_open(const char* path, int flags, ...);
extern "C" int __real_close(int descriptor);
extern "C" int __real_ioctl(int descriptor, unsigned long request, ...);

namespace kq::test {
namespace {

constexpr unsigned long kMixerReadVolume = 0x80044D00;
constexpr unsigned long kMixerWriteVolume = 0xC0044D00;
constexpr unsigned long kDspSpeed = 0xC0045002;
constexpr unsigned long kDspChannels = 0xC0045006;
constexpr int kPipePage = 4096;

bool gModelling = false;
OSSModel gModel;
std::vector<int> gMixerDescriptors;

bool IsMixer(int descriptor) {
  for (int open : gMixerDescriptors) {
    if (open == descriptor) return true;
  }
  return false;
}

int OpenMixer() {
  const int descriptor = __real_open("/dev/null", O_RDWR | O_CLOEXEC);
  gMixerDescriptors.push_back(descriptor);
  ++gModel.mixerOpen;
  return descriptor;
}

int OpenDspSink(int flags) {
  return __real_open(gModel.dspSinkPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (flags & O_NONBLOCK),
                     0600);
}

int OpenDspPipe(int flags) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return -1;
  fcntl(ends[0], F_SETPIPE_SZ, gModel.dspPipeBytes);
  // Lets DrainDsp stop at an empty pipe: read then returns -1 instead of waiting for the writer.
  fcntl(ends[0], F_SETFL, O_NONBLOCK);
  if (flags & O_NONBLOCK) fcntl(ends[1], F_SETFL, O_NONBLOCK);
  // A second open replaces the pipe, so the earlier read end is closed here; samples still in it
  // are lost.
  if (gModel.dspReadEnd >= 0) __real_close(gModel.dspReadEnd);
  gModel.dspReadEnd = ends[0];
  return ends[1];
}

int OpenDsp(int flags) {
  const int descriptor = gModel.dspSinkPath.empty() ? OpenDspPipe(flags) : OpenDspSink(flags);
  if (descriptor < 0) return -1;
  gModel.dspWriteEnd = descriptor;
  gModel.dspOpenFlags = flags;
  ++gModel.dspOpens;
  return descriptor;
}

int AnswerMixer(unsigned long request, int32_t* value) {
  if (request == kMixerReadVolume) *value = gModel.mixerLevels;
  if (request == kMixerWriteVolume) gModel.mixerWrites.push_back(*value);
  return 0;
}

int AnswerDsp(unsigned long request, int32_t* value) {
  // Recorded before the failure check, so a request that is made to fail still shows in the list.
  gModel.dspRequests.push_back(static_cast<uint32_t>(request));
  if (request == gModel.dspFailingRequest) return -1;
  if (request == kDspChannels) gModel.dspChannels = *value;
  if (request == kDspSpeed) gModel.dspRate = *value;
  return 0;
}

}  // namespace

OSSModel& ModelOSSDevices(bool mixer, bool dsp) {
  // Must come before the reset below, which would overwrite the number of a read end still open.
  // The returned reference is to the one global model, so a later call also resets what earlier
  // references see.
  StopModellingOSSDevices();
  gModel = OSSModel{};
  gModel.mixerPresent = mixer;
  gModel.dspPresent = dsp;
  gModelling = true;
  return gModel;
}

void StopModellingOSSDevices() {
  gModelling = false;
  if (gModel.dspReadEnd >= 0) __real_close(gModel.dspReadEnd);
  gModel.dspReadEnd = -1;
}

std::string DrainDsp(OSSModel& model) {
  std::string bytes;
  char buffer[kPipePage];
  ssize_t got;
  // Ends at -1 when the pipe is empty and at 0 once the write end is closed and everything is
  // read.
  while (model.dspReadEnd >= 0 && (got = read(model.dspReadEnd, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

}  // namespace kq::test

using kq::test::gModel;
using kq::test::gModelling;

extern "C" int __wrap_open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  // The mode is passed only along with O_CREAT; reading an argument that was not passed is
  // undefined.
  const int mode = (flags & O_CREAT) ? va_arg(arguments, int) : 0;
  va_end(arguments);
  if (gModelling && gModel.mixerPresent && std::strcmp(path, "/dev/mixer") == 0) return kq::test::OpenMixer();
  if (gModelling && gModel.dspPresent && std::strcmp(path, "/dev/dsp") == 0) return kq::test::OpenDsp(flags);
  return __real_open(path, flags, mode);
}

extern "C" int __wrap_close(int descriptor) {
  if (gModelling && kq::test::IsMixer(descriptor)) {
    auto& open = kq::test::gMixerDescriptors;
    // The number is forgotten before the real close, since the system may give it to the next file
    // opened, which would then get the mixer's answers.
    open.erase(std::remove(open.begin(), open.end(), descriptor), open.end());
    --gModel.mixerOpen;
  }
  if (gModelling && descriptor == gModel.dspWriteEnd) {
    ++gModel.dspCloses;
    gModel.dspWriteEnd = -1;
  }
  return __real_close(descriptor);
}

extern "C" int __wrap_ioctl(int descriptor, unsigned long request, ...) {
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  if (gModelling && kq::test::IsMixer(descriptor)) {
    return kq::test::AnswerMixer(request, static_cast<int32_t*>(argument));
  }
  if (gModelling && descriptor == gModel.dspWriteEnd) {
    return kq::test::AnswerDsp(request, static_cast<int32_t*>(argument));
  }
  return __real_ioctl(descriptor, request, argument);
}
