// What loading a payload will do, worked out from its bytes before anything
// is written: every site, record and name is checked against its block here,
// so the steps that patch memory and register resources need no checks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kernel/loader/LoaderPayload.h"
#include "kernel/loader/RelocEntry.h"

namespace kq {

// One record of the imports block as its bytes have it: names view the block
// (linking takes a name only to its first NUL, as a C text would end there).
struct ImportRecord {
  ImportRecordKind kind;
  bool relative = false;      // run-time functions: a call displacement instead of an address
  std::string_view name;      // run-time or library function
  std::string_view library;   // library functions
  uint32_t firstSite = 0;     // the chain's head (kChainEnd: none), or the one site
  uint32_t stringRecord = 0;  // string constants: data offset of the record
  RelocEntry* exported = nullptr;  // run-time functions: what the name links to; nil when it is not exported
};

// A checked imports block: every record fits, every site lies in the code
// block and is patched once, every string constant lies in the data block.
// Linking reads the records again, and the chain words and string offsets
// from the checked code block (it may be the block being patched, as each
// word is read before its site is patched). Only the export that each
// run-time function's name links to is kept, so that no name is looked up
// twice; libraries are opened only when linking.
struct ImportPlan {
  ByteView imports;
  ByteView code;
  std::vector<RelocEntry*> runtimeExports;  // in record order; nil for names not exported
};

struct ResourceRecord {
  uint32_t type;  // four-character code, or the kind of a named resource
  uint16_t id;
  bool named;
  uint32_t dataOffset;  // in the resources block
  uint32_t size;
  uint32_t nameOffset;  // named: a NUL-terminated name inside the block
};

struct OptionRecord {
  enum Kind { kIcon, kVersion, kUnknown } kind;
  uint32_t offset;  // of the bytes after the kind byte (kUnknown: of the kind byte)
  uint32_t length;  // icons: the pixel bytes; version: the whole record after the kind byte
  uint8_t width = 0;
  uint8_t height = 0;
};

struct SymbolRecord {
  uint32_t codeOffset;
  uint32_t nameOffset;  // in the symbols block, NUL-terminated
};

struct LoadPlan {
  ImportPlan imports;
  std::vector<ResourceRecord> resources;
  std::vector<OptionRecord> options;
  std::vector<SymbolRecord> symbols;
};

// False with a one-line *error when any record reaches outside its block, a
// fix-up chain leaves the code block, loops or touches another site, a string
// constant leaves the data block, or a name is not terminated.
bool PlanImports(const PayloadBlocks& blocks, ImportPlan* imports, std::string* error);
bool PlanResources(ByteView resources, std::vector<ResourceRecord>* records, std::string* error);
bool PlanOptions(ByteView options, std::vector<OptionRecord>* records, std::string* error);
bool PlanSymbols(ByteView symbols, std::vector<SymbolRecord>* records, std::string* error);

bool PlanPayload(const PayloadBlocks& blocks, LoadPlan* plan, std::string* error);

}  // namespace kq
