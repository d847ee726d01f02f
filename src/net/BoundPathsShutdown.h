// The files of local-domain paths that sockets bound are theirs to remove:
// sockets still open when the program ends remove them then, or the next
// start could not bind the same path.
#pragma once

namespace kq {

// Arranges, once, the removal at exit of every path an open socket bound.
void BoundPathsRemoveAtExit();

}  // namespace kq
