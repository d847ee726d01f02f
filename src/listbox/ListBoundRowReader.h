// Reads the rows of a list bound to a data provider: the provider answers
// "GetCount" and "GetRow" of "listDataProvider", each row object
// "FieldCount" and "getIndString" of "tupleInterface". Everything comes from
// application code, so every answer is bounded before use: a missing method,
// a nil row or a nil string reads as empty, and a row never has more fields
// than a list has cell columns.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// The provider's row count: 0 without the method or a provider.
int32_t ListProviderRowCount(RuntimeObjectHeader* provider);

class ListBoundRowReader {
 public:
  ListBoundRowReader() = default;
  ~ListBoundRowReader() { Drop(); }
  ListBoundRowReader(const ListBoundRowReader&) = delete;
  ListBoundRowReader& operator=(const ListBoundRowReader&) = delete;

  // Holds the provider's object for the 0-based row until the next fetch or
  // Drop; the provider is not held.
  void Fetch(RuntimeObjectHeader* provider, int32_t row);
  void Drop();
  bool HasRow() const { return mRow != nullptr; }
  // From 0 to the cell column limit, read once per fetch.
  int32_t FieldCount() const { return mFields; }
  // The 1-based field's text with one reference; empty for nil or a field
  // past the count.
  TULOstring Field(int32_t index);

 private:
  using GetRowMethod = RuntimeObjectHeader* (*)(RuntimeObjectHeader*, int32_t);
  using FieldCountMethod = int32_t (*)(RuntimeObjectHeader*);
  using FieldMethod = TULOstring (*)(RuntimeObjectHeader*, int32_t);

  // Methods are looked up once per class: a scrolled list asks for the same
  // classes row after row.
  RuntimeClass* mProviderClass = nullptr;
  GetRowMethod mGetRow = nullptr;
  RuntimeClass* mRowClass = nullptr;
  FieldCountMethod mFieldCount = nullptr;
  FieldMethod mField = nullptr;
  RuntimeObjectHeader* mRow = nullptr;  // held
  int32_t mFields = 0;
};

}  // namespace kq
