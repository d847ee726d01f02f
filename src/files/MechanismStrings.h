// Strings through any mechanism: short strings behind a length byte, and
// text lines ended by one line feed.
#pragma once

#include "files/RandomAccessMechanism.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// A length byte n (at most 255) and the first n bytes, in one Write call.
bool MechanismWritePString(RandomAccessMechanism& mechanism, TULOstring s);
// *s becomes "" first; on success it holds the n bytes read. A short read
// fails and leaves only the bytes that were there.
bool MechanismReadPString(RandomAccessMechanism& mechanism, TULOstring* s);
// The bytes and a line feed, in one Write call.
bool MechanismWriteLine(RandomAccessMechanism& mechanism, TULOstring s);

}  // namespace kq
