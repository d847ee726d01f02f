/*
 * Takes the application from payload bytes to running code: blocks are read, planned, copied into
 * lasting memory, linked and handed to LoaderKeep, and only then is the code called. The plan must
 * be complete before anything is copied, because linking and registration rely on its checks and
 * report no error back. A failure that a step does report ends the process through Refuse.
 */
#include "kernel/loader/Loader.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "kernel/loader/LoaderImports.h"
#include "kernel/loader/LoaderMemory.h"
#include "kernel/loader/LoaderPayloadSource.h"
#include "kernel/loader/LoaderRecords.h"
#include "kernel/loader/LoaderState.h"
#include "kernel/application/ShutdownTask.h"

namespace kq {
namespace {

[[noreturn]] void Refuse(const std::string& message) {
  std::fprintf(stderr, "kqrt: %s\n", message.c_str());
  std::exit(1);
}

// Everything is checked before the first byte is placed, so a damaged payload changes nothing.
LoadPlan PlanOrRefuse(const std::string& path, const PayloadBlocks& blocks) {
  // Also reached when there is neither a payload section nor a loose code file, since a missing
  // file reads as an empty block.
  if (blocks[kBlockCode].size == 0) Refuse(path + " carries no application");
  LoadPlan plan;
  std::string error;
  if (!PlanPayload(blocks, &plan, &error)) Refuse(path + ": damaged application payload: " + error);
  return plan;
}

LoadedApplication PlaceOrRefuse(const PayloadBlocks& blocks, std::vector<SymbolRecord> symbols) {
  LoadedApplication application;
  std::string error;
  application.code = PlaceCode(blocks[kBlockCode], &error);
  if (!application.code) Refuse(error);
  application.codeSize = blocks[kBlockCode].size;
  application.data = KeepBlock(blocks[kBlockData]);
  application.dataSize = blocks[kBlockData].size;
  StringProtectRange(application.data, application.dataSize);  // its string constants are never freed
  application.symbols = {KeepBlock(blocks[kBlockSymbols]), blocks[kBlockSymbols].size};
  application.symbolRecords = std::move(symbols);
  application.resources = KeepBlock(blocks[kBlockResources]);
  application.options = KeepBlock(blocks[kBlockOptions]);
  return application;
}

// Reads, checks, places and links the payload, and hands over its records;
// the file is let go before the application runs.
uint8_t* LoadAndLink(const std::string& path) {
  PayloadSource source;
  std::string error;
  if (!source.Read(path, &error)) Refuse(path + ": damaged application payload: " + error);
  const PayloadBlocks& blocks = source.Blocks();
  LoadPlan plan = PlanOrRefuse(path, blocks);

  LoadedApplication application = PlaceOrRefuse(blocks, std::move(plan.symbols));
  // Taken now because the application is moved away below, while the address is still needed for
  // the call.
  uint8_t* code = application.code;
  // The plan still views the source's bytes, so linking has to happen while source lives; the
  // patches go into the placed copies.
  ApplyImports(plan.imports, code, application.data);
  RegisterResources(plan.resources, application.resources, blocks.resourcesFileBase);
  ApplyOptions(plan.options, application.options);
  LoaderKeep(std::move(application));
  return code;
}

}  // namespace

// A nil path becomes an empty one, which cannot be opened, so the loose files are then looked for
// in the current folder.
void LoadApplication(const char* executablePath) {
  uint8_t* code = LoadAndLink(executablePath ? executablePath : "");
  // Shutdown tasks run here only if the application's code returns; a process exit inside it never
  // reaches the next line.
  reinterpret_cast<void (*)()>(code)();
  RunShutdownTasks();
}

}  // namespace kq
