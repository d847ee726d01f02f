// Times the run-time's string, map and export-table cores side by side with
// the standard library doing the same work, and prints the ratios.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/Exports.h"
#include "kernel/objects/ObjectEvents.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringMap.h"
#include "kernel/strings/StringRecord.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename Work>
double Seconds(Work work) {
  Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

volatile uint64_t gSink;  // keeps results alive so the work is not optimised away

void Report(const char* what, double ours, const char* peer, double theirs) {
  std::printf("%-44s %9.1f ms   %-28s %9.1f ms   ratio %5.2f\n", what, ours * 1e3, peer, theirs * 1e3,
              ours / theirs);
}

std::vector<std::string> Keys(int count, const char* prefix) {
  std::vector<std::string> keys;
  keys.reserve(count);
  for (int i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i * 7919));
  return keys;
}

void BenchConcatenation() {
  const int rounds = 200000;
  kq::TULOstring piece = kq::StringFromLiteral("abcdefgh");
  double ours = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      kq::TULOstring joined = kq::StringConcat(piece, piece);
      kq::TULOstring longer = kq::StringConcat(joined, piece);
      gSink = gSink + kq::StringLength(longer);
      kq::StringRelease(longer);
      kq::StringRelease(joined);
    }
  });
  std::string text = "abcdefgh";
  double theirs = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      std::string longer = (text + text) + text;
      gSink = gSink + longer.size();
    }
  });
  kq::StringRelease(piece);
  Report("StringConcat x2, 200k times", ours, "std::string +", theirs);
}

void BenchStringMap() {
  const std::vector<std::string> keys = Keys(1000000, "Key");
  std::vector<kq::TULOstring> records;
  records.reserve(keys.size());
  for (const std::string& key : keys) records.push_back(kq::StringFromLiteral(key.c_str()));

  auto* map = new kq::StringMap<unsigned long>(256);
  double ours = Seconds([&] {
    for (size_t i = 0; i < records.size(); ++i) map->Insert(records[i], i);
    unsigned long value = 0;
    for (kq::TULOstring record : records) {
      map->Lookup(record, &value);
      gSink = gSink + value;
    }
  });
  std::unordered_map<std::string, unsigned long> peer;
  double theirs = Seconds([&] {
    for (size_t i = 0; i < keys.size(); ++i) peer[keys[i]] = i;
    for (const std::string& key : keys) gSink = gSink + peer.find(key)->second;
  });
  delete map;
  for (kq::TULOstring record : records) kq::StringRelease(record);
  Report("StringMap insert+lookup, 1M keys", ours, "std::unordered_map", theirs);
}

void BenchCompareNoCase() {
  const int rounds = 1000000;
  kq::TULOstring a = kq::StringFromLiteral("RuntimeLockStringAndMore");
  kq::TULOstring b = kq::StringFromLiteral("runtimelockstringandmore");
  double ours = Seconds([&] {
    for (int r = 0; r < rounds; ++r) gSink = gSink + kq::StringCompareNoCase(a, b);
  });
  const char* textA = kq::StringCStringConst(&a);
  const char* textB = kq::StringCStringConst(&b);
  double theirs = Seconds([&] {
    for (int r = 0; r < rounds; ++r) gSink = gSink + strcasecmp(textA, textB);
  });
  kq::StringRelease(a);
  kq::StringRelease(b);
  Report("StringCompareNoCase, 1M times", ours, "strcasecmp", theirs);
}

void DoNothing() {}

// Fills the table up to the size it has when every subsystem is built.
std::vector<std::string> FillExportTable() {
  const int fullTable = 2696;
  std::vector<std::string> names = Keys(fullTable - kq::RelocEntryCount(), "BenchExport");
  for (const std::string& name : names) {
    kq::RelocEntryRegister(strdup(name.c_str()), reinterpret_cast<void*>(&DoNothing));
  }
  return names;
}

void BenchImportResolution() {
  std::vector<std::string> names = FillExportTable();
  std::vector<std::string> imports;
  for (int i = 0; i < 5000; ++i) {
    std::string name = names[(i * 37) % names.size()];
    for (char& c : name) c = static_cast<char>(i % 2 ? toupper(c) : tolower(c));
    imports.push_back(name);
  }
  const int rounds = 50;
  double ours = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      for (const std::string& name : imports) gSink = gSink + (kq::RelocEntryFindFirst(name.data(), uint32_t(name.size())) != nullptr);
    }
  });
  // The peer gets the easier task: exact-case keys, every one a hit.
  std::unordered_map<std::string, void*> peer;
  for (const std::string& name : names) peer[name] = reinterpret_cast<void*>(&DoNothing);
  for (const std::string& name : imports) peer[name] = reinterpret_cast<void*>(&DoNothing);
  double theirs = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      for (const std::string& name : imports) gSink = gSink + (peer.find(name) != peer.end());
    }
  });
  Report("resolve 5000 imports x50, 2696 exports", ours, "std::unordered_map find", theirs);
}

// An object of the same size as the run-time's: header words, then two fields.
struct PeerObject {
  void* words[6];
  int32_t fields[2];
};

void BenchObjectLifetime() {
  const int rounds = 1000000;
  kq::RuntimeClass* c = kq::RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
  c->instanceSize = sizeof(PeerObject);
  double ours = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      kq::RuntimeObjectHeader* object = kq::RuntimeNewObject(c);
      gSink = gSink + object->refCount;
      kq::RuntimeUnlockObject(object);
    }
  });
  double theirs = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      PeerObject* object = new PeerObject{};
      gSink = gSink + object->fields[0];
      delete object;
    }
  });
  kq::RuntimeDestroyClass(c);
  Report("object create and release, 1M times", ours, "new and delete, same size", theirs);
  std::printf("%-44s %9.0f per second\n", "  objects created and released", rounds / ours);
}

void DoNothingHandler() {}

void BenchEventHandlerLookup() {
  const int events = 16;
  const int rounds = 10000000;
  kq::RuntimeClass* c = kq::RuntimeNewClass(nullptr, 0, 0, events, 0, 0, 0);
  c->instanceSize = sizeof(PeerObject);
  c->events.items[events - 1].handler = reinterpret_cast<void*>(&DoNothingHandler);
  kq::RuntimeObjectHeader* object = kq::RuntimeNewObject(c);
  std::vector<kq::ObjectHook> tokens(events);
  for (int i = 0; i < events; ++i) tokens[i].eventNumber = i;
  double ours = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      gSink = gSink + (kq::ObjectEventHandler(object, &tokens[r % events]) != nullptr);
    }
  });
  // The peer is a bounds-checked table read, the least a lookup by number can do.
  std::vector<void*> handlers(events);
  handlers[events - 1] = reinterpret_cast<void*>(&DoNothingHandler);
  double theirs = Seconds([&] {
    for (int r = 0; r < rounds; ++r) gSink = gSink + (handlers.at(tokens[r % events].eventNumber) != nullptr);
  });
  kq::RuntimeUnlockObject(object);
  kq::RuntimeDestroyClass(c);
  Report("event handler lookup, 10M times", ours, "std::vector at", theirs);
  std::printf("%-44s %9.0f per second\n", "  handlers looked up", rounds / ours);
}

// A folder of count empty files under /tmp, removed by its destructor.
struct EntriesFolder {
  std::string path;
  explicit EntriesFolder(int count) {
    char pattern[] = "/tmp/kqrt-bench-XXXXXX";
    path = mkdtemp(pattern);
    for (int i = 0; i < count; ++i) {
      close(open((path + "/entry" + std::to_string(i)).c_str(), O_CREAT | O_WRONLY, 0600));
    }
  }
  ~EntriesFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
};

double ListWithFolderItems(const std::string& path) {
  return Seconds([&] {
    kq::RuntimeObjectHeader* folder = kq::NewFolderItemForPath(path.c_str());
    const int32_t count = kq::fileCountGetter(folder, 0);
    for (int32_t i = 1; i <= count; ++i) {
      kq::RuntimeObjectHeader* item = kq::FolderItemItem(folder, i);
      kq::TULOstring name = kq::fileNameGetter(item, 0);
      gSink = gSink + kq::StringLength(name);
      kq::StringRelease(name);
      kq::RuntimeUnlockObject(item);
    }
    kq::RuntimeUnlockObject(folder);
  });
}

double ListWithReaddir(const std::string& path) {
  return Seconds([&] {
    DIR* folder = opendir(path.c_str());
    while (const dirent64* entry = readdir64(folder)) {
      struct stat64 status;
      lstat64((path + "/" + entry->d_name).c_str(), &status);
      gSink = gSink + std::strlen(entry->d_name) + status.st_size;
    }
    closedir(folder);
  });
}

void BenchFolderListing() {
  EntriesFolder small(10000);
  EntriesFolder large(20000);
  const double ours = ListWithFolderItems(small.path);
  const double theirs = ListWithReaddir(small.path);
  Report("Count and Item(i).Name over 10,000 entries", ours, "readdir with lstat", theirs);
  const double twice = ListWithFolderItems(large.path);
  std::printf("%-44s %9.2f (linear: at most 3)\n", "  20,000 entries / 10,000 entries", twice / ours);
}

}  // namespace

int main() {
  std::printf("kqrt core benchmarks (ratio = kqrt time / peer time)\n");
  BenchConcatenation();
  BenchStringMap();
  BenchCompareNoCase();
  BenchImportResolution();
  BenchObjectLifetime();
  BenchEventHandlerLookup();
  BenchFolderListing();
  return 0;
}
