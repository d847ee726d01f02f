// Whether a stdio stream already holds bytes read ahead from its file: while
// it does, the stream is not at its end, and no system call is needed to say so.
#pragma once

#include <cstdio>

namespace kq {

// False for a stream with pending writes or with nothing buffered for reading.
bool StdioHasUnreadInput(std::FILE* stream);

}  // namespace kq
