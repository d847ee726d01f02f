// Runs a harness once over every file in the folders given: its seeds and the
// inputs that once made it fail. The normal test suite runs this, so a saved
// finding stays fixed in every build, the sanitized one above all.
#include <dirent.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> files;
  if (DIR* listing = opendir(folder.c_str())) {
    // readdir64: a 32-bit readdir fails on file systems whose directory
    // offsets need 64 bits (seen under qemu-user on ext4).
    while (dirent64* entry = readdir64(listing)) {
      if (entry->d_name[0] != '.') files.push_back(folder + "/" + entry->d_name);
    }
    closedir(listing);
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  size_t replayed = 0;
  for (int i = 1; i < argc; ++i) {
    for (const std::string& path : FilesIn(argv[i])) {
      std::ifstream file(path, std::ios::binary);
      const std::vector<uint8_t> input{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
      // Named first, so that the input that fails is the last one named.
      std::fprintf(stderr, "%s\n", path.c_str());
      LLVMFuzzerTestOneInput(input.data(), input.size());
      ++replayed;
    }
  }
  std::printf("replayed %zu inputs\n", replayed);
  // A harness without a single input to replay proves nothing.
  return replayed ? 0 : 1;
}
