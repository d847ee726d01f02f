/*
 * Carries a payload inside an ELF executable and gets it back. AttachKqSection writes the encoded
 * blocks to a temporary file, has objcopy add it as a section of a copied executable, then reads
 * that copy through ReadKqPayload to compare. Reading finds the section's offset by name and then
 * follows the size in front of each block, so the encoder and the reader must agree on the number
 * and order of blocks.
 */
#include "KqSection.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "ByteReader.h"
#include "FileBytes.h"
#include "PackError.h"

extern char** environ;

namespace kq {

namespace {

constexpr size_t kSectionNameBytes = sizeof kPayloadSectionName;  // with its NUL

uint16_t LoadU16(const Bytes& bytes, size_t offset, const std::string& what) {
  ByteReader reader(bytes, what);
  reader.Seek(offset);
  return reader.U16();
}

// The NUL is part of the comparison, so .kqx doesn't match. The first test keeps the subtraction
// from wrapping.
bool NameMatches(const Bytes& names, uint32_t offset) {
  return offset < names.size() && names.size() - offset >= kSectionNameBytes &&
         std::memcmp(names.data() + offset, kPayloadSectionName, kSectionNameBytes) == 0;
}

// A temporary file that is removed when the builder is done with it.
class TemporaryFile {
 public:
  // mkstemp replaces the X's in place, so it needs a writable, terminated buffer. It also creates
  // the file, which keeps the name taken after the descriptor is closed.
  TemporaryFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kqpack-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int descriptor = mkstemp(name.data());
    if (descriptor < 0) throw PackError("cannot create a temporary file: " + std::string(std::strerror(errno)));
    close(descriptor);
    path_ = name.data();
  }
  ~TemporaryFile() { std::remove(path_.c_str()); }
  // A copy would remove the same file a second time, perhaps while the other object still uses it.
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Starts the program directly, without a shell, so spaces and quotes in paths need no escaping.
// argv only borrows the strings, which outlive the call.
void RunTool(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) throw PackError("cannot run " + arguments[0] + ": " + std::strerror(error));
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw PackError("lost track of " + arguments[0] + ": " + std::strerror(errno));
  }
  // A child killed by a signal has no exit code and counts as failed too.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw PackError(arguments[0] + " failed");
}

}  // namespace

Bytes EncodeKqSection(const Payload& payload) {
  Bytes section;
  for (const Bytes& block : payload.blocks) {
    PutU32(section, uint32_t(block.size()));
    PutBytes(section, block);
  }
  return section;
}

std::optional<uint32_t> FindKqSection(const Bytes& executable, const std::string& path) {
  std::string what = path + " (ELF header)";
  if (executable.size() < 4 || std::memcmp(executable.data(),
                                           "\x7f"
                                           "ELF",
                                           4) != 0)
    throw PackError(path + ": not an ELF file");
  if (executable[4] != 1) throw PackError(path + ": not a 32-bit ELF file");
  uint32_t tableOffset = LoadU32(executable, 32, what);
  uint16_t entrySize = LoadU16(executable, 46, what);
  uint16_t count = LoadU16(executable, 48, what);
  uint16_t namesIndex = LoadU16(executable, 50, what);
  what = path + " (section header table)";
  // Worked out at 64 bits so that a large table offset can't wrap round to a position inside the
  // file.
  uint64_t namesHeader = uint64_t(tableOffset) + uint64_t(namesIndex) * entrySize;
  uint32_t namesOffset = LoadU32(executable, namesHeader + 16, what);
  uint32_t namesSize = LoadU32(executable, namesHeader + 20, what);
  ByteReader reader(executable, path + " (section name table)");
  reader.Seek(namesOffset);
  Bytes names = reader.Take(namesSize);
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t header = uint64_t(tableOffset) + uint64_t(i) * entrySize;
    if (NameMatches(names, LoadU32(executable, header, what))) return LoadU32(executable, header + 16, what);
  }
  return std::nullopt;
}

Payload ReadKqPayload(const std::string& executablePath) {
  Bytes executable = ReadFileBytes(executablePath);
  std::optional<uint32_t> offset = FindKqSection(executable, executablePath);
  if (!offset) throw PackError(executablePath + " carries no " + kPayloadSectionName + " section");
  ByteReader reader(executable, executablePath + " (" + kPayloadSectionName + " section)");
  reader.Seek(*offset);
  Payload payload;
  // A size larger than what is left makes Take throw; the size in the section header isn't
  // consulted.
  for (Bytes& block : payload.blocks) block = reader.Take(reader.U32());
  return payload;
}

void AttachKqSection(const std::string& runtimePath, const std::string& outputPath, const Payload& payload) {
  TemporaryFile section;
  WriteFileBytes(section.path(), EncodeKqSection(payload));
  std::string name = kPayloadSectionName;
  // An old payload section has to go when the new one is added, because FindKqSection returns the
  // first match.
  RunTool({"objcopy", "--remove-section=" + name, "--add-section", name + "=" + section.path(), "--set-section-flags",
           name + "=noload,readonly", runtimePath, outputPath});
  if (ReadKqPayload(outputPath).blocks != payload.blocks)
    throw PackError(outputPath + ": the attached " + name + " section does not read back as written");
}

}  // namespace kq
