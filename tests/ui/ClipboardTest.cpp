/*
 * Exercises clipboard text and raw data on the real display, both within this process and against
 * another one. What one clipboard object writes is read through itself or a second object, since
 * the contents are shared; an object's first write empties what was there and its later writes add
 * to it. For the foreign side, OtherProcessOwner starts a helper, waits on a pipe until it reports
 * that it owns its selection, and ends it with the scope. The fixture releases the clipboard
 * objects after each test.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/strings/TextEncodingCodes.h"
#include "support/OwnedString.h"
#include "ui/Clipboard.h"
#include "graphics/GtkSymbolLookupHiding.h"
#include "ui/SmallExportsClipboard.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using test::OwnedString;

// The helper program as a second process on the display, owning a raw-data
// clipboard until it is let go.
class OtherProcessOwner {
 public:
  OtherProcessOwner(const char* program, std::vector<std::string> arguments) {
    int input[2];
    int output[2];
    if (pipe(input) != 0) return;
    // The destructor closes just mInput and mOutput, which are not set yet, so the first pipe has
    // to be closed here. mChild stays -1, and Ready then answers false.
    if (pipe(output) != 0) {
      close(input[0]);
      close(input[1]);
      return;
    }
    arguments.insert(arguments.begin(), program);
    // Collected after the program name is put in front, because that insertion may move the
    // strings these pointers lead into.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    // The child must not keep the parent's ends. With its own copy of the writing end it would not
    // see its input end when the parent closes that pipe.
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    // posix_spawn reports failure by its return value and may leave the process id unspecified, so
    // it is set back to -1.
    if (posix_spawn(&mChild, argv[0], &actions, nullptr, argv.data(), environ) != 0) mChild = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends, so that reading from the helper ends when the helper
    // does, instead of waiting for a writer that is this process itself.
    close(input[0]);
    close(output[1]);
    mInput = input[1];
    mOutput = output[0];
  }
  // A copy would close the same descriptors and wait for the same child a second time.
  OtherProcessOwner(const OtherProcessOwner&) = delete;
  OtherProcessOwner& operator=(const OtherProcessOwner&) = delete;
  // Closing the pipes ends the helper's input. A helper that is still running is then told to
  // terminate and waited for, so that its selection does not last into the next case and no zombie
  // is left.
  ~OtherProcessOwner() {
    if (mInput >= 0) close(mInput);
    if (mOutput >= 0) close(mOutput);
    if (mChild <= 0) return;
    int status = 0;
    if (waitpid(mChild, &status, WNOHANG) == 0) {
      kill(mChild, SIGTERM);
      waitpid(mChild, &status, 0);
    }
  }

  // Whether it said it owns the clipboard; it is given three minutes, as a
  // sanitized run-time starting under the emulator on a busy two-core machine
  // may take that long.
  bool Ready() {
    if (mChild <= 0) return false;
    std::string said;
    pollfd entry{mOutput, POLLIN, 0};
    char buffer[16];
    // The line may arrive in pieces, so reading goes on until the newline. A timeout, an error or
    // the end of the output stops it early.
    while (said.find('\n') == std::string::npos && poll(&entry, 1, 180000) == 1) {
      const ssize_t n = read(mOutput, buffer, sizeof buffer);
      if (n <= 0) break;
      said.append(buffer, static_cast<size_t>(n));
    }
    // rfind with position 0 matches at the very start only, so text with "ready" further on does
    // not count.
    return said.rfind("ready", 0) == 0;
  }

 private:
  pid_t mChild = -1;
  int mInput = -1;
  int mOutput = -1;
};

class ClipboardTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  }
  void TearDown() override {
    for (RuntimeObjectHeader* clipboard : clipboards_) RuntimeUnlockObject(clipboard);
  }
  // The fixture keeps the reference and releases it in TearDown, so tests must not unlock the
  // object themselves.
  RuntimeObjectHeader* NewClipboard() {
    clipboards_.push_back(ObjectDefinitionNewInstance(ClipboardClassDefinition()));
    return clipboards_.back();
  }
  static void AddRaw(RuntimeObjectHeader* clipboard, const std::string& type, const std::string& data,
                     TextEncodingCode encoding = kEncodingASCII) {
    OwnedString t(MakeString(type));
    OwnedString d(MakeString(data, encoding));
    clipboardAddMacData(clipboard, t.s, d.s);
  }
  // A missing type and empty data both read as "", so RawAvailable is needed to tell them apart.
  static std::string RawOf(RuntimeObjectHeader* clipboard, const std::string& type) {
    OwnedString t(MakeString(type));
    OwnedString data(clipboardMacData(clipboard, t.s));
    return BytesOf(data.s);
  }
  static bool RawAvailable(RuntimeObjectHeader* clipboard, const std::string& type) {
    OwnedString t(MakeString(type));
    return clipboardMacDataAvailable(clipboard, t.s);
  }
  static void SetText(RuntimeObjectHeader* clipboard, const std::string& text,
                      TextEncodingCode encoding = kEncodingUTF8) {
    OwnedString s(MakeString(text, encoding));
    clipboardSetText(clipboard, s.s);
  }

 private:
  std::vector<RuntimeObjectHeader*> clipboards_;
};

TEST_F(ClipboardTest, NewObjectIsOpenAndNotYetCleared) {
  auto* clipboard = reinterpret_cast<ClipboardObject*>(NewClipboard());
  EXPECT_EQ(1, clipboard->open);
  EXPECT_EQ(0, clipboard->cleared);
}

TEST_F(ClipboardTest, TextRoundTripsAsUTF8) {
  RuntimeObjectHeader* clipboard = NewClipboard();
  SetText(clipboard, "gr\xC3\xBC\xC3\x9F Gott");
  EXPECT_TRUE(clipboardTextAvailable(clipboard));
  // A second object does the reading, which shows that the text does not live in the one that
  // wrote it.
  OwnedString text(clipboardTextGetter(NewClipboard(), 0));
  EXPECT_EQ("gr\xC3\xBC\xC3\x9F Gott", BytesOf(text.s));
  EXPECT_EQ(kEncodingUTF8, StringEncoding(text.s));
}

TEST_F(ClipboardTest, TextInAnotherEncodingIsConvertedToUTF8) {
  RuntimeObjectHeader* clipboard = NewClipboard();
  // E9 is e acute in Latin-1 and becomes the two bytes C3 A9 in UTF-8.
  OwnedString latin1(MakeString("caf\xE9", kEncodingLatin1));
  clipboardTextSetter(clipboard, 0, latin1.s);
  OwnedString text(clipboardTextGetter(clipboard, 0));
  EXPECT_EQ("caf\xC3\xA9", BytesOf(text.s));
}

TEST_F(ClipboardTest, EmptiedClipboardHasNoText) {
  RuntimeObjectHeader* clipboard = NewClipboard();
  SetText(clipboard, "gone soon");
  // Empties the selection through GTK, past the clipboard object, which must notice. The text is
  // then null, not an empty string.
  gtk_clipboard_clear(gtk_clipboard_get(gdk_atom_intern("CLIPBOARD", FALSE)));
  EXPECT_FALSE(clipboardTextAvailable(clipboard));
  OwnedString text(clipboardTextGetter(clipboard, 0));
  EXPECT_EQ(nullptr, text.s);
}

TEST_F(ClipboardTest, RawDataRoundTripsWithItsEncodingAndNulBytes) {
  RuntimeObjectHeader* clipboard = NewClipboard();
  // The length is given because the NUL would otherwise end the string after the a. FF never
  // occurs in UTF-8, so it also shows that the bytes pass unchanged under that encoding.
  const std::string bytes("a\0b\xFF", 4);
  AddRaw(clipboard, "RAW1", bytes, kEncodingUTF8);
  EXPECT_TRUE(RawAvailable(clipboard, "RAW1"));
  OwnedString type(MakeString("RAW1"));
  OwnedString data(clipboardMacData(NewClipboard(), type.s));
  EXPECT_EQ(bytes, BytesOf(data.s));
  EXPECT_EQ(kEncodingUTF8, StringEncoding(data.s));
}

TEST_F(ClipboardTest, TypeNeverWrittenGivesNothing) {
  RuntimeObjectHeader* clipboard = NewClipboard();
  EXPECT_FALSE(RawAvailable(clipboard, "Nevr"));
  EXPECT_EQ("", RawOf(clipboard, "Nevr"));
}

TEST_F(ClipboardTest, FirstWriteOfAFreshObjectEmptiesEarlierRawData) {
  // Another object writes the old data, so the writer below still has its first write ahead of it.
  // That write is text, yet it empties raw data as well.
  AddRaw(NewClipboard(), "OLD1", "old");
  RuntimeObjectHeader* writer = NewClipboard();
  SetText(writer, "new text");
  EXPECT_FALSE(RawAvailable(writer, "OLD1"));
  EXPECT_EQ("", RawOf(writer, "OLD1"));
}

TEST_F(ClipboardTest, LaterWritesThroughTheSameObjectKeepWhatItWrote) {
  RuntimeObjectHeader* writer = NewClipboard();
  // This first write does the emptying; the text and the second type that follow must leave it in
  // place.
  AddRaw(writer, "KEEP", "kept");
  SetText(writer, "and text");
  AddRaw(writer, "MORE", "more");
  EXPECT_EQ("kept", RawOf(writer, "KEEP"));
  EXPECT_EQ("more", RawOf(writer, "MORE"));
  OwnedString text(clipboardTextGetter(writer, 0));
  EXPECT_EQ("and text", BytesOf(text.s));
}

TEST_F(ClipboardTest, RewritingATypeReplacesItsData) {
  RuntimeObjectHeader* writer = NewClipboard();
  AddRaw(writer, "SAME", "first");
  AddRaw(writer, "SAME", "second");
  EXPECT_EQ("second", RawOf(writer, "SAME"));
}

TEST_F(ClipboardTest, EmptyRawDataIsStillAvailable) {
  RuntimeObjectHeader* writer = NewClipboard();
  // Empty data still counts as written, unlike a type that was never set.
  AddRaw(writer, "NONE", "");
  EXPECT_TRUE(RawAvailable(writer, "NONE"));
  EXPECT_EQ("", RawOf(writer, "NONE"));
}

TEST_F(ClipboardTest, TextAvailableNowFollowsTheClipboard) {
  SetText(NewClipboard(), "now");
  EXPECT_TRUE(ClipboardTextAvailableNow());
  gtk_clipboard_clear(gtk_clipboard_get(gdk_atom_intern("CLIPBOARD", FALSE)));
  EXPECT_FALSE(ClipboardTextAvailableNow());
}

TEST_F(ClipboardTest, SetTextNormalisedMakesLineEndsNewlinesAndKeepsBlankLines) {
  struct Case {
    bool normalise;
    const char* expected;
  };
  // CR LF counts as one line end, so "a\r\nb" becomes "a\nb" with no blank line between, while the
  // "\n\n" after c stays two. Without normalising, the text passes unchanged.
  for (const Case& c : {Case{true, "a\nb\nc\n\nd\n"}, Case{false, "a\r\nb\rc\n\nd\r\n"}}) {
    OwnedString text(MakeString("a\r\nb\rc\n\nd\r\n"));
    ClipboardSetTextNormalised(text.s, c.normalise);
    OwnedString copied(clipboardTextGetter(NewClipboard(), 0));
    EXPECT_EQ(c.expected, BytesOf(copied.s)) << c.normalise;
  }
}

// Selections belong to the whole display: what another process offers under a
// raw-data name is neither followed nor answered, whatever its record holds.
TEST_F(ClipboardTest, RawDataOfAnotherProcessIsNotRead) {
  // Static, so its address stays valid while the helper offers it. If the record's pointer were
  // followed, this text would turn up in the reader's answer.
  static const char kSecret[] = "kept in this process";
  std::random_device random;
  std::string randomBytes;
  char hex[3];
  // Twelve random bytes become 24 hex digits. The mask keeps each value to two digits, which with
  // the final NUL fill the buffer.
  for (int i = 0; i < 12; ++i) {
    std::snprintf(hex, sizeof hex, "%02x", random() & 0xFF);
    randomBytes += hex;
  }
  struct Case {
    const char* name;
    const char* program;
    std::vector<std::string> arguments;
    std::string type;
  };
  // The second case passes the address and length of kSecret as decimal text, the length without
  // the final NUL. The last one owns the selection "_TEST" and is then asked for as type "TEST".
  const Case cases[] = {
      {"written by another run-time", KQRT_RAW_DATA_OWNER, {"write", "Othr", "their data"}, "Othr"},
      {"pointing into this process",
       KQRT_RAW_DATA_OWNER,
       {"forge", "Frgd", std::to_string(reinterpret_cast<uintptr_t>(kSecret)), std::to_string(sizeof kSecret - 1)},
       "Frgd"},
      {"random bytes of another program", KQRT_DRAG_SOURCE, {"own", "_TEST", randomBytes}, "TEST"},
  };
  for (const Case& c : cases) {
    // Made anew in each pass and ended with it, so one case's owner is gone before the next
    // begins.
    OtherProcessOwner owner(c.program, c.arguments);
    // Without this wait, the checks below could pass merely because nothing was offered yet.
    ASSERT_TRUE(owner.Ready()) << c.name;
    RuntimeObjectHeader* reader = NewClipboard();
    EXPECT_FALSE(RawAvailable(reader, c.type)) << c.name;
    EXPECT_EQ("", RawOf(reader, c.type)) << c.name;
  }
}

// Without the image functions pictures go through a private clipboard, whose
// records another process may forge: none is followed.
TEST_F(ClipboardTest, PictureRecordOfAnotherProcessIsNotRead) {
  // Hidden before the first clipboard call, so that both the query and the getter take the way
  // through the private clipboard.
  ScopedGtkSymbolHiding hidden{"gtk_clipboard_wait_for_image", "gtk_clipboard_wait_is_image_available",
                               "gtk_clipboard_store", "gtk_clipboard_set_can_store", "gtk_clipboard_set_image"};
  // Its address goes to the helper as decimal text. The pixel is readable in this process, so a
  // picture built from that record would come back instead of null.
  static const uint8_t kPixel[4] = {1, 2, 3, 4};
  OtherProcessOwner owner(KQRT_RAW_DATA_OWNER, {"forge-picture", std::to_string(reinterpret_cast<uintptr_t>(kPixel))});
  ASSERT_TRUE(owner.Ready());
  RuntimeObjectHeader* reader = NewClipboard();
  EXPECT_FALSE(clipboardPictureAvailable(reader));
  EXPECT_EQ(nullptr, clipboardPictureGetter(reader, 0));
}

}  // namespace
}  // namespace kq
