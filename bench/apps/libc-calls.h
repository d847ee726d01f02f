/* The libc functions the benchmark applications reach as compiled code does,
   to read their settings from the environment and time their work. */
#pragma once

#include "kqrt.h"

typedef struct Timespec32 {
  int32_t seconds;
  int32_t nanoseconds;
} Timespec32;

#define KQBENCH_PROCESS_CPUTIME_ID 2

int LibcClockGettime(int32_t clock, Timespec32* time) KQ_LIBRARY_FUNCTION("libc.so.6", "clock_gettime");
char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");
int LibcAtoi(const char* text) KQ_LIBRARY_FUNCTION("libc.so.6", "atoi");
int LibcPrintf(const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "printf");
int LibcFflush(void* stream) KQ_LIBRARY_FUNCTION("libc.so.6", "fflush");
