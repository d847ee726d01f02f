// Shell commands for the run-time and the application, and programs started
// without a shell.
#pragma once

#include <string>

#include "kernel/strings/StringRecord.h"

namespace kq {

// Runs the command with /bin/bash -c and waits for it. Returns its standard
// output and error (encoding unspecified) when collect is set, else nil.
TULOstring RunShellCommand(TULOstring command, bool collect);
// As RunShellCommand when collecting; otherwise returns at once and reaps the
// child later from the main loop.
TULOstring RunShellCommandNoWait(TULOstring command, bool collect);

// Runs a program (argv ends with nil) without a shell, waits for it and
// returns its standard output and error.
std::string RunProgram(const char* program, const char* const argv[]);
// Runs a program without a shell, its output dropped, and waits for it: its
// exit status, or -1 when it could not start or was ended by a signal.
int RunProgramForStatus(const char* program, const char* const argv[]);
// Starts a program without a shell and leaves it to the background reaping;
// false when it could not start.
bool StartProgramNoWait(const char* program, const char* const argv[]);

}  // namespace kq
