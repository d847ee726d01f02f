/*
 * Checks which media libraries the program finds and binds, by running a helper program for each
 * case and comparing what it prints. Each run is a new process with its own library path, so a
 * library loaded in one case cannot affect the next. The last test runs no helper: it gives the
 * listing's parser a text of its own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kernel/platform/LdconfigListing.h"

namespace kq {
namespace {

// What the probe prints when run with this library path and environment.
std::string Probe(const std::string& libraryFolder, const std::string& what, const std::string& environment = "") {
  // The loader reads the path when a process starts, so it is set through env and not from within.
  // The shell splits the line at spaces, so no argument may contain one.
  const std::string command = "env LD_LIBRARY_PATH=" + libraryFolder + " " + environment + " " KQRT_MEDIA_PROBE " " +
                              what + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  // This text equals no expected output, so the failure shows in the comparison.
  if (!pipe) return "cannot run the probe";
  std::string output;
  char buffer[256];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  // The exit status is not looked at: a probe that crashes is noticed by its missing output.
  pclose(pipe);
  return output;
}

TEST(MediaLibrariesTest, GStreamerBinderTellsOnceWhyItFails) {
  struct Case {
    const char* folder;
    const char* output;
  };
  // The probe answers twice, yet the reason stands there once: the second failure is silent.
  const Case cases[] = {
      {KQRT_MEDIA_FAKES "/none", "Cannot find libgstreamer\nfalse false\n"},
      {KQRT_MEDIA_FAKES "/interfaces-only", "Incompatible version of libgstreamer\nfalse false\n"},
      {KQRT_MEDIA_FAKES "/gstreamer", "true true\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.output, Probe(c.folder, "gstreamer")) << c.folder;
}

// An unknown factory name gives no sink at all instead of a default one, and leaves the other sink
// alone.
TEST(MediaLibrariesTest, SinksComeFromTheNamedFactoryOrNone) {
  EXPECT_EQ("audio made video made\n", Probe(KQRT_MEDIA_FAKES "/gstreamer", "sinks"));
  EXPECT_EQ("audio nil video made\n",
            Probe(KQRT_MEDIA_FAKES "/gstreamer", "sinks", "GST_DEFAULT_AUDIOSINK=nosuchsink"));
  EXPECT_EQ("audio made video nil\n",
            Probe(KQRT_MEDIA_FAKES "/gstreamer", "sinks", "GST_DEFAULT_VIDEOSINK=nosuchsink"));
}

TEST(MediaLibrariesTest, XineWithoutVideoDriverStillBinds) {
  EXPECT_EQ("true video driver missing\n", Probe(KQRT_MEDIA_FAKES "/xine", "xine"));
}

// GStreamer 1.0 has other calls under the same names: it must never stand in for 0.10.
TEST(MediaLibrariesTest, GStreamerOneIsNotTakenForGStreamer) {
  const std::string listing =
      "\tlibgstreamer-1.0.so.0 (libc6) => /usr/lib/i386-linux-gnu/libgstreamer-1.0.so.0\n"
      "\tlibgstinterfaces-1.0.so.0 (libc6) => /usr/lib/i386-linux-gnu/libgstinterfaces-1.0.so.0\n";
  // The "-1.0" between the name and ".so" must keep the entry from matching, although the name
  // begins alike.
  EXPECT_TRUE(LdconfigLibraryPaths(listing, "libgstreamer").empty());
  EXPECT_TRUE(LdconfigLibraryPaths(listing, "libgstinterfaces").empty());
}

}  // namespace
}  // namespace kq
