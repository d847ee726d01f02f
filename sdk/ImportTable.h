// The imports block in the making: one fix-up chain per imported name and
// mode, one record per address site.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "ByteWriter.h"
#include "PayloadFormat.h"

namespace kq {

class ImportTable {
 public:
  void AddRuntimeFunction(const std::string& name, uint8_t mode, uint32_t site);
  void AddLibraryFunction(const std::string& library, const std::string& function, uint32_t site);
  // Kinds 2, 3 and 5: the word at the site already holds the block offset.
  void AddAddressSite(ImportRecordKind kind, uint32_t site);

  // Links every chain through the words of the code block and returns the
  // records, ordered by their first site.
  Bytes Encode(Bytes& code) const;

 private:
  // kind, mode, name, library: what makes two sites share one chain.
  using ChainKey = std::tuple<ImportRecordKind, uint8_t, std::string, std::string>;
  struct Record {
    uint32_t firstSite;
    Bytes bytes;
  };

  Record ChainRecord(const ChainKey& key, std::vector<uint32_t> sites, Bytes& code) const;

  std::map<ChainKey, std::vector<uint32_t>> chains_;
  std::vector<std::pair<ImportRecordKind, uint32_t>> addressSites_;
};

}  // namespace kq
