// libsndfile, bound at run time. The declarations are the run-time's own, for
// the calls the OSS sound back end makes.
#pragma once

#include <cstdint>

namespace kq {

struct SndfileHandle;

// What libsndfile reports of an opened file; 4-byte aligned as on i386.
struct SndfileInfo {
  int64_t frames;
  int32_t sampleRate;
  int32_t channels;
  int32_t format;
  int32_t sections;
  int32_t seekable;
} __attribute__((packed, aligned(4)));
static_assert(sizeof(SndfileInfo) == 28, "libsndfile's info record");

constexpr int32_t kSndfileModeRead = 0x10;
constexpr int32_t kSndfileCalcSignalMax = 0x1040;
constexpr int32_t kSndfileSubtypeMask = 0xFFFF;
constexpr int32_t kSndfileSubtypeFloat = 6;
constexpr int32_t kSndfileSubtypeDouble = 7;

struct SndfileFunctions {
  SndfileHandle* (*openDescriptor)(int32_t descriptor, int32_t mode, SndfileInfo* info, int32_t closeDescriptor);
  int32_t (*close)(SndfileHandle*);
  int32_t (*command)(SndfileHandle*, int32_t command, void* data, int32_t dataSize);
  int64_t (*seek)(SndfileHandle*, int64_t frames, int32_t whence);
  int64_t (*readFloat)(SndfileHandle*, float* samples, int64_t count);
  int64_t (*readShort)(SndfileHandle*, int16_t* samples, int64_t count);
};

// Filled by the first successful SndfileBindLibrary, never cleared.
extern SndfileFunctions gSndfile;

// Binds libsndfile once; true when it is usable. Prints nothing.
bool SndfileBindLibrary();

}  // namespace kq
