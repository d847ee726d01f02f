// Whether a plug-in library's file holds everything the dynamic loader maps
// from it. The loader maps segments as the program headers place them, also
// past the end of a file cut short, and the first touch of such a page ends
// the process with SIGBUS; so the headers are checked first.
#pragma once

namespace kq {

// False when the 32-bit ELF file open at the descriptor places its program
// headers, or a segment's bytes, beyond its end. Anything that is no 32-bit
// ELF object (or cannot be read) passes: the loader refuses it in its own words.
bool PluginLibrarySegmentsFit(int descriptor);

}  // namespace kq
