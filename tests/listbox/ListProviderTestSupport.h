// A list-data provider and its row objects as compiled code makes them:
// classes that declare "listDataProvider", "listDataNotifier" and
// "tupleInterface", answering what the test sets, including the faulty
// answers an application may give.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/loader/CodeAddress.h"
#include "support/TestClasses.h"
#include "ui/DataBindingInterfaces.h"

namespace kq::test {

// What GetRow hands out: a proper row, null, a row that has the methods but does not declare the
// tuple interface, or one that declares it but lacks getIndString.
enum class RowKind { Tuple, Nil, WithoutInterface, WithoutFieldText };

struct ProviderSettings {
  int32_t count = 0;
  // Returned as it is, with no check, so a test can also give zero or a negative count.
  int32_t fieldCount = 2;
  RowKind rows = RowKind::Tuple;
  bool nilStrings = false;
  bool raiseInGetRow = false;
  bool raiseInFieldCount = false;
  std::vector<std::string> trace;
};

// A static inside an inline function is one object for the whole program, so the methods and the
// test see the same settings wherever this header is included.
inline ProviderSettings& Provided() {
  static ProviderSettings settings;
  return settings;
}

struct ProvidedRow {
  // Has to stay first: the methods receive a header pointer and cast it to ProvidedRow to reach
  // the row number.
  RuntimeObjectHeader header;
  int32_t row;  // 1-based, as asked for
};

namespace provider_methods {
inline int32_t FieldCount(RuntimeObjectHeader*) {
  if (Provided().raiseInFieldCount) {
    RaiseOutOfBoundsException();
    return 0;
  }
  return Provided().fieldCount;
}
inline TULOstring Field(RuntimeObjectHeader* row, int32_t index) {
  if (Provided().nilStrings) return nullptr;
  // The text names its own origin: row 3 asked for field 1 gives "r3 f1", so a mix-up of rows or
  // fields shows in the cell.
  const std::string text = "r" + std::to_string(reinterpret_cast<ProvidedRow*>(row)->row) + " f" +
                           std::to_string(index);
  return StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), kEncodingUTF8);
}
}  // namespace provider_methods

inline RuntimeClass* ProvidedRowClass(RowKind kind) {
  using namespace provider_methods;
  auto make = [](const char* name, const Methods& methods, const std::vector<ObjectDefinition*>& interfaces) {
    // The instance size covers the whole ProvidedRow. With the header's size alone, GetRow would
    // write the row number past the object.
    return NewClass(nullptr, name, sizeof(ProvidedRow), methods, interfaces);
  };
  static RuntimeClass* const tuple = make(
      "TestTuple", {{"FieldCount", CodeAddress(&FieldCount)}, {"getIndString", CodeAddress(&Field)}}, {TupleInterface()});
  static RuntimeClass* const plain =
      make("TestPlainRow", {{"FieldCount", CodeAddress(&FieldCount)}, {"getIndString", CodeAddress(&Field)}}, {});
  static RuntimeClass* const countOnly =
      make("TestCountOnlyTuple", {{"FieldCount", CodeAddress(&FieldCount)}}, {TupleInterface()});
  // All three classes are made on the first call, whatever the kind. Nil would fall through to the
  // tuple class, but GetRow returns null before it gets here.
  return kind == RowKind::WithoutInterface ? plain : kind == RowKind::WithoutFieldText ? countOnly : tuple;
}

namespace provider_methods {
inline int32_t GetCount(RuntimeObjectHeader*) {
  Provided().trace.push_back("GetCount");
  return Provided().count;
}
inline RuntimeObjectHeader* GetRow(RuntimeObjectHeader*, int32_t row) {
  // Traced before the faulty answers, so a request that raises or gets null still counts. Raising
  // goes before the Nil setting, and the row number is not checked against the count.
  Provided().trace.push_back("GetRow " + std::to_string(row));
  if (Provided().raiseInGetRow) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  if (Provided().rows == RowKind::Nil) return nullptr;
  RuntimeObjectHeader* object = RuntimeNewObject(ProvidedRowClass(Provided().rows));
  reinterpret_cast<ProvidedRow*>(object)->row = row;
  return object;
}
// The receiver is not kept, so this provider sends no notifications; a test can only see that it
// was added or removed.
inline void AddReceiver(RuntimeObjectHeader*, RuntimeObjectHeader*) { Provided().trace.push_back("add receiver"); }
inline void RemoveReceiver(RuntimeObjectHeader*, RuntimeObjectHeader*) {
  Provided().trace.push_back("remove receiver");
}
}  // namespace provider_methods

// A new provider (one reference for the caller); the settings start afresh.
inline RuntimeObjectHeader* NewListProvider(int32_t count) {
  using namespace provider_methods;
  static RuntimeClass* const c =
      NewClass(nullptr, "TestListProvider", sizeof(RuntimeObjectHeader),
               {{"GetCount", CodeAddress(&GetCount)},
                {"GetRow", CodeAddress(&GetRow)},
                {"addListDataNotificationReceiver", CodeAddress(&AddReceiver)},
                {"removeListDataNotificationReceiver", CodeAddress(&RemoveReceiver)}},
               {ListDataProviderInterface(), ListDataNotifierInterface()});
  // Settings and trace are shared by all providers, so making a second one also resets what the
  // first answers. A test has to change the settings after this call.
  Provided() = ProviderSettings{};
  Provided().count = count;
  return RuntimeNewObject(c);
}

// What the provider was asked since the last look.
inline std::vector<std::string> ProviderTrace() {
  std::vector<std::string> taken;
  // The swap leaves the shared trace empty, so each call returns only the requests made since the
  // one before.
  taken.swap(Provided().trace);
  return taken;
}

}  // namespace kq::test
