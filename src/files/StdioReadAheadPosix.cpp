#include <stdio_ext.h>

#include "files/StdioReadAhead.h"

namespace kq {

// The read pointers are the C library's own (glibc's FILE is public); a stream
// that was last written has them equal, so only true read-ahead counts.
bool StdioHasUnreadInput(std::FILE* stream) {
  return stream && __fpending(stream) == 0 && stream->_IO_read_ptr < stream->_IO_read_end;
}

}  // namespace kq
