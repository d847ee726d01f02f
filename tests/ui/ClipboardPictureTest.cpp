/*
 * Checks that a picture on the GTK clipboard reaches another program and comes back from one, and
 * what a nil picture or a GTK+ without image functions leads to. Pictures are compared as flat
 * lists of red, green, blue and alpha bytes. The xclip tool plays the other program, and
 * RunServing starts it while it keeps GTK events going here, because a selection's data is handed
 * over by its owner on request. The fixture holds the run-time objects until a test ends and then
 * takes the clipboard back.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/PicturePixbufGTK.h"
#include "kernel/objects/ClassDefinition.h"
#include "support/OwnedString.h"
#include "support/TempFolder.h"
#include "ui/Clipboard.h"
#include "graphics/GtkSymbolLookupHiding.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using test::OwnedString;

// Pixels red, green, blue and alpha, row by row.
using Pixels = std::vector<uint8_t>;

Pixels PixelsOf(GdkPixbuf* pixbuf) {
  Pixels pixels;
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  for (int y = 0; y < gdk_pixbuf_get_height(pixbuf); ++y) {
    // Rows are found by the rowstride, not by width times channels, as a pixbuf may pad its rows.
    const guchar* row = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf);
    for (int x = 0; x < gdk_pixbuf_get_width(pixbuf); ++x) {
      const guchar* pixel = row + x * channels;
      // A pixbuf without an alpha channel counts as opaque, so it equals one with alpha 255
      // throughout.
      pixels.insert(pixels.end(), {pixel[0], pixel[1], pixel[2], channels == 4 ? pixel[3] : guchar{255}});
    }
  }
  return pixels;
}

Pixels PixelsOfPicture(RuntimeObjectHeader* picture) {
  GdkPixbuf* pixbuf = PictureToPixbuf(picture, false);
  // No pixbuf gives an empty list, which cannot equal the pixels of the pattern.
  if (!pixbuf) return {};
  Pixels pixels = PixelsOf(pixbuf);
  g_object_unref(pixbuf);
  return pixels;
}

// Five by three opaque pixels, no two alike.
GdkPixbuf* NewPattern() {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 5, 3);
  for (int y = 0; y < 3; ++y) {
    guchar* row = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf);
    for (int x = 0; x < 5; ++x) {
      guchar* pixel = row + x * 4;
      // The largest values are 160 for red, 180 for green and 200 for blue, so all fit a byte. Red
      // tells the columns apart and green the rows, which exposes swapped axes or a wrong row
      // step.
      pixel[0] = static_cast<guchar>(40 * x);
      pixel[1] = static_cast<guchar>(90 * y);
      pixel[2] = static_cast<guchar>(200 - 30 * x);
      pixel[3] = 255;
    }
  }
  return pixbuf;
}

// Runs the command while this process serves its selections; its exit status.
int RunServing(std::vector<std::string> command, const std::string& output = "") {
  // These pointers lead into the strings of command, which is a copy of the caller's list and
  // lives until the function returns. execvp needs the null at the end.
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // Redirects the output in the child alone. Leaving by _exit keeps the child from running the
    // exit handlers and flushing the buffers it inherited from the test process.
    if (!output.empty() && !freopen(output.c_str(), "wb", stdout)) _exit(126);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  // A child still running at the deadline answers -1, as one that never ran.
  int status = -1;
  // Minutes: a loaded two-core machine running the sanitizer build under the
  // emulator serves a picture slowly.
  const gint64 deadline = g_get_monotonic_time() + 180 * G_USEC_PER_SEC;
  // A blocking wait would hang: the child waits for clipboard data that this process can send only
  // while it handles events.
  while (waitpid(child, &status, WNOHANG) == 0 && g_get_monotonic_time() < deadline) {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    g_usleep(1000);
  }
  // A status still at -1 does not count as a normal exit, so a timeout and a child ended by a
  // signal both give -1, which no exit status can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ClipboardPictureTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  }
  void TearDown() override {
    // Taking the clipboard back ends an xclip that still serves it.
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "", 0);
    for (RuntimeObjectHeader* object : objects_) RuntimeUnlockObject(object);
  }
  // Takes over the caller's reference until TearDown, so an object is released even when a failed
  // ASSERT leaves the test early.
  RuntimeObjectHeader* Keep(RuntimeObjectHeader* object) {
    objects_.push_back(object);
    return object;
  }
  RuntimeObjectHeader* NewClipboard() { return Keep(ObjectDefinitionNewInstance(ClipboardClassDefinition())); }
  RuntimeObjectHeader* NewPatternPicture() {
    GdkPixbuf* pattern = NewPattern();
    RuntimeObjectHeader* picture = Keep(PixbufToPicture(pattern, false));
    g_object_unref(pattern);
    return picture;
  }
  static bool XclipPresent() { return system("command -v xclip >/dev/null 2>&1") == 0; }

  test::TempFolder folder_;

 private:
  std::vector<RuntimeObjectHeader*> objects_;
};

TEST_F(ClipboardPictureTest, PictureSetIsReadByAnotherProgramAsPNG) {
  if (!XclipPresent()) GTEST_SKIP() << "xclip is not installed";
  RuntimeObjectHeader* picture = NewPatternPicture();
  // Separate clipboard objects set and query the picture, so the answer has to come from the
  // shared clipboard and not from a field of the object.
  clipboardPictureSetter(NewClipboard(), 0, picture);
  EXPECT_TRUE(clipboardPictureAvailable(NewClipboard()));
  const std::string png = folder_.path + "/out.png";
  // The exit status is checked first, as a failed command could leave an empty file behind.
  ASSERT_EQ(0, RunServing({"xclip", "-selection", "clipboard", "-t", "image/png", "-o"}, png));
  GdkPixbuf* read = gdk_pixbuf_new_from_file(png.c_str(), nullptr);
  ASSERT_NE(nullptr, read);
  EXPECT_EQ(PixelsOfPicture(picture), PixelsOf(read));
  g_object_unref(read);
}

TEST_F(ClipboardPictureTest, ImageAnotherProgramPutThereReadsBackAsAnEqualPicture) {
  if (!XclipPresent()) GTEST_SKIP() << "xclip is not installed";
  GdkPixbuf* pattern = NewPattern();
  const std::string png = folder_.path + "/in.png";
  ASSERT_TRUE(gdk_pixbuf_save(pattern, png.c_str(), "png", nullptr, nullptr));
  // xclip returns from its command while a background process goes on serving the image, so the
  // image may not be there at once. The loop below asks for it every 50 milliseconds until the
  // deadline.
  ASSERT_EQ(0, RunServing({"xclip", "-selection", "clipboard", "-t", "image/png", "-i", png}));
  RuntimeObjectHeader* reader = NewClipboard();
  const gint64 deadline = g_get_monotonic_time() + 180 * G_USEC_PER_SEC;
  while (!clipboardPictureAvailable(reader) && g_get_monotonic_time() < deadline) g_usleep(50000);
  RuntimeObjectHeader* picture = clipboardPictureGetter(reader, 0);
  ASSERT_NE(nullptr, picture);
  // The getter's result belongs to the caller, and it is kept once it is known not to be null.
  Keep(picture);
  EXPECT_EQ(PixelsOf(pattern), PixelsOfPicture(picture));
  g_object_unref(pattern);
}

TEST_F(ClipboardPictureTest, NilPictureStillEmptiesTheClipboardsOnce) {
  RuntimeObjectHeader* writer = NewClipboard();
  OwnedString type(MakeString("KEPT"));
  OwnedString data(MakeString("raw"));
  // Puts raw data there first, so that the nil picture has something to empty.
  clipboardAddMacData(writer, type.s, data.s);
  // A fresh object's first write empties the clipboards even though there is no picture to put
  // there.
  clipboardPictureSetter(NewClipboard(), 0, nullptr);
  EXPECT_FALSE(clipboardMacDataAvailable(writer, type.s));
  EXPECT_FALSE(clipboardPictureAvailable(writer));
  EXPECT_EQ(nullptr, clipboardPictureGetter(writer, 0));
}

// An older GTK+ without the image functions: the picture stays within the
// process, on its private picture clipboard, and comes back opaque.
TEST_F(ClipboardPictureTest, WithoutImageFunctionsThePictureStaysInTheProcess) {
  // The functions stay hidden while this object lives, so it has to come before the first
  // clipboard call.
  ScopedGtkSymbolHiding hidden{"gtk_clipboard_wait_for_image", "gtk_clipboard_wait_is_image_available",
                               "gtk_clipboard_store", "gtk_clipboard_set_can_store", "gtk_clipboard_set_image"};
  RuntimeObjectHeader* reader = NewClipboard();
  EXPECT_FALSE(clipboardPictureAvailable(reader));
  RuntimeObjectHeader* picture = NewPatternPicture();
  clipboardPictureSetter(NewClipboard(), 0, picture);
  EXPECT_TRUE(clipboardPictureAvailable(reader));
  RuntimeObjectHeader* copy = clipboardPictureGetter(reader, 0);
  ASSERT_NE(nullptr, copy);
  Keep(copy);
  EXPECT_EQ(PixelsOfPicture(picture), PixelsOfPicture(copy));
  // Clears the private clipboard by its name. That the picture is then gone shows that this is
  // where it was held.
  gtk_clipboard_clear(gtk_clipboard_get(gdk_atom_intern("_PictureClipboard", FALSE)));
  EXPECT_FALSE(clipboardPictureAvailable(reader));
}

}  // namespace
}  // namespace kq
