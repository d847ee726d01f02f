// A write past the file-size limit (RLIMIT_FSIZE) raises SIGXFSZ, whose
// default action ends the process, with its windows and unsaved documents,
// in the middle of a save. Caught, the signal leaves the write to fail with
// EFBIG, which the stream keeps as its last error as it keeps ENOSPC of a
// full disk, and the application goes on.
#pragma once

namespace kq {

// Catches SIGXFSZ with a handler that does nothing. Caught rather than
// ignored: programs the application starts get the default action back.
void KeepFileSizeLimitAsWriteError();

}  // namespace kq
