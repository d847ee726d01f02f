// Stands in for the OSS devices, which the test machines do not have: the
// media test program wraps open, close and ioctl at link time, and while a
// model is set, "/dev/mixer" and "/dev/dsp" open as this model's descriptors.
// Everything else passes through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kq::test {

struct OSSModel {
  bool mixerPresent = false;
  int32_t mixerLevels = 0;             // what SOUND_MIXER_READ_VOLUME answers
  std::vector<int32_t> mixerWrites;    // every SOUND_MIXER_WRITE_VOLUME value
  int32_t mixerOpen = 0;               // descriptors open now

  bool dspPresent = false;
  uint32_t dspFailingRequest = 0;      // a request that fails, 0 for none
  std::vector<uint32_t> dspRequests;   // in order
  int32_t dspChannels = 0;
  int32_t dspRate = 0;
  int32_t dspOpens = 0;
  int32_t dspCloses = 0;
  int32_t dspWriteEnd = -1;            // the pipe end the run-time writes
  int32_t dspReadEnd = -1;             // what the test reads the samples from
  int32_t dspOpenFlags = 0;
  // When set, "/dev/dsp" opens this file, which takes every write at once,
  // instead of the pipe.
  std::string dspSinkPath;
  int32_t dspPipeBytes = 4096;         // what the pipe holds
};

// Starts modelling with fresh devices; the dsp is a pipe that holds one page
// unless the model is changed before the device is opened.
OSSModel& ModelOSSDevices(bool mixer, bool dsp);
void StopModellingOSSDevices();

// Reads what the pipe holds now, without waiting.
std::string DrainDsp(OSSModel& model);

}  // namespace kq::test
