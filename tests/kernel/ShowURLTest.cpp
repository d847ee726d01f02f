/*
 * Checks how a URL reaches the program named in BROWSER, and how EscapeCharacters inserts its
 * backslashes. The first test makes a shell script the browser, lets it write its argument count
 * and first argument to a file, and reads that file once the main loop's tasks have finished.
 */
#include "kernel/ShowURLPosix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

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

TEST(ShowURLTest, BrowserGetsTheURLAsOneArgumentThatNoShellReads) {
  TempFolder temp;
  const std::string& folder = temp.path;
  std::string browser = temp.Write("browser", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/arguments\"\n");
  ASSERT_EQ(0, chmod(browser.c_str(), 0755));
  ASSERT_EQ(0, setenv("BROWSER", browser.c_str(), 1));

  OwnedString url(MakeString("http://example.com/a b?q=$(touch " + folder + "/pwned)&r=caf\xC3\xA9#top",
                             kEncodingUTF8));
  GlobalShowURL(url.s);
  EXPECT_TRUE(MainLoopTasksFinish());
  // The space turns into %20 and the bytes C3 A9 into %C3%A9, while ?, $, ( and # stay as they
  // are.
  EXPECT_EQ("1|http://example.com/a%20b?q=$(touch%20" + folder + "/pwned)&r=caf%C3%A9#top",
            FileText(folder + "/arguments"));
  // This file would exist only if a shell had expanded the $(touch ...) part.
  EXPECT_NE(0, access((folder + "/pwned").c_str(), F_OK));
}

TEST(EscapeCharactersTest, BackslashGoesBeforeEveryListedByte) {
  struct Case {
    std::string text;
    TextEncodingCode encoding;
    std::string escaped;
  };
  for (const Case& c : {Case{"a b'c", kEncodingASCII, "a\\ b\\'c"}, Case{"", kEncodingASCII, ""},
                        Case{"\xE9 e", kEncodingLatin1, "\xC3\xA9\\ e"}}) {
    OwnedString s(MakeString(c.text, c.encoding));
    OwnedString escaped(EscapeCharacters(s.s, " '"));
    EXPECT_EQ(c.escaped, BytesOf(escaped.s)) << c.text;
  }
  OwnedString latin1(MakeString("\xE9", kEncodingLatin1));
  OwnedString converted(EscapeCharacters(latin1.s, " "));
  EXPECT_EQ(kEncodingUTF8, StringEncoding(converted.s));
}

}  // namespace
}  // namespace kq
