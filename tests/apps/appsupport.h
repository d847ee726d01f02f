/* What the end-to-end applications share: declaring a compiled class and
   printing a line at once, so that the output interleaves with the run-time's
   own reports in the order things happened. */
#pragma once

#include "kqrt.h"

int LibcPrintf(const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "printf");
int LibcFflush(void* stream) KQ_LIBRARY_FUNCTION("libc.so.6", "fflush");

KQClass* NewClass(KQClass* super, KQString* name, uint32_t size, uint32_t methods, uint32_t events);

/* Prints the format with one integer, then a line end, and flushes. */
void Say(const char* format, int value);
