// Runs kqpack and the toolchain inside a scratch folder for the builder's tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kq::test {

struct CommandResult {
  int status;  // exit status, -1 when the command did not exit normally
  std::string out;
  std::string err;
};

class Workspace {
 public:
  Workspace();
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  std::string Path(const std::string& name) const;
  void WriteText(const std::string& name, const std::string& text) const;
  void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const;
  std::vector<uint8_t> ReadBytes(const std::string& name) const;
  bool Exists(const std::string& name) const;

  // Each returns the object's path and fails the test when the tool fails.
  std::string Assemble(const std::string& name, const std::string& source) const;
  std::string CompileC(const std::string& name, const std::string& source) const;

  CommandResult Run(const std::string& command) const;
  CommandResult Kqpack(const std::string& arguments) const;

 private:
  std::string root_;
};

std::string Quote(const std::string& text);
std::string KqrtPath();

}  // namespace kq::test
