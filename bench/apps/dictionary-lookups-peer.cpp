// The peer of dictionary-lookups.c: the same work on a map of held boxes, a
// std::unordered_map from the key to a heap box {count, value}, each value's
// box made beside a box for its key as the application makes them. A lookup
// finds the entry and counts its box up, the caller reads the value and
// counts the box down: as a C++ program writes it, everything built into the
// loop, or, when KQBENCH_PEER is "calls", the lookup and the release each a
// call to a function on a page of its own, as the run-time's exports are.
// Reads the same variables and prints the same lines.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

#include "../PeerFunction.h"
#include "lookup-keys.h"

namespace {

struct ValueBox {
  int32_t count;
  int32_t value;
};

template <typename Key>
struct KeyBox {
  int32_t count;
  Key key;
};

template <typename Key>
using HeldMap = std::unordered_map<Key, ValueBox*>;

void Release(ValueBox* box);

// A key already there keeps its entry and takes the new value, as in the Dictionary.
template <typename Key>
KQBENCH_PEER_FUNCTION void PeerStore(HeldMap<Key>* map, const KeyBox<Key>* key, ValueBox* value) {
  auto [entry, inserted] = map->try_emplace(key->key, value);
  if (inserted) return;
  Release(entry->second);
  entry->second = value;
}

template <typename Key>
ValueBox* Find(const HeldMap<Key>* map, const KeyBox<Key>* key) {
  auto found = map->find(key->key);
  if (found == map->end()) return nullptr;
  ++found->second->count;
  return found->second;
}

void Release(ValueBox* box) {
  if (--box->count == 0) delete box;
}

template <typename Key>
KQBENCH_PEER_FUNCTION ValueBox* PeerFind(const HeldMap<Key>* map, const KeyBox<Key>* key) {
  return Find(map, key);
}

KQBENCH_PEER_FUNCTION void PeerRelease(ValueBox* box) { Release(box); }

template <typename Key, bool behindCalls>
uint64_t LookUpEach(const HeldMap<Key>& map, const std::vector<KeyBox<Key>*>& lookups) {
  uint64_t sum = 0;
  for (const KeyBox<Key>* key : lookups) {
    ValueBox* value = behindCalls ? PeerFind(&map, key) : Find(&map, key);
    sum += static_cast<uint32_t>(value->value);
    if (behindCalls) {
      PeerRelease(value);
    } else {
      Release(value);
    }
  }
  return sum;
}

uint32_t EnvNumber(const char* name, uint32_t fallback) {
  const char* text = std::getenv(name);
  return text ? static_cast<uint32_t>(std::atoi(text)) : fallback;
}

// Processor time, as the application measures it.
uint64_t Now() {
  timespec time;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  return uint64_t(time.tv_sec) * 1000000000u + uint64_t(time.tv_nsec);
}

KeyBox<int32_t>* NewKey(uint32_t entry, int32_t*) { return new KeyBox<int32_t>{1, LookupIntKey(entry)}; }

KeyBox<std::string>* NewKey(uint32_t entry, std::string*) {
  char text[17];
  LookupTextKey(entry, text);
  return new KeyBox<std::string>{1, text};
}

template <typename Key>
void Run(uint32_t size, uint32_t passes, bool behindCalls) {
  HeldMap<Key> map;
  std::vector<KeyBox<Key>*> stored;
  uint64_t start = Now();
  for (uint32_t entry = 0; entry < size; ++entry) {
    KeyBox<Key>* key = NewKey(entry, static_cast<Key*>(nullptr));
    PeerStore(&map, key, new ValueBox{1, static_cast<int32_t>(entry)});
    stored.push_back(key);
  }
  std::printf("insert %llu\n", static_cast<unsigned long long>(Now() - start));

  std::vector<KeyBox<Key>*> lookups;
  for (uint32_t i = 0, order = 0; i < size; ++i, order = NextLookupOrder(order, size)) {
    lookups.push_back(NewKey(order, static_cast<Key*>(nullptr)));
  }
  uint64_t sum = 0;
  for (uint32_t pass = 0; pass < passes; ++pass) {
    start = Now();
    sum += behindCalls ? LookUpEach<Key, true>(map, lookups) : LookUpEach<Key, false>(map, lookups);
    std::printf("lookup %llu\n", static_cast<unsigned long long>(Now() - start));
  }
  std::printf("sum %llu\n", static_cast<unsigned long long>(sum + map.size()));
  std::fflush(stdout);

  for (auto& [key, value] : map) Release(value);
  for (KeyBox<Key>* key : stored) delete key;
  for (KeyBox<Key>* key : lookups) delete key;
}

}  // namespace

int main() {
  const uint32_t size = EnvNumber("KQBENCH_SIZE", 200000);
  const uint32_t passes = EnvNumber("KQBENCH_PASSES", 3);
  const char* keys = std::getenv("KQBENCH_KEYS");
  const char* peer = std::getenv("KQBENCH_PEER");
  const bool behindCalls = peer && std::strcmp(peer, "calls") == 0;
  if (keys && std::strcmp(keys, "text") == 0) {
    Run<std::string>(size, passes, behindCalls);
  } else {
    Run<int32_t>(size, passes, behindCalls);
  }
  return 0;
}
