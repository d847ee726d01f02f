// Feeds the loader's payload reading and checking a few hundred thousand
// mutated payloads. Nothing is executed or patched: the reading and checking
// are pure functions over bytes. An input that crashes them is written to
// payload-crash-<seed>-<iteration>.bin in the current folder; such files
// belong in tests/kernel/payload-seeds/, where a test reads them all.
//
//   kqrt_fuzz_payload [iterations [seed [seed folder]]]
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "kernel/LoaderPayloadImage.h"
#include "kernel/loader/LoaderPlan.h"

namespace {

using namespace kq;
using namespace kq::test;

// The input being tried, for the crash handler.
Bytes gInput;
char gCrashFile[128];

extern "C" void SaveCrashingInput(int signal) {
  const int file = open(gCrashFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file >= 0) {
    ssize_t written = write(file, gInput.data(), gInput.size());
    (void)written;
    close(file);
  }
  const char note[] = "kqrt_fuzz_payload: crashed; input saved\n";
  ssize_t noted = write(2, note, sizeof note - 1);
  (void)noted;
  ::signal(signal, SIG_DFL);
  raise(signal);
}

void CatchCrashes() {
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(signal, SaveCrashingInput);
}

// A payload with records of every kind: chains, block addresses, string
// constants, resources, icons, a version record and symbols.
PayloadParts FullPayload() {
  PayloadParts payload;
  Bytes& code = payload.blocks[kBlockCode];
  code.assign(64, 0x90);
  StoreU32(code, 4, 12);
  StoreU32(code, 12, 0);
  StoreU32(code, 20, 8);   // data offset
  StoreU32(code, 28, 40);  // code offset
  StoreU32(code, 36, 16);  // string record
  StoreU32(code, 44, 0);   // library chain end
  payload.blocks[kBlockData] = Bytes(16, 0);
  PutBytes(payload.blocks[kBlockData], StringConstant("fuzz"));
  Bytes& imports = payload.blocks[kBlockImports];
  PutBytes(imports, RuntimeImport("RuntimeLockString", kImportModeRelative, 4));
  PutBytes(imports, RuntimeImport("stringlen", kImportModeAbsolute, 0));
  PutBytes(imports, SiteImport(kImportDataAddress, 20));
  PutBytes(imports, SiteImport(kImportCodeAddress, 28));
  PutBytes(imports, SiteImport(kImportStringConstant, 36));
  PutBytes(imports, LibraryImport("puts", "libc.so.6", 44));
  PutU8(imports, 9);
  payload.blocks[kBlockSymbols] = SymbolsBlock({{0, "Main"}, {32, "Helper"}});
  Bytes& resources = payload.blocks[kBlockResources];
  PutBytes(resources, ResourceRecordBytes(FourCharCode("TEXT"), 128, "text"));
  PutBytes(resources, ResourceRecordBytes(1, 0, "named", "Read Me"));
  Bytes& options = payload.blocks[kBlockOptions];
  PutBytes(options, IconOption(2, 2, 0x40));
  PutBytes(options, VersionOption({1, 2, 3, 4, 5, 6}, {"1.0", "One", "pkg"}));
  return payload;
}

// Either a whole file image, or a payload whose blocks are mutated one by one
// (so that their sizes stay right and the records themselves are tried).
struct Input {
  Bytes image;
  PayloadParts payload;
  bool isPayload;
};

std::vector<Input> BaseInputs(const char* seedFolder) {
  const PayloadParts full = FullPayload();
  PayloadParts small;
  small.blocks[kBlockCode] = {0xC3};
  std::vector<Input> inputs = {{{}, full, true},
                               {ElfImage({{".kq", SectionOf(full)}}), {}, false},
                               {ElfImage({{".text", {0x90}}, {".kqx", {1}}, {".kq", SectionOf(small)}}), {}, false}};
  DIR* folder = seedFolder ? opendir(seedFolder) : nullptr;
  // readdir64: a 32-bit readdir fails on file systems whose directory offsets
  // need 64 bits (seen under qemu-user on ext4).
  while (dirent64* entry = folder ? readdir64(folder) : nullptr) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream file(std::string(seedFolder) + "/" + entry->d_name, std::ios::binary);
    inputs.push_back({Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), {}, false});
  }
  if (folder) closedir(folder);
  return inputs;
}

// Values that sit on the edges of sizes, offsets and counts.
uint32_t InterestingWord(std::mt19937& random, uint32_t size) {
  const uint32_t words[] = {0,          1,          2,          3,          4,    7,        8,        14,
                            20,         24,         0x7F,       0x80,       0xFF, 0x100,    0xFFFF,   0x7FFFFFFF,
                            0x80000000, 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFC, size, size - 1, size - 4, size + 1};
  return words[random() % std::size(words)];
}

void Mutate(Bytes& input, std::mt19937& random) {
  const int count = 1 + int(random() % 4);
  for (int i = 0; i < count && !input.empty(); ++i) {
    const size_t at = random() % input.size();
    switch (random() % 6) {
      case 0:
        input[at] ^= uint8_t(1u << (random() % 8));
        break;
      case 1:
        input[at] = uint8_t(InterestingWord(random, uint32_t(input.size())));
        break;
      case 2:
        if (at + 4 <= input.size()) StoreU32(input, at, InterestingWord(random, uint32_t(input.size())));
        break;
      case 3:
        input.resize(at);
        break;
      case 4:
        input.erase(input.begin() + at, input.begin() + std::min(input.size(), at + 1 + random() % 16));
        break;
      default: {
        const size_t length = std::min(input.size() - at, size_t(1 + random() % 16));
        Bytes chunk(input.begin() + at, input.begin() + at + length);
        input.insert(input.begin() + random() % input.size(), chunk.begin(), chunk.end());
      }
    }
  }
}

struct Outcomes {
  long absent = 0, damaged = 0, refused = 0, planned = 0;
};

void Try(const Bytes& input, Outcomes* outcomes) {
  PayloadBlocks blocks;
  std::string error;
  switch (ReadPayloadFromImage(ViewOf(input), &blocks, &error)) {
    case PayloadSearch::kAbsent:
      ++outcomes->absent;
      return;
    case PayloadSearch::kDamaged:
      ++outcomes->damaged;
      return;
    case PayloadSearch::kFound:
      break;
  }
  LoadPlan plan;
  ++(PlanPayload(blocks, &plan, &error) ? outcomes->planned : outcomes->refused);
}

}  // namespace

int main(int argc, char** argv) {
  const long iterations = argc > 1 ? std::atol(argv[1]) : 300000;
  const unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 0)) : 1;
  const std::vector<Input> bases = BaseInputs(argc > 3 ? argv[3] : nullptr);
  std::mt19937 random(seed);
  Outcomes outcomes;
  CatchCrashes();
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < iterations; ++i) {
    const Input& base = bases[random() % bases.size()];
    if (base.isPayload) {
      PayloadParts payload = base.payload;
      Mutate(payload.blocks[random() % kPayloadBlockCount], random);
      gInput = ElfImage({{".kq", SectionOf(payload)}});
    } else {
      gInput = base.image;
      Mutate(gInput, random);
    }
    std::snprintf(gCrashFile, sizeof gCrashFile, "payload-crash-%u-%ld.bin", seed, i);
    Try(gInput, &outcomes);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "%ld payloads (seed %u, %zu base inputs) in %.1f s: %ld without payload, %ld damaged sections, "
      "%ld refused, %ld accepted; no crash\n",
      iterations, seed, bases.size(), seconds, outcomes.absent, outcomes.damaged, outcomes.refused, outcomes.planned);
  return 0;
}
