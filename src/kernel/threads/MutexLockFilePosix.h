// The lock file of a Mutex: an exclusive flock on a file in the temporary
// folder, so that every process locking the same file excludes the others.
#pragma once

#include <cstdio>

#include "kernel/strings/StringRecord.h"

namespace kq {

// Makes the empty lock file for the name (a fresh, uniquely named file for a
// nil name) and returns its path. Nil when the name cannot name a file of the
// folder or no fresh file can be made. A named file that cannot be opened (a
// symbolic link, or another user's file we may not read) is reported on
// standard error and its path still returned: it can never be locked, so the
// Mutex fails closed rather than stop excluding other processes.
TULOstring MutexLockFileMake(TULOstring name);

// The open stream holding the lock, or nil when another holder has it or the
// file cannot be opened.
FILE* MutexLockFileTryLock(TULOstring path);

// Ends the lock held through the stream.
void MutexLockFileUnlock(FILE* stream);

// Deletes the file while holding its lock (through heldStream, or taken here),
// so that no other process can hold a lock on a file that is gone; a file
// that another holder has locked is left in place.
void MutexLockFileDelete(TULOstring path, FILE* heldStream);

}  // namespace kq
