/*
 * Gives a test a temporary folder and runs shell commands inside it, capturing their exit status
 * and output. Kqpack, Assemble and CompileC build a command line and pass it to Run, which sends
 * the output to .out and .err in the folder and copies both into the result, because the next
 * command overwrites them. File names are taken relative to the folder. The destructor deletes the
 * folder, so paths handed out must not be used after the Workspace is gone.
 */
#include "KqpackHarness.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "support/TempFolder.h"

namespace kq::test {

namespace fs = std::filesystem;

// Single quotes stop the shell from expanding anything, but a quote cannot stand inside them, so
// it closes, adds an escaped quote and reopens: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string KqrtPath() { return KQRT_PATH; }

Workspace::Workspace() {
  std::string pattern = (fs::temp_directory_path() / "kqpack-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real folder name once the
  // call succeeds.
  root_ = mkdtemp(pattern.data()) ? pattern : "";
  if (root_.empty()) ADD_FAILURE() << "cannot create a scratch folder";
}

Workspace::~Workspace() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  if (!root_.empty()) fs::remove_all(root_, ignored);
}

std::string Workspace::Path(const std::string& name) const { return (fs::path(root_) / name).string(); }

void Workspace::WriteText(const std::string& name, const std::string& text) const {
  std::ofstream(Path(name), std::ios::binary) << text;
}

void Workspace::WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
  std::ofstream(Path(name), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> Workspace::ReadBytes(const std::string& name) const {
  const std::string bytes = FileText(Path(name));
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool Workspace::Exists(const std::string& name) const { return fs::exists(Path(name)); }

CommandResult Workspace::Run(const std::string& command) const {
  std::string out = Path(".out"), err = Path(".err");
  // The redirections bind to the last command of a pipeline, so out holds what the last stage
  // printed and the status is that stage's.
  int raw = std::system(("cd " + Quote(root_) + " && " + command + " >" + Quote(out) + " 2>" + Quote(err)).c_str());
  CommandResult result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", ""};
  std::vector<uint8_t> outBytes = ReadBytes(".out"), errBytes = ReadBytes(".err");
  result.out.assign(outBytes.begin(), outBytes.end());
  result.err.assign(errBytes.begin(), errBytes.end());
  return result;
}

CommandResult Workspace::Kqpack(const std::string& arguments) const {
  return Run(Quote(KQPACK_PATH) + " " + arguments);
}

std::string Workspace::Assemble(const std::string& name, const std::string& source) const {
  WriteText(name + ".s", source);
  CommandResult result = Run("as --32 -I " + Quote(KQRT_SDK_INCLUDE) + " -o " + Quote(name + ".o") + " " + Quote(name + ".s"));
  // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and cannot be
  // used in a function that returns one.
  EXPECT_EQ(result.status, 0) << result.err;
  return Path(name + ".o");
}

std::string Workspace::CompileC(const std::string& name, const std::string& source) const {
  WriteText(name + ".c", source);
  CommandResult result = Run("gcc -m32 -fno-pic -O0 -Wall -Wextra -Werror -I " + Quote(KQRT_SDK_INCLUDE) + " -c -o " +
                             Quote(name + ".o") + " " + Quote(name + ".c"));
  EXPECT_EQ(result.status, 0) << result.err;
  return Path(name + ".o");
}

}  // namespace kq::test
