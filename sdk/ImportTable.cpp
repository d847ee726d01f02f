/*
 * Collects the places in the code that need an address filled in, and encodes them as import
 * records. Sites that share a kind, mode, name and library gather in one chain; address sites stay
 * single. Encode threads each chain through the code words themselves, so a record carries just
 * the first site. It changes the caller's code block but not the table.
 */
#include "ImportTable.h"

#include <algorithm>

#include "PackError.h"

namespace kq {

namespace {

void CheckNameLength(const std::string& name, const char* what) {
  if (name.empty() || name.size() > kMaxImportNameLength)
    throw PackError(std::string(what) + " name '" + name + "' must have 1 to 255 bytes");
}

// The length goes into one byte, which is why the Add methods check names before storing them.
void PutName(Bytes& out, const std::string& name) {
  PutU8(out, uint8_t(name.size()));
  PutText(out, name);
  PutU8(out, 0);
}

std::string Describe(const std::string& name, const std::string& library) {
  return library.empty() ? name : name + " in " + library;
}

}  // namespace

void ImportTable::AddRuntimeFunction(const std::string& name, uint8_t mode, uint32_t site) {
  CheckNameLength(name, "run-time function");
  chains_[ChainKey{kImportRuntimeFunction, mode, name, ""}].push_back(site);
}

void ImportTable::AddLibraryFunction(const std::string& library, const std::string& function, uint32_t site) {
  CheckNameLength(library, "library");
  CheckNameLength(function, "library function");
  chains_[ChainKey{kImportLibraryFunction, kImportModeRelative, function, library}].push_back(site);
}

void ImportTable::AddAddressSite(ImportRecordKind kind, uint32_t site) { addressSites_.emplace_back(kind, site); }

// Takes the sites by value because it sorts them, leaving the table as it was.
ImportTable::Record ImportTable::ChainRecord(const ChainKey& key, std::vector<uint32_t> sites, Bytes& code) const {
  const auto& [kind, mode, name, library] = key;
  std::sort(sites.begin(), sites.end());
  // A link of 0 ends a chain, so no chained site can lie at code offset 0.
  if (sites.front() == kChainEnd)
    throw PackError("the reference to " + Describe(name, library) +
                    " lies at code offset 0, where a fix-up chain cannot start");
  // Sites 64, 16 and 40 become a chain from 16: the word there gets 40, the word at 40 gets 64,
  // and the word at 64 gets 0.
  for (size_t i = 0; i < sites.size(); ++i) StoreU32(code, sites[i], i + 1 < sites.size() ? sites[i + 1] : kChainEnd);

  Record record{sites.front(), {}};
  PutU8(record.bytes, kind);
  if (kind == kImportRuntimeFunction) {
    PutU8(record.bytes, mode);
    PutU32(record.bytes, sites.front());
    PutName(record.bytes, name);
  } else {
    PutU32(record.bytes, sites.front());
    PutName(record.bytes, name);
    PutName(record.bytes, library);
  }
  return record;
}

Bytes ImportTable::Encode(Bytes& code) const {
  std::vector<Record> records;
  for (const auto& [key, sites] : chains_) records.push_back(ChainRecord(key, sites, code));
  for (const auto& [kind, site] : addressSites_) {
    Record record{site, {}};
    PutU8(record.bytes, kind);
    PutU32(record.bytes, site);
    records.push_back(record);
  }
  // Ties keep their order: chains by key, then address sites as added.
  std::stable_sort(records.begin(), records.end(),
                   [](const Record& a, const Record& b) { return a.firstSite < b.firstSite; });
  Bytes block;
  for (const Record& record : records) PutBytes(block, record.bytes);
  return block;
}

}  // namespace kq
