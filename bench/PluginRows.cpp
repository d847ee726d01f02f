// The plug-in host's look-ups (a property read by name, a member found by its
// key), its entry table and its start-up, each against the direct way a
// plug-in or a library would take.
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/DataFile.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/strings/StringMap.h"
#include "plugins/PluginClassRegistry.h"
#include "plugins/PluginEntryTable.h"
#include "plugins/PluginExtractPosix.h"
#include "plugins/PluginPropertyGetters.h"
#include "plugins/PluginRecord.h"
#include "plugins/PluginResources.h"

#include "BenchRow.h"

namespace kqbench {
namespace {

// Builds rows that time the plug-in host's work against the direct way: reading a property by
// name, finding a member by key, building the entry table and starting a library. Members
// registers one plug-in class on first use, and both table rows draw their keys and expected
// function values from it. Work closures add what they find to a sum or count that the result
// closure returns, so the two sides can be compared. RunPluginCallBenchmark stands apart: it runs
// a separate application and reports the middle of its times.
constexpr int kMemberCount = 1000;

struct WidthObject {
  kq::RuntimeObjectHeader header{};
  // Must stay directly behind the header, since both the property's entry and the peer use the
  // header's size as this field's offset.
  int32_t width = 7;
};

kq::RuntimeClass* WidthClass() {
  // Built on the first call and then shared, so every trial's object points to the same class.
  static kq::RuntimeClass* c = [] {
    kq::RuntimeClass* made = kq::RuntimeNewClass(nullptr, 0, 0, 0, 0, 1, 0);
    made->properties.items[0] = {kq::StringFromLiteral("Width"), {}, kq::StringFromLiteral("i4"),
                                 sizeof(kq::RuntimeObjectHeader), reinterpret_cast<void*>(&kq::intGetter),
                                 reinterpret_cast<void*>(&kq::intSetter), {}};
    return made;
  }();
  return c;
}

Row PropertyByNameRow() {
  Side ours = [](int size) {
    auto object = std::make_shared<WidthObject>();
    object->header.classPtr = WidthClass();
    auto sum = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) {
                     // Reset each time, so a look-up that stores nothing adds 0 and the sum falls
                     // short of the peer's, which is 7 for each round.
                     int32_t value = 0;
                     kq::TULOGetPropValueInt(&object->header, "Width", &value);
                     *sum += static_cast<uint32_t>(value);
                   }
                 },
                 [=] { return *sum; }};
  };
  Side theirs = [](int size) {
    auto object = std::make_shared<WidthObject>();
    auto sum = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   // The same getter that the property's entry names, called with the offset
                   // already known; what the other side takes longer is the cost of going by name.
                   auto getter = Slot<int32_t (*)(kq::RuntimeObjectHeader*, uint32_t)>(
                       reinterpret_cast<void*>(&kq::intGetter));
                   for (int i = 0; i < size; ++i) {
                     *sum += static_cast<uint32_t>(getter(&object->header, sizeof(kq::RuntimeObjectHeader)));
                   }
                 },
                 [=] { return *sum; }};
  };
  return {"TULOGetPropValueInt(object, \"Width\")", "getter(object, offset)", 5.0, 15, 200000, 2000, ours, theirs};
}

// A plug-in class of kMemberCount methods, registered before the first
// look-up builds the table, and its members' keys.
struct BenchMembers {
  std::vector<std::string> declarations;
  std::vector<kq::PluginMethodDefinition> methods;
  std::vector<std::string> keys;
  // What compiled code is handed for each method: the function itself.
  std::vector<void*> entries;
};

constexpr char kMembersClass[] = "KqBenchMembers";

const BenchMembers& Members() {
  static auto* members = [] {
    // Never freed, so the references handed out and the pointers inside the registered record stay
    // good until the process ends.
    auto* made = new BenchMembers;
    // All declarations are in place before the next loop takes their c_str(). Adding more
    // afterwards could move the strings and leave those pointers dangling.
    for (int i = 0; i < kMemberCount; ++i) made->declarations.push_back("Sub Member" + std::to_string(i) + "()");
    made->methods.resize(kMemberCount);
    for (int i = 0; i < kMemberCount; ++i) {
      // The function values are distinct numbers that are only ever compared or summed, never
      // called: member 5 has 0x1005. The sum of the values found thus depends on which members the
      // look-ups returned.
      made->methods[i] = {reinterpret_cast<void*>(static_cast<uintptr_t>(0x1000 + i)), nullptr,
                          made->declarations[i].c_str(), 0};
      made->keys.push_back(std::string(kMembersClass) + "." + made->declarations[i]);
      made->entries.push_back(made->methods[i].function);
    }
    // Static, so the address given to the registry outlives this function.
    static kq::PluginClassDefinition record{};
    record.version = 9;
    record.name = kMembersClass;
    record.methods = reinterpret_cast<uint8_t*>(made->methods.data());
    record.methodCount = kMemberCount;
    kq::PluginRecord* plugin = kq::PluginRecordNew();
    plugin->apiVersion = 9;
    // The plug-in is made current just for the registration and cleared straight after, so nothing
    // registered later falls to it by accident.
    kq::PluginSetCurrent(plugin);
    kq::PluginRegisterClass(&record);
    kq::PluginSetCurrent(nullptr);
    return made;
  }();
  return *members;
}

const std::vector<std::string>& MemberKeys() { return Members().keys; }

Row EntrypointRow() {
  Side ours = [](int size) {
    auto keys = std::make_shared<std::vector<std::unique_ptr<Text>>>();
    for (const std::string& key : MemberKeys()) keys->push_back(std::make_unique<Text>(key, kq::kEncodingUTF8));
    // The first look-up builds the table. Doing it here keeps that cost out of the work, which
    // then times look-ups alone.
    kq::RuntimeLookupPluginEntrypoint((*keys)[0]->s);
    auto sum = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) {
                     // Scramble spreads the look-ups over the keys instead of walking them in
                     // order. The peer uses the same sequence, so both sums cover the same
                     // members.
                     const auto& key = (*keys)[Scramble(static_cast<uint32_t>(i)) % kMemberCount];
                     *sum += reinterpret_cast<uintptr_t>(kq::RuntimeLookupPluginEntrypoint(key->s));
                   }
                 },
                 [=] { return *sum; }};
  };
  Side theirs = [](int size) {
    auto table = std::make_shared<std::unordered_map<std::string, void*>>();
    const std::vector<std::string>& keys = MemberKeys();
    for (int i = 0; i < kMemberCount; ++i) (*table)[keys[i]] = Members().entries[i];
    auto sum = std::make_shared<uint64_t>(0);
    // Capturing the keys by reference is sound because they belong to the Members object, which is
    // never destroyed.
    return Trial{[=, &keys] {
                   for (int i = 0; i < size; ++i) {
                     const std::string& key = keys[Scramble(static_cast<uint32_t>(i)) % kMemberCount];
                     *sum += reinterpret_cast<uintptr_t>(table->find(key)->second);
                   }
                 },
                 [=] { return *sum; }};
  };
  return {"RuntimeLookupPluginEntrypoint(key)", "std::unordered_map::find", 6.0, 15, 100000, 1000, ours, theirs};
}

// Each build walks the registered records and keys every member; the last
// member's function, as each new table gives it, is the result.
Row EntryTableBuildRow() {
  Side ours = [](int size) {
    auto last = std::make_shared<Text>(MemberKeys().back(), kq::kEncodingUTF8);
    auto sum = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) {
                     // The caller owns the new table, and it is freed at the end of each round, so
                     // freeing is timed as it is for the peer's local map.
                     std::unique_ptr<kq::StringMap<void*>> table(kq::PluginEntryTableNew());
                     // Starts null, so a table without the key adds 0. With it, each build adds
                     // 0x1000 + 999, which is 5095.
                     void* function = nullptr;
                     table->Lookup(last->s, &function);
                     *sum += reinterpret_cast<uintptr_t>(function);
                   }
                 },
                 [=] { return *sum; }};
  };
  Side theirs = [](int size) {
    const BenchMembers& members = Members();
    auto sum = std::make_shared<uint64_t>(0);
    return Trial{[=, &members] {
                   for (int i = 0; i < size; ++i) {
                     std::unordered_map<std::string, void*> table;
                     for (int member = 0; member < kMemberCount; ++member) {
                       // The key is joined from class name and declaration for every member,
                       // because making the keys is part of building the table.
                       table.emplace(std::string(kMembersClass) + "." + members.methods[member].declaration,
                                     members.entries[member]);
                     }
                     *sum += reinterpret_cast<uintptr_t>(table.find(members.keys.back())->second);
                   }
                 },
                 [=] { return *sum; }};
  };
  return {"PluginEntryTableNew() over 1,000 members", "std::unordered_map of the same keys", 0, 15, 20, 1, ours,
          theirs};
}

// The SQLite plug-in that the database rows load stands for a plug-in the
// application carries: its bytes as a resource holds them.
std::vector<uint8_t> CarriedLibrary() {
  std::ifstream file(KQRT_SQLITE_PLUGIN, std::ios::binary);
  return std::vector<uint8_t>{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The flags the plug-in loader opens libraries with.
bool OpenedAndClosed(const char* path) {
  void* library = dlopen(path, RTLD_LAZY);
  if (!library) return false;
  dlclose(library);
  return true;
}

// Each start-up writes a locked copy of the library and opens it; the copies
// are let go and removed after the clock. The result is the count of opens.
Row StartUpRow() {
  Side ours = [](int size) {
    auto bytes = std::make_shared<std::vector<uint8_t>>(CarriedLibrary());
    auto copies = std::make_shared<std::vector<kq::ExtractedPluginLibrary>>();
    auto opened = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   kq::PluginResource resource;
                   resource.kind = kq::PluginResource::kEmbedded;
                   resource.name = "sqliteplugin.so";
                   // The resource only points at the bytes; the closure's shared pointer is what
                   // keeps them alive during the copying.
                   resource.bytes = bytes->data();
                   resource.size = static_cast<uint32_t>(bytes->size());
                   for (int i = 0; i < size; ++i) {
                     kq::ExtractedPluginLibrary copy;
                     std::string error;
                     // A failed copy is skipped and not counted, so the result falls below the
                     // peer's count.
                     if (!kq::PluginExtractLibrary(resource, &copy, &error)) continue;
                     *opened += OpenedAndClosed(copy.path.c_str());
                     // Kept until the result is read, as letting go of a copy inside the loop
                     // would add its removal to the time.
                     copies->push_back(std::move(copy));
                   }
                 },
                 [=] {
                   for (const kq::ExtractedPluginLibrary& copy : *copies) {
                     // The lock's stream is owned here and is deleted before its file is removed.
                     delete copy.lockStream;
                     std::remove(copy.path.c_str());
                   }
                   // Emptied so that asking for the result again would not delete the same streams
                   // twice.
                   copies->clear();
                   return *opened;
                 }};
  };
  Side theirs = [](int size) {
    auto opened = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) *opened += OpenedAndClosed(KQRT_SQLITE_PLUGIN);
                 },
                 [=] { return *opened; }};
  };
  return {"plug-in start-up (copy, lock, dlopen)", "dlopen of the library in place", 0, 15, 20, 1, ours,
          theirs};
}

// One run of the plug-in call application as a process of its own: the
// nanoseconds its loop took and its sum, or false when it said neither.
bool RunPluginCalls(int size, bool direct, double* seconds, uint64_t* sum) {
  // The shell reads these as settings for the one command, as in KQBENCH_SIZE=1000
  // '<application>'. The quotes keep a path with spaces in one piece.
  std::string command = "KQBENCH_SIZE=" + std::to_string(size);
  if (direct) command += std::string(" KQBENCH_DIRECT='") + KQRT_ADDER_PLUGIN + "'";
  command += std::string(" '") + KQRT_PLUGIN_CALLS_APP + "'";
  FILE* app = popen(command.c_str(), "r");
  if (!app) return false;
  unsigned long long nanoseconds = 0;
  unsigned long long total = 0;
  const bool read = std::fscanf(app, "calls %llu sum %llu", &nanoseconds, &total) == 2;
  // Called even when the read failed, since pclose is what waits for the child and frees the
  // stream; the two outcomes are joined only afterwards.
  const bool ended = pclose(app) == 0;
  *seconds = static_cast<double>(nanoseconds) / 1e9;
  *sum = total;
  return read && ended;
}

}  // namespace

constexpr char kPluginCallsTitle[] = "Adder.Add(a, b) as compiled code finds it";

bool RunPluginCallBenchmark(const Options& options) {
  // A row that was not selected counts as agreement, so leaving it out does not fail the whole
  // benchmark.
  if (!Selected(kPluginCallsTitle, options)) return true;
  const int size = options.quick ? 1000 : 1000000;
  std::vector<double> ours;
  std::vector<double> theirs;
  bool agreed = true;
  for (int run = 0; run < options.runs; ++run) {
    double entered = 0;
    double direct = 0;
    // The sums start unequal, so two values that were never filled in cannot pass for a match.
    uint64_t enteredSum = 0;
    uint64_t directSum = 1;
    // `agreed` stands last so that a failed run does not stop later runs from being made, while
    // one failure still keeps it false to the end.
    agreed = RunPluginCalls(size, false, &entered, &enteredSum) && RunPluginCalls(size, true, &direct, &directSum) &&
             enteredSum == directSum && agreed;
    ours.push_back(entered);
    theirs.push_back(direct);
  }
  std::sort(ours.begin(), ours.end());
  std::sort(theirs.begin(), theirs.end());
  // The middle of the sorted times, so one slow run does not shift the figure: index 2 of five
  // runs, and also index 2, the upper middle, of four. At least one run is needed. The times are
  // for the whole loop of `size` calls, not for one call.
  Report(kPluginCallsTitle, ours[ours.size() / 2], "the function called directly", theirs[theirs.size() / 2]);
  if (!agreed) std::printf("  the plug-in call application failed or the two sums differ\n");
  return agreed;
}

std::vector<Row> PluginRows() { return {PropertyByNameRow(), EntrypointRow(), EntryTableBuildRow(), StartUpRow()}; }

}  // namespace kqbench
