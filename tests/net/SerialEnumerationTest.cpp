/*
 * Checks how the lister numbers serial devices by running it as a separate process over a /dev
 * that holds only the names a test chose. Each test maps names such as ttyS0 onto pseudo-terminal
 * slaves, ListInFreshDev runs the script that binds them, and the whole output is compared as one
 * string. The fixture owns the pairs, so the slaves exist while the lister runs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/SerialTestSupport.h"
#include "support/TempFolder.h"

namespace kq::test {
namespace {

// Makes a fresh /dev in a private mount namespace: null, urandom, ptmx and
// pts from the real one, and each further "NAME=PTS" argument binds the
// pseudo-terminal slave numbered PTS on /dev/NAME. Then runs the lister.
const char kFreshDev[] = R"sh(set -e
old=$1; shift
mount --rbind /dev "$old"
mount -t tmpfs none /dev
for name in null urandom ptmx; do touch /dev/$name; mount --bind "$old/$name" /dev/$name; done
mkdir /dev/pts; mount --bind "$old/pts" /dev/pts
for device in "$@"; do
  name=${device%%=*}
  mkdir -p "$(dirname /dev/$name)"
  touch /dev/$name
  mount --bind "$old/pts/${device#*=}" /dev/$name
done
exec ")sh" KQRT_SERIAL_DEVICE_LIST "\"\n";

// Keeps what follows the last slash: /dev/pts/7 gives 7, the name the script binds from under pts.
std::string SlaveNumber(const PtyPair& pty) { return pty.slavePath.substr(pty.slavePath.rfind('/') + 1); }

// The lister's output, or "" when no namespace could be made.
std::string ListInFreshDev(const std::vector<std::string>& devices) {
  // Holds the script and also serves as its first argument, the folder where the real /dev stays
  // reachable once the tmpfs covers it.
  const TempFolder scratch;
  const std::string script = scratch.Write("fresh-dev.sh", kFreshDev);
  std::string command = "unshare -m sh " + script + " " + scratch.path;
  for (const std::string& device : devices) command += " " + device;
  std::string output;
  // Standard error is merged in, so a failed mount shows up in the compared text.
  if (FILE* lister = popen((command + " 2>&1").c_str(), "r")) {
    char line[512];
    while (fgets(line, sizeof line, lister)) output += line;
    pclose(lister);
  }
  return output;
}

class SerialEnumerationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("unshare -m true 2>/dev/null") != 0) GTEST_SKIP() << "no private mount namespace here";
  }
  PtyPair ptys[4];
};

TEST_F(SerialEnumerationTest, CountEndsAtTheFirstMissingNumber) {
  // ttyS3 exists, but the missing ttyS2 ends the count at 2.
  const std::string output =
      ListInFreshDev({"ttyS0=" + SlaveNumber(ptys[0]), "ttyS1=" + SlaveNumber(ptys[1]),
                      "ttyS3=" + SlaveNumber(ptys[3])});
  EXPECT_EQ("count 2\nport 0 /dev/ttyS0\nport 1 /dev/ttyS1\nraised OutOfBoundsException\nnil past the end\n",
            output);
}

TEST_F(SerialEnumerationTest, TtsFolderSwitchesThePrefix) {
  // ttyS0 is present too, yet must not be listed beside the tts entries.
  const std::string output =
      ListInFreshDev({"tts/0=" + SlaveNumber(ptys[0]), "tts/1=" + SlaveNumber(ptys[1]),
                      "tts/2=" + SlaveNumber(ptys[2]), "ttyS0=" + SlaveNumber(ptys[3])});
  EXPECT_EQ(
      "count 3\nport 0 /dev/tts/0\nport 1 /dev/tts/1\nport 2 /dev/tts/2\nraised OutOfBoundsException\n"
      "nil past the end\n",
      output);
}

TEST_F(SerialEnumerationTest, NoDevicesCountNone) {
  EXPECT_EQ("count 0\nraised OutOfBoundsException\nnil past the end\n", ListInFreshDev({}));
}

}  // namespace
}  // namespace kq::test
