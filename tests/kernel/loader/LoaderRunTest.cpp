/*
 * Loads small application payloads with LoadApplication and checks what each load leaves behind.
 * MarkingPayload supplies machine code that stores a known word in the loader's data block, so
 * Marker shows whether the code really ran, and its resource record lets a case trace bytes back
 * to their file offset. The payload comes either from a section of an ELF image or from loose
 * files beside the executable. Resources pile up across loads, so a case looks for the newest one,
 * and loads that end the process run in death tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "kernel/loader/Loader.h"
#include "kernel/LoaderPayloadImage.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/application/ShutdownTask.h"
#include "support/AssertRecorder.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

using namespace test;

constexpr uint32_t kMarker = 0x2A;

// mov dword [data + 0], kMarker; ret - the data address is linked as a data-block import.
PayloadParts MarkingPayload() {
  // The code is 11 bytes long: two opcode bytes, the address at offset 2, the value at offset 6
  // and the return at offset 10. The zero address is a placeholder that the import at site 2 has
  // the loader fill in; without it the store would go to address 0.
  Bytes code{0xC7, 0x05};
  PutU32(code, 0);
  PutU32(code, kMarker);
  PutU8(code, 0xC3);
  PayloadParts payload = CodePayload(code, Bytes(8, 0), SiteImport(kImportDataAddress, 2));
  payload.blocks[kBlockResources] = ResourceRecordBytes(FourCharCode("RUNT"), 4242, "resource bytes");
  return payload;
}

uint32_t Marker() { return LoadU32(static_cast<const uint8_t*>(LoaderDataBase())); }

// The entry that the latest load registered: the cases of this program load
// one payload in several ways, and every load adds its resources.
ResourceEntry LatestTypedResource(uint32_t type, uint16_t id) {
  // The post-decrement in the condition makes the first index count - 1, so the newest match wins,
  // and a count of 0 skips the loop.
  for (int32_t i = ResourceManagerCount(); i-- > 0;) {
    const ResourceEntry entry = ResourceManagerEntryAt(i);
    if (entry.type == type && entry.id == id) return entry;
  }
  return ResourceEntry{};
}

std::string WriteFile(const TempFolder& folder, const std::string& name, const Bytes& bytes) {
  return folder.Write(name, std::string(bytes.begin(), bytes.end()));
}

// The permissions /proc/self/maps gives the mapping that holds the address.
std::string PermissionsAt(const void* address) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    uintptr_t start = 0, end = 0;
    char permissions[5] = {};
    // A line counts only if both bounds and the flags were read. The end is exclusive: an address
    // equal to it is not in this mapping.
    if (std::sscanf(line.c_str(), "%x-%x %4s", &start, &end, permissions) == 3 && uintptr_t(address) >= start &&
        uintptr_t(address) < end) {
      return permissions;
    }
  }
  return "";
}

// Appends its mark to the log when the shutdown tasks run.
struct MarkingShutdownTask final : runShutdownTask {
  std::string* log;
  char mark;
  MarkingShutdownTask(std::string* into, char with) : log(into), mark(with) {}
  // The mark is written on destruction, so it also proves that the task was deleted. The log must
  // outlive the task.
  ~MarkingShutdownTask() override { log->push_back(mark); }
};

TEST(LoaderRun, CodeFromTheSectionRunsThenTheShutdownTasks) {
  TempFolder folder;
  std::vector<uint32_t> offsets;
  const Bytes image = ElfImage({{".text", {0x90}}, {".kq", SectionOf(MarkingPayload())}}, &offsets);
  const std::string path = WriteFile(folder, "app", image);
  std::string log;
  // The test gives up these pointers: the load runs and deletes the tasks, last made first, hence
  // 321.
  new MarkingShutdownTask(&log, '1');
  new MarkingShutdownTask(&log, '2');
  new MarkingShutdownTask(&log, '3');

  LoadApplication(path.c_str());

  EXPECT_EQ(kMarker, Marker());
  EXPECT_EQ("321", log);
  // A second run adds no marks, because the load has already used up the tasks.
  RunShutdownTasks();
  EXPECT_EQ("321", log);
  EXPECT_EQ(0u, uintptr_t(LoaderCodeBase()) % 4096);
  EXPECT_EQ(MarkingPayload().blocks[kBlockCode].size(), LoaderCodeSize());
  EXPECT_EQ("rwxp", PermissionsAt(LoaderCodeBase()));
  EXPECT_TRUE(Asserts().reports.empty());

  // The resource's file offset is where its bytes lie in the executable.
  const ResourceEntry resource = LatestTypedResource(FourCharCode("RUNT"), 4242);
  ASSERT_EQ(14u, resource.size);
  EXPECT_EQ("resource bytes",
            std::string(image.begin() + resource.fileOffset, image.begin() + resource.fileOffset + resource.size));
}

TEST(LoaderRun, LooseFilesAreReadFromTheExecutablesFolder) {
  TempFolder folder;
  const PayloadParts payload = MarkingPayload();
  const std::string path = folder.Write("app", "#!/bin/sh\n");  // no payload section
  for (int block = 0; block < kPayloadBlockCount; ++block) {
    if (block != kBlockSymbols) WriteFile(folder, kPayloadFileNames[block], payload.blocks[block]);
  }
  std::string log;
  new MarkingShutdownTask(&log, 'x');

  LoadApplication(path.c_str());

  EXPECT_EQ(kMarker, Marker());
  EXPECT_EQ("x", log);
  EXPECT_TRUE(Asserts().reports.empty());
  EXPECT_FALSE(LookupSymbolForAddress(LoaderCodeBase(), nullptr, nullptr));  // no symbols file: no symbols
}

TEST(LoaderRun, AnExecutableThatCannotBeOpenedIsReportedAndTheLooseFilesServe) {
  TempFolder folder;
  // A single return instruction is the whole application, hence the code size of 1 below. The
  // executable is missing but its folder exists, so this file is still found.
  WriteFile(folder, "code.dat", Bytes{0xC3});
  const std::string path = folder.path + "/missing";
  LoadApplication(path.c_str());
  ASSERT_EQ(1u, Asserts().reports.size());
  EXPECT_EQ("exeFile", Asserts().reports[0].condition);
  EXPECT_EQ("Can't open executable " + path, Asserts().reports[0].message);
  EXPECT_EQ(1u, LoaderCodeSize());
}

TEST(LoaderRunDeathTest, NoPayloadEndsWithAMessage) {
  TempFolder folder;
  const std::string path = folder.Write("app", "#!/bin/sh\n");
  // The exit happens in the death test's child process, so this process can go on to the second
  // load.
  EXPECT_EXIT(LoadApplication(path.c_str()), testing::ExitedWithCode(1), "^kqrt: .*/app carries no application\n$");
  const std::string empty = WriteFile(folder, "empty", ElfImage({{".kq", SectionOf(PayloadParts{})}}));
  EXPECT_EXIT(LoadApplication(empty.c_str()), testing::ExitedWithCode(1), "carries no application");
}

TEST(LoaderRunDeathTest, DamagedPayloadEndsWithAMessage) {
  TempFolder folder;
  PayloadParts payload = MarkingPayload();
  // The code block has 11 bytes and a site takes four: 8 + 4 = 12 passes the end by one.
  payload.blocks[kBlockImports] = SiteImport(kImportDataAddress, 8);  // the word would pass the code's end
  const std::string path = WriteFile(folder, "app", ElfImage({{".kq", SectionOf(payload)}}));
  EXPECT_EXIT(LoadApplication(path.c_str()), testing::ExitedWithCode(1),
              "^kqrt: .*/app: damaged application payload: import record at byte 0 of the imports block: "
              "site 8 lies outside the code block\n$");
  Bytes cut = ElfImage({{".kq", SectionOf(payload)}});
  const std::string section = WriteFile(folder, "cut", Bytes(cut.begin(), cut.begin() + 60));
  EXPECT_EXIT(LoadApplication(section.c_str()), testing::ExitedWithCode(1), "damaged application payload");
}

}  // namespace
}  // namespace kq
