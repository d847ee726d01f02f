#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "kernel/ClassDefinition.h"
#include "kernel/TextEncodingCodes.h"
#include "support/OwnedString.h"
#include "ui/Clipboard.h"
#include "ui/SmallExportsClipboard.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using test::OwnedString;

class ClipboardTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  }
  void TearDown() override {
    for (RuntimeObjectHeader* clipboard : clipboards_) RuntimeUnlockObject(clipboard);
  }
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
  OwnedString text(clipboardTextGetter(NewClipboard(), 0));
  EXPECT_EQ("gr\xC3\xBC\xC3\x9F Gott", BytesOf(text.s));
  EXPECT_EQ(kEncodingUTF8, StringEncoding(text.s));
}

TEST_F(ClipboardTest, TextInAnotherEncodingIsConvertedToUTF8) {
  RuntimeObjectHeader* clipboard = NewClipboard();
  OwnedString latin1(MakeString("caf\xE9", kEncodingLatin1));
  clipboardTextSetter(clipboard, 0, latin1.s);
  OwnedString text(clipboardTextGetter(clipboard, 0));
  EXPECT_EQ("caf\xC3\xA9", BytesOf(text.s));
}

TEST_F(ClipboardTest, EmptiedClipboardHasNoText) {
  RuntimeObjectHeader* clipboard = NewClipboard();
  SetText(clipboard, "gone soon");
  gtk_clipboard_clear(gtk_clipboard_get(gdk_atom_intern("CLIPBOARD", FALSE)));
  EXPECT_FALSE(clipboardTextAvailable(clipboard));
  OwnedString text(clipboardTextGetter(clipboard, 0));
  EXPECT_EQ(nullptr, text.s);
}

TEST_F(ClipboardTest, RawDataRoundTripsWithItsEncodingAndNulBytes) {
  RuntimeObjectHeader* clipboard = NewClipboard();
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
  AddRaw(NewClipboard(), "OLD1", "old");
  RuntimeObjectHeader* writer = NewClipboard();
  SetText(writer, "new text");
  EXPECT_FALSE(RawAvailable(writer, "OLD1"));
  EXPECT_EQ("", RawOf(writer, "OLD1"));
}

TEST_F(ClipboardTest, LaterWritesThroughTheSameObjectKeepWhatItWrote) {
  RuntimeObjectHeader* writer = NewClipboard();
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
  for (const Case& c : {Case{true, "a\nb\nc\n\nd\n"}, Case{false, "a\r\nb\rc\n\nd\r\n"}}) {
    OwnedString text(MakeString("a\r\nb\rc\n\nd\r\n"));
    ClipboardSetTextNormalised(text.s, c.normalise);
    OwnedString copied(clipboardTextGetter(NewClipboard(), 0));
    EXPECT_EQ(c.expected, BytesOf(copied.s)) << c.normalise;
  }
}

}  // namespace
}  // namespace kq
