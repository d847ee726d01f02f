// Under AddressSanitizer on the emulator, the second xine engine of a process
// stops the program: xine writes into memory the emulator maps at the top of
// the address space, which the sanitizer's shadow does not follow ("unknown
// crash", no stack). Tests that make xine engines step aside there; the plain
// build runs them.
#pragma once

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define KQ_SKIP_XINE_UNDER_SANITIZER() GTEST_SKIP() << "a second xine engine faults under AddressSanitizer here"
#else
#define KQ_SKIP_XINE_UNDER_SANITIZER() static_cast<void>(0)
#endif
