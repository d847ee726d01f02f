// Reading standard input with an encoding: the bytes are tagged, not converted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "lang/StandardStreams.h"
#include "lang/TextEncodingClass.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using test::BytesOf;
using test::OwnedString;

// Standard input reads from a pipe holding the given bytes while the object lives.
class StandardInputFrom {
 public:
  explicit StandardInputFrom(const std::string& bytes) : mSaved(dup(STDIN_FILENO)) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    EXPECT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(ends[1]);
    dup2(ends[0], STDIN_FILENO);
    close(ends[0]);
  }
  StandardInputFrom(const StandardInputFrom&) = delete;
  StandardInputFrom& operator=(const StandardInputFrom&) = delete;
  ~StandardInputFrom() {
    dup2(mSaved, STDIN_FILENO);
    close(mSaved);
  }

 private:
  int mSaved;
};

TEST(TextEncodingClassStandardInputTest, ReadTagsTheBytesWithTheEncoding) {
  StandardInputFrom input("caf\xE9" "caf\xC3\xA9");
  TextEncodingObject* latin1 = EncodingsGetFromCode(kEncodingLatin1);
  OwnedString tagged(RuntimeStdInputRead(nullptr, 4, latin1));
  EXPECT_EQ(BytesOf(tagged.s), "caf\xE9");
  EXPECT_EQ(StringEncoding(tagged.s), kEncodingLatin1);
  OwnedString plain(RuntimeStdInputRead(nullptr, 5, nullptr));
  EXPECT_EQ(BytesOf(plain.s), "caf\xC3\xA9");
  EXPECT_EQ(StringEncoding(plain.s), kEncodingUTF8);
  RuntimeUnlockObject(&latin1->header);
}

}  // namespace
}  // namespace kq
