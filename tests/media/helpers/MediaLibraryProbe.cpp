// Binds the media libraries in a process of its own, whose library path the
// test chose, and prints what the binders answered, after their own output.
#include <cstdio>
#include <cstring>

#include "media/GStreamerLibrary.h"
#include "media/XineLibrary.h"

namespace {

const char* YesNo(bool value) { return value ? "true" : "false"; }

}  // namespace

int main(int argc, char** argv) {
  const char* what = argc > 1 ? argv[1] : "";
  if (std::strcmp(what, "gstreamer") == 0) {
    const bool first = kq::GstBindLibrary();
    const bool second = kq::GstBindLibrary();
    std::printf("%s %s\n", YesNo(first), YesNo(second));
  } else if (std::strcmp(what, "sinks") == 0) {
    std::printf("audio %s video %s\n", kq::GstAudioSinkName() ? "made" : "nil",
                kq::GstVideoSinkName() ? "made" : "nil");
  } else if (std::strcmp(what, "xine") == 0) {
    const bool bound = kq::XineLoadLibrary();
    std::printf("%s video driver %s\n", YesNo(bound), kq::gXine.openVideoDriver ? "found" : "missing");
  }
  return 0;
}
