#include "kernel/platform/ShowURLPosix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "kernel/MainLoopTasks.h"
#include "support/OwnedString.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

using test::BytesOf;
using test::FileText;
using test::MainLoopTasksFinish;
using test::MakeString;
using test::OwnedString;
using test::TempFolder;

// The browser is read from the environment once per process: every test
// shares one recording script, which writes its argument count and first argument.
class ShowURLTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp = new TempFolder;
    // The script finds its own folder from $0, so the recording lands beside it in the shared
    // temporary folder.
    std::string browser =
        temp->Write("browser", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/arguments\"\n");
    ASSERT_EQ(0, chmod(browser.c_str(), 0755));
    ASSERT_EQ(0, setenv("BROWSER", browser.c_str(), 1));
  }
  static void TearDownTestSuite() { delete temp; }

  // What the browser received for the URL.
  static std::string Shown(const std::string& url, bool encode) {
    const std::string arguments = temp->path + "/arguments";
    // Without this, a browser that failed to start would leave the previous URL's recording to be
    // read as the new one.
    std::remove(arguments.c_str());
    OwnedString text(MakeString(url, kEncodingUTF8));
    if (encode) {
      GlobalShowURL(text.s);
    } else {
      ShowURL(text.s, false);
    }
    // The browser is started without waiting, so the recording is complete only after the main
    // loop has finished its tasks.
    EXPECT_TRUE(MainLoopTasksFinish());
    return FileText(arguments);
  }

  static TempFolder* temp;
};

TempFolder* ShowURLTest::temp = nullptr;

TEST_F(ShowURLTest, BrowserGetsTheURLAsOneArgumentThatNoShellReads) {
  const std::string& folder = temp->path;
  // The space becomes %20 and the two UTF-8 bytes of the accented letter become %C3%A9, while $,
  // parentheses, ?, & and # pass unchanged.
  EXPECT_EQ("1|http://example.com/a%20b?q=$(touch%20" + folder + "/pwned)&r=caf%C3%A9#top",
            Shown("http://example.com/a b?q=$(touch " + folder + "/pwned)&r=caf\xC3\xA9#top", true));
  EXPECT_NE(0, access((folder + "/pwned").c_str(), F_OK));
}

TEST_F(ShowURLTest, URLIsNeverTakenForAnOption) {
  struct Case {
    std::string url;
    bool encode;
    std::string received;
  };
  // A leading dash becomes %2D with or without encoding, so "-new-window" arrives as
  // "%2Dnew-window". Without encoding the space stays, and a dash further inside a URL is left
  // alone.
  const Case cases[] = {
      {"--utility-cmd-prefix=touch /tmp/x", true, "1|%2D-utility-cmd-prefix=touch%20/tmp/x"},
      {"--utility-cmd-prefix=touch /tmp/x", false, "1|%2D-utility-cmd-prefix=touch /tmp/x"},
      {"-new-window", false, "1|%2Dnew-window"},
      {"-", true, "1|%2D"},
      {"http://example.com/-x", false, "1|http://example.com/-x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.received, Shown(c.url, c.encode)) << c.url << (c.encode ? " encoded" : "");
  }
}

TEST(EscapeCharactersTest, BackslashGoesBeforeEveryListedByte) {
  struct Case {
    std::string text;
    TextEncodingCode encoding;
    std::string escaped;
  };
  // The Latin-1 byte E9 comes out as the UTF-8 pair C3 A9, and only the listed space after it gets
  // a backslash.
  for (const Case& c : {Case{"a b'c", kEncodingASCII, "a\\ b\\'c"}, Case{"", kEncodingASCII, ""},
                        Case{"\xE9 e", kEncodingLatin1, "\xC3\xA9\\ e"}}) {
    OwnedString s(MakeString(c.text, c.encoding));
    OwnedString escaped(EscapeCharacters(s.s, " '"));
    EXPECT_EQ(c.escaped, BytesOf(escaped.s)) << c.text;
  }
  // Nothing here needs escaping, yet the result is still converted to UTF-8.
  OwnedString latin1(MakeString("\xE9", kEncodingLatin1));
  OwnedString converted(EscapeCharacters(latin1.s, " "));
  EXPECT_EQ(kEncodingUTF8, StringEncoding(converted.s));
}

}  // namespace
}  // namespace kq
