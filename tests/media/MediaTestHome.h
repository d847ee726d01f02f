// The media tests run with HOME in a fresh folder whose ALSA configuration
// sends everything played to a file there instead of a sound card (there is
// none here): xine's configuration and caches stay out of the real home too.
#pragma once

#include <string>

namespace kq::test {

// Where ALSA's default device writes what it plays, as raw samples.
std::string MediaSinkPath();

}  // namespace kq::test
