/*
 * Checks that LinkerScriptGroup returns, in order, the names listed in a script's GROUP.
 */
#include "kernel/platform/LinkerScript.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

struct GroupCase {
  const char* script;
  std::vector<std::string> libraries;
};

// A missing closing parenthesis still gives the names read so far, here two, while a bare GROUP or
// an INPUT gives none.
TEST(LinkerScript, GroupNamesTheLibrariesBetweenItsParentheses) {
  const GroupCase cases[] = {
      {"/* GNU ld script */\nGROUP ( /lib/libc.so.6 /usr/lib/libc_nonshared.a )\n",
       {"/lib/libc.so.6", "/usr/lib/libc_nonshared.a"}},
      {"GROUP(a  b)", {"a", "b"}},
      {"GROUP ( unclosed lib", {"unclosed", "lib"}},
      {"GROUP ( )", {}},
      {"GROUP", {}},
      {"INPUT ( liba.so )", {}},
      {"", {}},
  };
  for (const GroupCase& c : cases) EXPECT_EQ(c.libraries, LinkerScriptGroup(c.script)) << c.script;
}

}  // namespace
}  // namespace kq
