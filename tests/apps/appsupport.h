/* What the end-to-end applications share: declaring a compiled class and
   printing a line at once, so that the output interleaves with the run-time's
   own reports in the order things happened. */
#pragma once

#include "kqrt.h"

int LibcPrintf(const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "printf");
int LibcFflush(void* stream) KQ_LIBRARY_FUNCTION("libc.so.6", "fflush");

int32_t AppCatch(KQObject* application, void (*function)(void));

KQClass* NewClass(KQClass* super, KQString* name, uint32_t size, uint32_t methods, uint32_t events);

/* The Application class with the exception catch of appcatch.s, and its
   subclass App, whose events the caller fills. */
KQClass* NewAppClass(uint32_t eventCount);

/* The Window class with the run-time's hooks, for window subclasses. */
KQClass* NewWindowClass(void);

/* The Timer class with the run-time's hooks, for timer subclasses. */
KQClass* NewTimerClass(void);

/* Prints the format with one integer, then a line end, and flushes. */
void Say(const char* format, int value);

/* Answers the next print dialog as a user would: chooses "Print to File"
   with the file URI and format ("pdf" or "ps") and presses Print. */
void AnswerPrintDialog(const char* uri, const char* format);
