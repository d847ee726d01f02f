// Times the run-time's cores side by side with a named peer doing the same
// work in the same build, and prints for each row both times, their ratio,
// the goal and whether it is met, then the same at ten times the size with
// how each side grew. Every timed run is checked: both sides must agree.
//
//   kqrt_bench [--quick] [WORD...]
//
// --quick runs tiny sizes once, to show that every row runs and agrees; WORDs
// pick the rows whose title contains one of them.
#include <dirent.h>
#include <gtk/gtk.h>
#include <fcntl.h>
#include <locale.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "files/BinaryStream.h"
#include "files/DataFile.h"
#include "files/Exports.h"
#include "files/FolderItem.h"
#include "files/TextInputStream.h"
#include "files/VirtualVolume.h"
#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"
#include "graphics/PixMapRotate.h"
#include "graphics/RGBSurface.h"
#include "kernel/containers/Array.h"
#include "kernel/loader/LoaderImports.h"
#include "kernel/loader/LoaderPlan.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/objects/ObjectEvents.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/StringMap.h"
#include "kernel/strings/StringRecord.h"
#include "kernel/strings/TextEncodingCodes.h"
#include "lang/Dictionary.h"
#include "lang/Fields.h"
#include "lang/NumberText.h"
#include "lang/Replace.h"
#include "lang/StringFunctions.h"
#include "lang/Variant.h"
#include "controls/PopupMenu.h"
#include "ui/Window.h"
#include "text/EditControlGTK.h"
#include "text/EditField.h"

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

// ---------------------------------------------------------------------------
// Rows measured side by side.

// One timed run: `run` is timed, what it left is folded by `result` after the
// clock stops, and the state goes with the trial.
struct Trial {
  std::function<void()> run;
  std::function<uint64_t()> result;
};

// Makes a fresh trial of the given size, its preparation before the clock.
using Side = std::function<Trial(int size)>;

struct Row {
  const char* work;
  const char* peer;
  double goal;        // kqrt time / peer time at the row's size; 0 when only the growth has a goal
  double growthGoal;  // time(10 size) / time(size), for both sides
  int size;
  int quickSize;
  Side ours;
  Side theirs;
};

struct Options {
  bool quick = false;
  std::vector<std::string> words;
  int runs = 5;
};

struct Timing {
  double ours;
  double theirs;
  bool agreed;
};

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

double TimeTrial(const Side& side, int size, uint64_t* result) {
  Trial trial = side(size);
  const double seconds = Seconds(trial.run);
  *result = trial.result();
  return seconds;
}

// A warm-up of each side, then the runs, alternating which side goes first.
Timing Measure(const Row& row, int size, int runs) {
  uint64_t ours = 0;
  uint64_t theirs = 0;
  TimeTrial(row.ours, size, &ours);
  TimeTrial(row.theirs, size, &theirs);
  bool agreed = ours == theirs;
  std::vector<double> oursTimes;
  std::vector<double> theirsTimes;
  for (int run = 0; run < runs; ++run) {
    if (run % 2 == 0) oursTimes.push_back(TimeTrial(row.ours, size, &ours));
    theirsTimes.push_back(TimeTrial(row.theirs, size, &theirs));
    if (run % 2 == 1) oursTimes.push_back(TimeTrial(row.ours, size, &ours));
    agreed = agreed && ours == theirs;
  }
  return {Median(oursTimes), Median(theirsTimes), agreed};
}

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

bool Selected(const Row& row, const Options& options) {
  if (options.words.empty()) return true;
  for (const std::string& word : options.words) {
    if (std::strstr(row.work, word.c_str())) return true;
  }
  return false;
}

// Prints the row; false when the two sides disagreed.
bool RunRow(const Row& row, const Options& options) {
  if (!Selected(row, options)) return true;
  const int size = options.quick ? row.quickSize : row.size;
  const Timing base = Measure(row, size, options.runs);
  // The quick run proves the rows run and agree; it measures no growth, and
  // ten times its work would be allocated under the sanitizers for nothing.
  const Timing grown = options.quick ? base : Measure(row, size * 10, options.runs);
  const double ratio = base.ours / base.theirs;
  const double oursGrowth = grown.ours / base.ours;
  const double theirsGrowth = grown.theirs / base.theirs;
  std::printf("%-46s n=%-9d kqrt %9.2f ms  peer %9.2f ms  ratio %6.2f", row.work, size, base.ours * 1e3,
              base.theirs * 1e3, ratio);
  if (row.goal > 0) {
    std::printf("  goal %4.1f %-7s", row.goal, Verdict(ratio <= row.goal));
  } else {
    std::printf("  %-17s", "(no goal)");
  }
  if (options.quick) {
    std::printf("  [%s]\n", base.agreed ? "same results" : "RESULTS DIFFER");
  } else {
    std::printf("  x10: kqrt %6.1f peer %6.1f goal %4.0f %-7s  [%s]\n", oursGrowth, theirsGrowth, row.growthGoal,
                Verdict(oursGrowth <= row.growthGoal), base.agreed && grown.agreed ? "same results" : "RESULTS DIFFER");
  }
  std::printf("%-46s peer: %s\n", "", row.peer);
  return base.agreed && grown.agreed;
}

// Folds bytes into a result both sides can be compared by.
uint64_t Fold(const void* bytes, size_t length, uint64_t hash = 1469598103934665603ull) {
  const auto* at = static_cast<const uint8_t*>(bytes);
  for (size_t i = 0; i < length; ++i) hash = (hash ^ at[i]) * 1099511628211ull;
  return hash;
}

uint64_t FoldString(kq::TULOstring s) { return Fold(kq::StringBytes(&s), kq::StringLength(s)); }

// A string record with the given bytes and encoding, owned by the holder.
struct Text {
  kq::TULOstring s = nullptr;
  Text(const std::string& bytes, kq::TextEncodingCode encoding) {
    kq::StringAssignBytes(&s, bytes.data(), static_cast<uint32_t>(bytes.size()));
    if (s) s->encoding = encoding;
  }
  explicit Text(const char* literal) : s(kq::StringFromLiteral(literal)) {}
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  ~Text() { kq::StringRelease(s); }
};

uint32_t Scramble(uint32_t i) { return (i * 2654435761u) ^ (i >> 7); }

// Array method table words, called the way compiled code calls them.
template <typename Function>
Function Slot(void* word) {
  return reinterpret_cast<Function>(word);
}

Row ConcatenationRow() {
  Side ours = [](int size) {
    auto s = std::make_shared<kq::TULOstring>(nullptr);
    auto x = std::make_shared<Text>("x");
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) {
                     kq::TULOstring longer = kq::StringConcat(*s, x->s);
                     kq::StringRelease(*s);
                     *s = longer;
                   }
                 },
                 [=] {
                   const uint64_t result = FoldString(*s);
                   kq::StringRelease(*s);
                   return result;
                 }};
  };
  Side theirs = [](int size) {
    auto s = std::make_shared<std::string>();
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) *s = *s + "x";
                 },
                 [=] { return Fold(s->data(), s->size()); }};
  };
  return {"s = s + \"x\"", "std::string s = s + \"x\"", 1.0, 12, 20000, 200, ours, theirs};
}

// A reference count behind calls the compiler cannot see through.
struct Counted {
  int32_t count;
};
__attribute__((noinline)) void PeerRetain(Counted* counted) { ++counted->count; }
__attribute__((noinline)) void PeerRelease(Counted* counted) {
  if (--counted->count == 0) delete counted;
}

Row LockStringRow() {
  Side ours = [](int size) {
    auto text = std::make_shared<Text>(std::string("a counted string"), kq::kEncodingUTF8);
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) {
                     kq::RuntimeLockString(text->s);
                     kq::RuntimeUnlockString(text->s);
                   }
                 },
                 [=] { return uint64_t(text->s->count) + size; }};
  };
  Side theirs = [](int size) {
    auto counted = std::make_shared<Counted*>(new Counted{1});
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) {
                     PeerRetain(*counted);
                     PeerRelease(*counted);
                   }
                 },
                 [=] {
                   const uint64_t result = uint64_t((*counted)->count) + size;
                   PeerRelease(*counted);
                   return result;
                 }};
  };
  return {"RuntimeLockString/RuntimeUnlockString pairs", "intrusive count, not inlined", 1.5, 12, 1000000, 1000,
          ours, theirs};
}

// An object of the same size as the run-time's: header words, then two fields.
struct PeerObject {
  void* words[6];
  int32_t fields[2];
};

// Out of the compiler's sight, so that the allocation is not elided.
__attribute__((noinline)) PeerObject* NewPeerObject() { return new PeerObject{}; }
__attribute__((noinline)) void DeletePeerObject(PeerObject* object) { delete object; }

Row ObjectLifetimeRow() {
  Side ours = [](int size) {
    std::shared_ptr<kq::RuntimeClass> c(kq::RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0), kq::RuntimeDestroyClass);
    c->instanceSize = sizeof(PeerObject);
    auto sum = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) {
                     kq::RuntimeObjectHeader* object = kq::RuntimeNewObject(c.get());
                     *sum += object->refCount;
                     kq::RuntimeUnlockObject(object);
                   }
                 },
                 [=] { return *sum; }};
  };
  Side theirs = [](int size) {
    auto sum = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) {
                     PeerObject* object = NewPeerObject();
                     *sum += 1 + object->fields[0];
                     DeletePeerObject(object);
                   }
                 },
                 [=] { return *sum; }};
  };
  return {"RuntimeNewObject/RuntimeUnlockObject, 32 bytes", "new/delete of a zeroed 32-byte struct", 1.2, 12,
          1000000, 1000, ours, theirs};
}

__attribute__((noinline)) void PeerSet(std::vector<int32_t>& values, int32_t index, int32_t value) {
  values.at(index) = value;
}
__attribute__((noinline)) int32_t PeerGet(const std::vector<int32_t>& values, int32_t index) {
  return values.at(index);
}

Row ArrayElementRow() {
  Side ours = [](int size) {
    std::shared_ptr<kq::Array> array(kq::CreateArray(1, kq::kArrayInt32, size - 1), kq::RuntimeUnlockArray);
    auto sum = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   auto set = Slot<void (*)(kq::Array*, int32_t, int32_t)>(array->methodTable->set);
                   auto get = Slot<int32_t (*)(kq::Array*, int32_t)>(array->methodTable->get);
                   for (int32_t i = 0; i < size; ++i) set(array.get(), i * 3, i);
                   for (int32_t i = 0; i < size; ++i) *sum += get(array.get(), i);
                 },
                 [=] { return *sum; }};
  };
  Side theirs = [](int size) {
    auto values = std::make_shared<std::vector<int32_t>>(size);
    auto sum = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int32_t i = 0; i < size; ++i) PeerSet(*values, i, i * 3);
                   for (int32_t i = 0; i < size; ++i) *sum += PeerGet(*values, i);
                 },
                 [=] { return *sum; }};
  };
  return {"Int32 array Set then Get (slots 1 and 0)", "std::vector::at behind a call, not inlined", 1.5, 12,
          1000000, 1000, ours, theirs};
}

template <typename T, kq::ArrayElementType kType>
Side SortOurs(std::function<T(uint32_t)> value) {
  return [value](int size) {
    std::shared_ptr<kq::Array> array(kq::CreateArray(1, kType, size - 1), kq::RuntimeUnlockArray);
    T* elements = static_cast<T*>(array->buffer);
    for (int i = 0; i < size; ++i) elements[i] = value(i);
    return Trial{[=] { Slot<void (*)(kq::Array*)>(array->methodTable->sort)(array.get()); },
                 [=] { return Fold(array->buffer, sizeof(T) * size); }};
  };
}

template <typename T, typename Sort>
Side SortTheirs(std::function<T(uint32_t)> value, Sort sort) {
  return [value, sort](int size) {
    auto elements = std::make_shared<std::vector<T>>(size);
    for (int i = 0; i < size; ++i) (*elements)[i] = value(i);
    return Trial{[=] { sort(elements->begin(), elements->end()); },
                 [=] { return Fold(elements->data(), sizeof(T) * size); }};
  };
}

Row SortInt32Row() {
  std::function<int32_t(uint32_t)> value = [](uint32_t i) { return static_cast<int32_t>(Scramble(i)); };
  return {"Sort Int32", "std::sort", 1.3, 13, 1000000, 1000, SortOurs<int32_t, kq::kArrayInt32>(value),
          SortTheirs<int32_t>(value, [](auto a, auto b) { std::sort(a, b); })};
}

Row SortDoubleRow() {
  std::function<double(uint32_t)> value = [](uint32_t i) { return static_cast<int32_t>(Scramble(i) % 100000) / 8.0; };
  return {"Sort Double", "std::stable_sort", 1.3, 13, 1000000, 1000, SortOurs<double, kq::kArrayDouble>(value),
          SortTheirs<double>(value, [](auto a, auto b) { std::stable_sort(a, b); })};
}

// A text of `size` bytes of the given filler, the match just before its end.
std::string TextWithMatchNearEnd(int size, const std::string& filler, const std::string& match) {
  std::string text;
  text.reserve(size + filler.size() + match.size());
  while (static_cast<int>(text.size()) < size) text += filler;
  return text + match + "tail";
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return lowered;
}

// Characters before a byte offset of UTF-8 text.
uint64_t CharactersBefore(const std::string& text, size_t offset) {
  uint64_t characters = 0;
  for (size_t i = 0; i < offset; ++i) characters += (static_cast<uint8_t>(text[i]) & 0xC0) != 0x80;
  return characters;
}

Row InStrBRow() {
  Side ours = [](int size) {
    auto text = std::make_shared<Text>(TextWithMatchNearEnd(size, "abcdefgh", "needle"), kq::kEncodingUTF8);
    auto find = std::make_shared<Text>(std::string("needle"), kq::kEncodingUTF8);
    auto found = std::make_shared<int32_t>(0);
    return Trial{[=] { *found = kq::StringInStrB(1, text->s, find->s); }, [=] { return uint64_t(*found); }};
  };
  Side theirs = [](int size) {
    auto text = std::make_shared<std::string>(TextWithMatchNearEnd(size, "abcdefgh", "needle"));
    auto found = std::make_shared<int32_t>(0);
    return Trial{[=] {
                   const void* at = memmem(text->data(), text->size(), "needle", 6);
                   *found = at ? static_cast<int32_t>(static_cast<const char*>(at) - text->data()) + 1 : 0;
                 },
                 [=] { return uint64_t(*found); }};
  };
  return {"InStrB, match near the end", "memmem", 1.5, 12, 10 << 20, 1000, ours, theirs};
}

// InStr over a text in any letter case; the peer lowers copies of both inside the clock.
Row InStrRow(const char* work, const char* filler, const char* match, const char* find) {
  Side ours = [=](int size) {
    auto text = std::make_shared<Text>(TextWithMatchNearEnd(size, filler, match), kq::kEncodingUTF8);
    auto pattern = std::make_shared<Text>(std::string(find), kq::kEncodingUTF8);
    auto found = std::make_shared<int32_t>(0);
    return Trial{[=] { *found = kq::StringInStr(1, text->s, pattern->s); }, [=] { return uint64_t(*found); }};
  };
  Side theirs = [=](int size) {
    auto text = std::make_shared<std::string>(TextWithMatchNearEnd(size, filler, match));
    auto found = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   const std::string lowered = Lowered(*text);
                   const size_t at = std::string_view(lowered).find(Lowered(find));
                   *found = at == std::string_view::npos ? 0 : CharactersBefore(*text, at) + 1;
                 },
                 [=] { return *found; }};
  };
  return {work, "lower-cased copies + std::string_view::find", 2.0, 12, 10 << 20, 1000, ours, theirs};
}

Row InStrAsciiRow() { return InStrRow("InStr, ASCII, match near the end", "abcdefgh", "NeeDle", "nEEdLE"); }

Row InStrUTF8Row() {
  return InStrRow("InStr, UTF-8, match near the end", "abc\xC3\xA9" "defg", "NeeD\xC3\xA9le", "nEEd\xC3\xA9LE");
}

// Number texts as a program reads them.
std::vector<std::string> NumberTexts(int size) {
  std::vector<std::string> texts;
  texts.reserve(size);
  for (int i = 0; i < size; ++i) {
    texts.push_back(std::to_string(static_cast<int32_t>(Scramble(i) % 2000000) - 1000000) + "." +
                    std::to_string(Scramble(i) % 1000));
  }
  return texts;
}

Row NumberParsingRow(const char* work, double (*parse)(kq::TULOstring)) {
  Side ours = [=](int size) {
    auto texts = std::make_shared<std::vector<kq::TULOstring>>();
    for (const std::string& text : NumberTexts(size)) texts->push_back(kq::StringFromLiteral(text.c_str()));
    auto sum = std::make_shared<double>(0);
    return Trial{[=] {
                   for (kq::TULOstring text : *texts) *sum += parse(text);
                 },
                 [=] {
                   for (kq::TULOstring text : *texts) kq::StringRelease(text);
                   return Fold(sum.get(), sizeof(double));
                 }};
  };
  Side theirs = [](int size) {
    auto texts = std::make_shared<std::vector<std::string>>(NumberTexts(size));
    auto sum = std::make_shared<double>(0);
    return Trial{[=] {
                   static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
                   for (const std::string& text : *texts) *sum += strtod_l(text.c_str(), nullptr, c);
                 },
                 [=] { return Fold(sum.get(), sizeof(double)); }};
  };
  return {work, "strtod_l, C locale", 1.5, 12, 1000000, 1000, ours, theirs};
}

Row ValRow() { return NumberParsingRow("Val of number texts", kq::StringVal); }
Row CDblRow() { return NumberParsingRow("CDbl of number texts", kq::runCDbl); }

// Values below a million, which Str shows without an exponent.
double NumberValue(uint32_t i) { return static_cast<int32_t>(Scramble(i) % 8000000 - 4000000) / 8.0; }

// "#,##0.00" by hand: two decimals, then a comma between groups of three
// digits; a pattern without a sign shows none.
std::string Grouped(double value) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.2f", value < 0 ? -value : value);
  std::string text(digits);
  for (size_t at = text.find('.'); at > 3; at -= 3) text.insert(at - 3, ",");
  return text;
}

Row NumberTextRow(const char* work, const char* peer, double goal, std::function<kq::TULOstring(double)> ours,
                  std::function<std::string(double)> theirs) {
  Side oursSide = [=](int size) {
    auto hash = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) {
                     kq::TULOstring text = ours(NumberValue(i));
                     *hash = Fold(kq::StringBytes(&text), kq::StringLength(text), *hash + 1);
                     kq::StringRelease(text);
                   }
                 },
                 [=] { return *hash; }};
  };
  Side theirsSide = [=](int size) {
    auto hash = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) {
                     const std::string text = theirs(NumberValue(i));
                     *hash = Fold(text.data(), text.size(), *hash + 1);
                   }
                 },
                 [=] { return *hash; }};
  };
  return {work, peer, goal, 12, 1000000, 1000, oursSide, theirsSide};
}

Row FormatRow() {
  static Text pattern("#,##0.00");
  return NumberTextRow("Format(x, \"#,##0.00\")", "snprintf(\"%.2f\") + grouping", 2.0,
                       [](double x) { return kq::StringFormat(x, pattern.s); }, Grouped);
}

Row StrRow() {
  return NumberTextRow("Str(x)", "snprintf(\"%.7g\")", 1.5, kq::StringStrDouble, [](double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.7g", x);
    return std::string(text);
  });
}

// `size` bytes with a match of `find` every 100 bytes.
std::string TextWithMatches(int size, const std::string& find) {
  std::string text;
  text.reserve(size + 100);
  const std::string filler = "the quick brown fox jumps over the lazy dog, ";
  while (static_cast<int>(text.size()) < size) {
    std::string chunk = filler + filler;
    chunk.resize(100 - find.size());
    text += chunk + find;
  }
  return text;
}

std::string PeerReplaceAll(const std::string& text, const std::string& searched, const std::string& find,
                           const std::string& replacement) {
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (size_t at = searched.find(find); at != std::string::npos; at = searched.find(find, from)) {
    out.append(text, from, at - from);
    out += replacement;
    from = at + find.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

Row ReplaceAllRow(const char* work, const char* peer, double goal, bool ignoringCase) {
  Side ours = [=](int size) {
    auto text = std::make_shared<Text>(TextWithMatches(size, "MaTcH"), kq::kEncodingUTF8);
    auto find = std::make_shared<Text>(std::string(ignoringCase ? "match" : "MaTcH"), kq::kEncodingUTF8);
    auto replacement = std::make_shared<Text>(std::string("replaced"), kq::kEncodingUTF8);
    auto result = std::make_shared<kq::TULOstring>(nullptr);
    return Trial{[=] {
                   *result = ignoringCase ? kq::StringReplaceAll(text->s, find->s, replacement->s)
                                          : kq::StringReplaceAllB(text->s, find->s, replacement->s);
                 },
                 [=] {
                   const uint64_t hash = FoldString(*result);
                   kq::StringRelease(*result);
                   return hash;
                 }};
  };
  Side theirs = [=](int size) {
    auto text = std::make_shared<std::string>(TextWithMatches(size, "MaTcH"));
    auto result = std::make_shared<std::string>();
    return Trial{[=] {
                   *result = ignoringCase ? PeerReplaceAll(*text, Lowered(*text), "match", "replaced")
                                          : PeerReplaceAll(*text, *text, "MaTcH", "replaced");
                 },
                 [=] { return Fold(result->data(), result->size()); }};
  };
  return {work, peer, goal, 12, 10 << 20, 1000, ours, theirs};
}

Row ReplaceAllBRow() { return ReplaceAllRow("ReplaceAllB, a match every 100 bytes", "std::string find/append", 1.5, false); }
Row ReplaceAllTextRow() {
  return ReplaceAllRow("ReplaceAll, a match every 100 bytes", "std::string find/append on a lower-cased copy", 2.0,
                       true);
}

Row DictionaryRow(const char* work, const char* peer, bool textKeys) {
  Side ours = [=](int size) {
    auto keys = std::make_shared<std::vector<kq::RuntimeObjectHeader*>>();
    auto lookups = std::make_shared<std::vector<kq::RuntimeObjectHeader*>>();
    for (int i = 0; i < size; ++i) {
      for (auto* list : {keys.get(), lookups.get()}) {
        if (textKeys) {
          Text key(std::string("Key") + std::to_string(Scramble(i)), kq::kEncodingUTF8);
          list->push_back(kq::StringToVariant(key.s));
        } else {
          list->push_back(kq::Int32ToVariant(static_cast<int32_t>(Scramble(i))));
        }
      }
    }
    auto value = std::shared_ptr<kq::RuntimeObjectHeader>(kq::Int32ToVariant(1), kq::RuntimeUnlockObject);
    auto dictionary = std::shared_ptr<kq::DictionaryObject>(
        reinterpret_cast<kq::DictionaryObject*>(kq::RuntimeNewObject(kq::RuntimeLookupDictionaryClass())),
        [keys, lookups](kq::DictionaryObject* d) {
          kq::RuntimeUnlockObject(&d->header);
          for (auto* list : {keys.get(), lookups.get()}) {
            for (kq::RuntimeObjectHeader* key : *list) kq::RuntimeUnlockObject(key);
          }
        });
    auto found = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (kq::RuntimeObjectHeader* key : *keys) kq::dictionaryValueSetter(dictionary.get(), key, value.get());
                   for (kq::RuntimeObjectHeader* key : *lookups) {
                     kq::RuntimeObjectHeader* got = kq::dictionaryValueGetter(dictionary.get(), key);
                     *found += got != nullptr;
                     kq::RuntimeUnlockObject(got);
                   }
                 },
                 [=] { return *found + kq::dictionaryCount(dictionary.get(), 0); }};
  };
  Side theirs = [=](int size) {
    auto found = std::make_shared<uint64_t>(0);
    if (textKeys) {
      auto keys = std::make_shared<std::vector<std::string>>();
      for (int i = 0; i < size; ++i) keys->push_back(std::string("Key") + std::to_string(Scramble(i)));
      auto map = std::make_shared<std::unordered_map<std::string, int32_t>>();
      return Trial{[=] {
                     for (const std::string& key : *keys) (*map)[key] = 1;
                     for (const std::string& key : *keys) *found += map->find(key) != map->end();
                   },
                   [=] { return *found + map->size(); }};
    }
    auto map = std::make_shared<std::unordered_map<int32_t, int32_t>>();
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) (*map)[static_cast<int32_t>(Scramble(i))] = 1;
                   for (int i = 0; i < size; ++i) *found += map->find(static_cast<int32_t>(Scramble(i))) != map->end();
                 },
                 [=] { return *found + map->size(); }};
  };
  return {work, peer, 1.5, 12, 1000000, 1000, ours, theirs};
}

Row DictionaryInt32Row() {
  return DictionaryRow("Dictionary, Int32 keys: insert, look up", "std::unordered_map<int32_t>", false);
}
Row DictionaryStringRow() {
  return DictionaryRow("Dictionary, String keys: insert, look up", "std::unordered_map<std::string>", true);
}

void DoNothing() {}

// Fills the export table up to the size it has when every subsystem is built,
// and gives the names of its entries, built-in and added.
const std::vector<std::string>& FullExportTable() {
  static const std::vector<std::string> names = [] {
    const int fullTable = 2696;
    for (const std::string& name : Keys(fullTable - kq::RelocEntryCount(), "BenchExport")) {
      kq::RelocEntryRegister(strdup(name.c_str()), reinterpret_cast<void*>(&DoNothing));
    }
    std::vector<std::string> all;
    for (int32_t i = 0; i < kq::RelocEntryCount(); ++i) {
      if (const char* name = kq::RelocEntryAt(i)->name) all.push_back(name);
    }
    return all;
  }();
  return names;
}

// Import names, every second one in another letter case.
std::vector<std::string> ImportNames(int size) {
  const std::vector<std::string>& names = FullExportTable();
  std::vector<std::string> imports;
  for (int i = 0; i < size; ++i) {
    std::string name = names[(i * 37) % names.size()];
    for (char& c : name) c = static_cast<char>(i % 2 ? toupper(c) : tolower(c));
    imports.push_back(name);
  }
  return imports;
}

// An application's imports block and code block: kind-1 records in absolute
// mode, each naming an export and heading a chain of one to three sites.
struct ImportPayload {
  std::vector<uint8_t> imports;
  std::vector<uint8_t> code;
};

void PutWord(std::vector<uint8_t>& bytes, uint32_t at, uint32_t word) { std::memcpy(&bytes[at], &word, 4); }

ImportPayload MakeImportPayload(int size) {
  ImportPayload payload;
  payload.code.assign(4, 0);  // offset 0 ends a chain, so no site starts there
  for (const std::string& name : ImportNames(size)) {
    const uint32_t head = static_cast<uint32_t>(payload.code.size());
    const int sites = 1 + static_cast<int>(payload.imports.size() % 3);
    payload.code.resize(payload.code.size() + 4 * sites);
    for (int site = 0; site < sites; ++site) {
      PutWord(payload.code, head + 4 * site, site + 1 < sites ? head + 4 * (site + 1) : kq::kChainEnd);
    }
    const size_t at = payload.imports.size();
    payload.imports.resize(at + 6);
    payload.imports[at] = kq::kImportRuntimeFunction;
    payload.imports[at + 1] = kq::kImportModeAbsolute;
    PutWord(payload.imports, static_cast<uint32_t>(at + 2), head);
    payload.imports.push_back(static_cast<uint8_t>(name.size()));
    payload.imports.insert(payload.imports.end(), name.begin(), name.end());
    payload.imports.push_back(0);
  }
  return payload;
}

uint32_t GetWord(const uint8_t* bytes, uint32_t at) {
  uint32_t word;
  std::memcpy(&word, bytes + at, 4);
  return word;
}

// The loader's planning and patching, index included; the peer reads the same
// records and patches the same sites through a hash table of exact-case names
// built before the clock, as a linker's hash section is.
Row ImportLinkingRow() {
  Side ours = [](int size) {
    auto payload = std::make_shared<ImportPayload>(MakeImportPayload(size));
    return Trial{[=] {
                   kq::PayloadBlocks blocks;
                   blocks.blocks[kq::kBlockCode] = {payload->code.data(), uint32_t(payload->code.size())};
                   blocks.blocks[kq::kBlockImports] = {payload->imports.data(), uint32_t(payload->imports.size())};
                   std::vector<kq::ImportRecord> imports;
                   std::string error;
                   if (kq::PlanImports(blocks, &imports, &error)) kq::ApplyImports(imports, payload->code.data(), nullptr);
                 },
                 [=] { return Fold(payload->code.data(), payload->code.size()); }};
  };
  Side theirs = [](int size) {
    auto payload = std::make_shared<ImportPayload>(MakeImportPayload(size));
    auto names = std::make_shared<std::vector<std::string>>(ImportNames(size));
    auto table = std::make_shared<std::unordered_map<std::string_view, void*>>();
    for (const std::string& name : *names) (*table)[name] = kq::RelocEntryFindFirst(name.c_str())->code;
    // The table's keys view the names, so the trial holds them.
    return Trial{[=, heldNames = names] {
                   const uint8_t* records = payload->imports.data();
                   uint8_t* code = payload->code.data();
                   for (uint32_t at = 0; at < payload->imports.size();) {
                     const uint32_t length = records[at + 6];
                     const std::string_view name(reinterpret_cast<const char*>(records + at + 7), length);
                     auto found = table->find(name);
                     const uint32_t target = found == table->end() ? 0 : uint32_t(uintptr_t(found->second));
                     for (uint32_t site = GetWord(records, at + 2); site != kq::kChainEnd;) {
                       const uint32_t next = GetWord(code, site);
                       std::memcpy(code + site, &target, 4);
                       site = next;
                     }
                     at += 7 + length + 1;
                   }
                 },
                 [=] { return Fold(payload->code.data(), payload->code.size()); }};
  };
  return {"linking kind-1 imports against 2,696 exports", "std::unordered_map<std::string_view>, exact case",
          1.3, 12, 5000, 500, ours, theirs};
}

// Growth-only rows: the peer shows what linear work looks like.

std::string Fields(int size) {
  std::string text;
  for (int i = 0; i < size; ++i) text += (i ? "," : "") + std::to_string(i);
  return text;
}

Row NthFieldRow() {
  Side ours = [](int size) {
    auto text = std::make_shared<Text>(Fields(size), kq::kEncodingUTF8);
    auto comma = std::make_shared<Text>(",");
    auto hash = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int i = 1; i <= size; ++i) {
                     kq::TULOstring field = kq::StringNthField(text->s, comma->s, i);
                     *hash = Fold(kq::StringBytes(&field), kq::StringLength(field), *hash + 1);
                     kq::StringRelease(field);
                   }
                 },
                 [=] { return *hash; }};
  };
  Side theirs = [](int size) {
    auto text = std::make_shared<std::string>(Fields(size));
    auto hash = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   size_t from = 0;
                   for (int i = 1; i <= size; ++i) {
                     size_t comma = text->find(',', from);
                     if (comma == std::string::npos) comma = text->size();
                     *hash = Fold(text->data() + from, comma - from, *hash + 1);
                     from = comma + 1;
                   }
                 },
                 [=] { return *hash; }};
  };
  return {"NthField over every field", "std::string::find from the last field", 0, 12, 10000, 100, ours, theirs};
}

// `size` bytes of UTF-8 text, some letters two bytes long, and a match every 50 characters.
std::string UTF8TextWithMatches(int size) {
  std::string text;
  while (static_cast<int>(text.size()) < size) text += "d\xC3\xA9j\xC3\xA0 vu, na\xC3\xAFve caf\xC3\xA9 and more words: Match ";
  return text;
}

Row InStrLoopRow() {
  Side ours = [](int size) {
    auto text = std::make_shared<Text>(UTF8TextWithMatches(size), kq::kEncodingUTF8);
    auto find = std::make_shared<Text>(std::string("match"), kq::kEncodingUTF8);
    auto hash = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int32_t at = kq::StringInStr(1, text->s, find->s); at > 0;
                        at = kq::StringInStr(at + 1, text->s, find->s)) {
                     *hash = *hash * 31 + at;
                   }
                 },
                 [=] { return *hash; }};
  };
  Side theirs = [](int size) {
    auto text = std::make_shared<std::string>(UTF8TextWithMatches(size));
    auto hash = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   const std::string lowered = Lowered(*text);
                   uint64_t characters = 0;
                   size_t counted = 0;
                   for (size_t at = lowered.find("match"); at != std::string::npos; at = lowered.find("match", at + 1)) {
                     characters += CharactersBefore(lowered.substr(counted, at - counted), at - counted);
                     counted = at;
                     *hash = *hash * 31 + characters + 1;
                   }
                 },
                 [=] { return *hash; }};
  };
  return {"InStr loop over every match, UTF-8", "std::string::find loop", 0, 12, 1 << 20, 1000, ours, theirs};
}

Row InStrWorstCaseRow() {
  Side ours = [](int size) {
    auto text = std::make_shared<Text>(std::string(size, 'a'), kq::kEncodingUTF8);
    auto find = std::make_shared<Text>(std::string(size / 10, 'a') + "b", kq::kEncodingUTF8);
    auto found = std::make_shared<int32_t>(0);
    return Trial{[=] { *found = kq::StringInStr(1, text->s, find->s); }, [=] { return uint64_t(*found); }};
  };
  Side theirs = [](int size) {
    auto text = std::make_shared<std::string>(size, 'a');
    auto find = std::make_shared<std::string>(std::string(size / 10, 'a') + "b");
    auto found = std::make_shared<int32_t>(0);
    return Trial{[=] { *found = text->find(*find) == std::string::npos ? 0 : 1; }, [=] { return uint64_t(*found); }};
  };
  return {"InStr of \"aaa...ab\" in \"aaa...a\"", "std::string::find", 0, 12, 10000, 100, ours, theirs};
}

// A loop changing an Int32 array's length one element at a time.
Row ArrayLengthLoopRow(const char* work, const char* peer, void (*step)(kq::Array*, int32_t),
                       void (*peerStep)(std::vector<int32_t>&, int32_t), int32_t startCount) {
  Side ours = [=](int size) {
    const int32_t count = startCount < 0 ? size : 0;
    std::shared_ptr<kq::Array> array(kq::CreateArray(1, kq::kArrayInt32, count - 1), kq::RuntimeUnlockArray);
    return Trial{[=] {
                   for (int32_t i = 0; i < size; ++i) step(array.get(), i);
                 },
                 [=] { return uint64_t(array->upperBounds[0] + 1); }};
  };
  Side theirs = [=](int size) {
    auto values = std::make_shared<std::vector<int32_t>>(startCount < 0 ? size : 0);
    return Trial{[=] {
                   for (int32_t i = 0; i < size; ++i) peerStep(*values, i);
                 },
                 [=] { return uint64_t(values->size()); }};
  };
  return {work, peer, 0, 12, 1000000, 1000, ours, theirs};
}

Row ArrayAppendRow() {
  return ArrayLengthLoopRow(
      "Insert at ub + 1, loop", "std::vector::push_back",
      [](kq::Array* a, int32_t i) {
        Slot<void (*)(kq::Array*, int32_t, int32_t)>(a->methodTable->insert)(a, a->upperBounds[0] + 1, i);
      },
      [](std::vector<int32_t>& v, int32_t i) { v.push_back(i); }, 0);
}

Row ArrayPopRow() {
  return ArrayLengthLoopRow(
      "Remove(ub), loop", "std::vector::pop_back",
      [](kq::Array* a, int32_t) { Slot<void (*)(kq::Array*, int32_t)>(a->methodTable->remove)(a, a->upperBounds[0]); },
      [](std::vector<int32_t>& v, int32_t) { v.pop_back(); }, -1);
}

Row ArrayRedimRow() {
  return ArrayLengthLoopRow(
      "Redim ub + 1, loop", "std::vector::resize(size + 1)",
      [](kq::Array* a, int32_t) { Slot<void (*)(kq::Array*, int32_t)>(a->methodTable->redim)(a, a->upperBounds[0] + 1); },
      [](std::vector<int32_t>& v, int32_t) { v.resize(v.size() + 1); }, 0);
}

Row StringMapRow() {
  Side ours = [](int size) {
    auto records = std::make_shared<std::vector<kq::TULOstring>>();
    for (const std::string& key : Keys(size, "Key")) records->push_back(kq::StringFromLiteral(key.c_str()));
    auto map = std::make_shared<kq::StringMap<unsigned long>>(256);
    auto sum = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (size_t i = 0; i < records->size(); ++i) map->Insert((*records)[i], i);
                   unsigned long value = 0;
                   for (kq::TULOstring record : *records) {
                     map->Lookup(record, &value);
                     *sum += value;
                   }
                 },
                 [=] {
                   for (kq::TULOstring record : *records) kq::StringRelease(record);
                   return *sum;
                 }};
  };
  Side theirs = [](int size) {
    auto keys = std::make_shared<std::vector<std::string>>(Keys(size, "Key"));
    auto map = std::make_shared<std::unordered_map<std::string, unsigned long>>();
    auto sum = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (size_t i = 0; i < keys->size(); ++i) (*map)[(*keys)[i]] = i;
                   for (const std::string& key : *keys) *sum += map->find(key)->second;
                 },
                 [=] { return *sum; }};
  };
  return {"StringMap insert and lookup", "std::unordered_map<std::string>", 0, 12, 1000000, 1000, ours, theirs};
}

Row CompareNoCaseRow() {
  Side ours = [](int size) {
    auto a = std::make_shared<Text>("RuntimeLockStringAndMore");
    auto b = std::make_shared<Text>("runtimelockstringandmore");
    auto sum = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) *sum += kq::StringCompareNoCase(a->s, b->s) + 1;
                 },
                 [=] { return *sum; }};
  };
  Side theirs = [](int size) {
    auto sum = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) {
                     *sum += strcasecmp("RuntimeLockStringAndMore", "runtimelockstringandmore") + 1;
                   }
                 },
                 [=] { return *sum; }};
  };
  return {"StringCompareNoCase", "strcasecmp", 0, 12, 1000000, 1000, ours, theirs};
}

void DoNothingHandler() {}

constexpr int kEvents = 16;

Row EventHandlerRow() {
  Side ours = [](int size) {
    std::shared_ptr<kq::RuntimeClass> c(kq::RuntimeNewClass(nullptr, 0, 0, kEvents, 0, 0, 0), kq::RuntimeDestroyClass);
    c->instanceSize = sizeof(PeerObject);
    c->events.items[kEvents - 1].handler = reinterpret_cast<void*>(&DoNothingHandler);
    // The object's deleter holds the class, which must outlive it.
    std::shared_ptr<kq::RuntimeObjectHeader> object(kq::RuntimeNewObject(c.get()),
                                                    [c](kq::RuntimeObjectHeader* o) { kq::RuntimeUnlockObject(o); });
    auto tokens = std::make_shared<std::vector<kq::ObjectHook>>(kEvents);
    for (int i = 0; i < kEvents; ++i) (*tokens)[i].eventNumber = i;
    auto sum = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) {
                     *sum += kq::ObjectEventHandler(object.get(), &(*tokens)[i % kEvents]) != nullptr;
                   }
                 },
                 [=] { return *sum; }};
  };
  // The peer is a bounds-checked table read, the least a lookup by number can do.
  Side theirs = [](int size) {
    auto handlers = std::make_shared<std::vector<void*>>(kEvents);
    (*handlers)[kEvents - 1] = reinterpret_cast<void*>(&DoNothingHandler);
    auto sum = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) *sum += handlers->at(i % kEvents) != nullptr;
                 },
                 [=] { return *sum; }};
  };
  return {"event handler lookup", "std::vector::at", 0, 12, 10000000, 1000, ours, theirs};
}

// Every core row, one line each; a new row is a function above and a line here.
std::vector<Row> CoreRows() {
  return {
      ImportLinkingRow(),
      DictionaryInt32Row(),
      DictionaryStringRow(),
      ArrayElementRow(),
      LockStringRow(),
      SortInt32Row(),
      SortDoubleRow(),
      InStrBRow(),
      InStrAsciiRow(),
      InStrUTF8Row(),
      ValRow(),
      CDblRow(),
      FormatRow(),
      StrRow(),
      ReplaceAllBRow(),
      ReplaceAllTextRow(),
      ObjectLifetimeRow(),
      ConcatenationRow(),
      StringMapRow(),
      CompareNoCaseRow(),
      EventHandlerRow(),
      NthFieldRow(),
      InStrLoopRow(),
      InStrWorstCaseRow(),
      ArrayAppendRow(),
      ArrayPopRow(),
      ArrayRedimRow(),
  };
}

// A file of the given bytes under /tmp, removed when the holder goes.
struct ScratchFile {
  std::string path;
  explicit ScratchFile(const std::string& bytes) {
    char pattern[] = "/tmp/kqrt-bench-XXXXXX";
    const int descriptor = mkstemp(pattern);
    path = pattern;
    if (descriptor < 0 || write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      std::perror("bench file");
    }
    if (descriptor >= 0) close(descriptor);
  }
  ~ScratchFile() { unlink(path.c_str()); }
};

template <typename Stream, typename Make>
Stream* OpenForReading(const ScratchFile& file, Make make) {
  return reinterpret_cast<Stream*>(make(kq::OpenDataFileByPathMode(file.path.c_str(), kq::kDataFileReadOnly, nullptr)));
}

void BenchReadLongUntilEOF() {
  const uint32_t values = 4u << 20;
  std::string bytes(values * 4, '\0');
  for (uint32_t i = 0; i < values; ++i) bytes[i * 4 + 3] = static_cast<char>(i);
  ScratchFile file(bytes);
  auto* stream = OpenForReading<kq::BinaryStreamObject>(file, kq::NewBinaryStream);
  double ours = Seconds([&] {
    while (!kq::BinaryStreamEOF(stream)) gSink = gSink + kq::BinaryStreamReadLong(stream);
  });
  kq::RuntimeUnlockObject(&stream->header);
  double theirs = Seconds([&] {
    std::FILE* peer = std::fopen(file.path.c_str(), "r");
    uint32_t value = 0;
    while (!std::feof(peer)) {
      if (std::fread(&value, 4, 1, peer) == 1) gSink = gSink + __builtin_bswap32(value);
    }
    std::fclose(peer);
  });
  Report("While Not EOF ReadLong, 4M values", ours, "fread and feof", theirs);
}

void BenchReadLine() {
  std::string bytes;
  for (uint32_t line = 0; bytes.size() < (20u << 20); ++line) {
    bytes += "line " + std::to_string(line * 7919) + " of a text file, with some words\n";
  }
  ScratchFile file(bytes);
  auto* stream = OpenForReading<kq::TextInputStreamObject>(file, kq::NewTextInputStream);
  double ours = Seconds([&] {
    while (!kq::TextInputStreamEOF(stream)) {
      kq::TULOstring line = kq::TextInputStreamReadLine(stream, nullptr);
      gSink = gSink + kq::StringLength(line);
      kq::StringRelease(line);
    }
  });
  kq::RuntimeUnlockObject(&stream->header);
  double theirs = Seconds([&] {
    std::FILE* peer = std::fopen(file.path.c_str(), "r");
    char* line = nullptr;
    size_t capacity = 0;
    ssize_t length;
    while ((length = getline(&line, &capacity, peer)) >= 0) gSink = gSink + length;
    std::free(line);
    std::fclose(peer);
  });
  Report("ReadLine over 20 MB", ours, "getline(3)", theirs);
}

// Virtual volumes against a plain folder, and a volume file against write and read.
std::string MakeTempFolder() {
  char pattern[] = "/tmp/kqrt-bench-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? made : "/tmp";
}

struct VolumeFiles {
  double create;
  double list;
};

VolumeFiles TimeVolumeFiles(const std::string& folder, int count) {
  const std::string path = folder + "/files" + std::to_string(count) + ".vv";
  kq::RuntimeObjectHeader* host = kq::NewFolderItemForPath(path.c_str());
  kq::VirtualVolumeObject* volume = kq::FolderItemCreateVirtualVolume(host);
  kq::RuntimeObjectHeader* root = kq::VirtVolRootGetter(volume, 0);
  kq::FolderItemImp* rootImp = kq::FolderItemGetImp(root);
  const std::string data(100, 'v');
  VolumeFiles times{};
  times.create = Seconds([&] {
    for (int i = 0; i < count; ++i) {
      kq::FolderItemImp* child = kq::ChildNamed(rootImp, ("file" + std::to_string(i)).c_str(), 0);
      kq::RandomAccessMechanism* stream = child->CreateFile(nullptr);
      stream->Write(data.data(), 100);
      delete stream;
      delete child;
    }
  });
  times.list = Seconds([&] {
    for (int i = 0, n = rootImp->Count(); i < n; ++i) {
      kq::FolderItemImp* item = rootImp->Item(i, 0);
      kq::TULOstring name = item->Name();
      gSink = gSink + kq::StringLength(name);
      kq::StringRelease(name);
      delete item;
    }
  });
  kq::RuntimeUnlockObject(root);
  kq::RuntimeUnlockObject(&volume->header);
  kq::RuntimeUnlockObject(host);
  return times;
}

VolumeFiles TimePlainFiles(const std::string& folder, int count) {
  const std::string plain = folder + "/plain" + std::to_string(count);
  mkdir(plain.c_str(), 0700);
  const std::string data(100, 'p');
  VolumeFiles times{};
  times.create = Seconds([&] {
    for (int i = 0; i < count; ++i) {
      int file = open((plain + "/file" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      gSink = gSink + write(file, data.data(), 100);
      close(file);
    }
  });
  times.list = Seconds([&] {
    DIR* listing = opendir(plain.c_str());
    while (dirent* entry = readdir(listing)) gSink = gSink + std::strlen(entry->d_name);
    closedir(listing);
  });
  return times;
}

void BenchVirtualVolumeFiles() {
  const std::string folder = MakeTempFolder();
  VolumeFiles ours = TimeVolumeFiles(folder, 10000);
  VolumeFiles theirs = TimePlainFiles(folder, 10000);
  Report("volume: create 10,000 files of 100 bytes", ours.create, "open, write, close", theirs.create);
  Report("volume: list 10,000 files", ours.list, "readdir", theirs.list);
  VolumeFiles twice = TimeVolumeFiles(folder, 20000);
  std::printf("%-44s %9.2f (create)   %5.2f (list)\n", "  20,000 files / 10,000 files", twice.create / ours.create,
              twice.list / ours.list);
  std::system(("rm -rf '" + folder + "'").c_str());
}

void BenchVirtualVolumeData() {
  const std::string folder = MakeTempFolder();
  const uint32_t chunk = 1 << 16;
  const int chunks = 1024;  // 64 MB
  std::vector<char> data(chunk, 'd');
  kq::RuntimeObjectHeader* host = kq::NewFolderItemForPath((folder + "/data.vv").c_str());
  kq::VirtualVolumeObject* volume = kq::FolderItemCreateVirtualVolume(host);
  kq::RuntimeObjectHeader* root = kq::VirtVolRootGetter(volume, 0);
  kq::FolderItemImp* file = kq::ChildNamed(kq::FolderItemGetImp(root), "big", 0);
  double oursWrite = Seconds([&] {
    kq::RandomAccessMechanism* stream = file->CreateFile(nullptr);
    for (int i = 0; i < chunks; ++i) stream->Write(data.data(), chunk);
    delete stream;
  });
  double oursRead = Seconds([&] {
    kq::RandomAccessMechanism* stream = file->OpenStream(true, false);
    uint32_t got = 0;
    for (int i = 0; i < chunks; ++i) stream->Read(data.data(), chunk, &got);
    delete stream;
  });
  delete file;
  kq::RuntimeUnlockObject(root);
  kq::RuntimeUnlockObject(&volume->header);
  kq::RuntimeUnlockObject(host);
  const std::string plain = folder + "/plain";
  double theirWrite = Seconds([&] {
    int out = open(plain.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    for (int i = 0; i < chunks; ++i) gSink = gSink + write(out, data.data(), chunk);
    close(out);
  });
  double theirRead = Seconds([&] {
    int in = open(plain.c_str(), O_RDONLY);
    for (int i = 0; i < chunks; ++i) gSink = gSink + read(in, data.data(), chunk);
    close(in);
  });
  Report("volume: write a 64 MB file", oursWrite, "write", theirWrite);
  Report("volume: read a 64 MB file", oursRead, "read", theirRead);
  std::system(("rm -rf '" + folder + "'").c_str());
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

// Pictures against GDK doing the same work in the same X server; both sides
// end with gdk_flush, so the server's share is counted for each. `size` is the
// number of rounds; the result is the target's pixels read back.
using PictureHolder = std::shared_ptr<kq::RuntimeObjectHeader>;

PictureHolder FilledPicture(int width, int height, uint32_t color) {
  kq::RuntimeObjectHeader* picture = kq::newPicture(width, height, 32);
  kq::RuntimeObjectHeader* graphics = kq::pictureGraphicsGetter(picture, 0);
  kq::graphicsForeColorSetter(graphics, 0, color);
  kq::RuntimeGraphicsFillRect(graphics, 0, 0, width, height);
  kq::RuntimeUnlockObject(graphics);
  return PictureHolder(picture, kq::RuntimeUnlockObject);
}

GdkPixbuf* PixelsOf(kq::RuntimeObjectHeader* picture) {
  GdkPixmap* pixmap = kq::PictureDrawable(picture)->GetPixmap();
  return gdk_pixbuf_get_from_drawable(nullptr, pixmap, gdk_colormap_get_system(), 0, 0, 0, 0,
                                      kq::pictureWidthGetter(picture, 0), kq::pictureHeightGetter(picture, 0));
}

uint64_t FoldPixels(kq::RuntimeObjectHeader* picture) {
  GdkPixbuf* pixels = PixelsOf(picture);
  uint64_t hash = 1469598103934665603ull;
  const size_t rowBytes = size_t(gdk_pixbuf_get_width(pixels)) * gdk_pixbuf_get_n_channels(pixels);
  for (int y = 0; y < gdk_pixbuf_get_height(pixels); ++y) {
    hash = Fold(gdk_pixbuf_get_pixels(pixels) + size_t(y) * gdk_pixbuf_get_rowstride(pixels), rowBytes, hash);
  }
  g_object_unref(pixels);
  return hash;
}

std::function<uint64_t()> PixelsResult(PictureHolder picture) {
  return [picture] { return FoldPixels(picture.get()); };
}

// The pixmap's own graphics context, released with the trial.
std::shared_ptr<GdkGC> ContextFor(kq::RuntimeObjectHeader* picture) {
  return std::shared_ptr<GdkGC>(gdk_gc_new(kq::PictureDrawable(picture)->GetPixmap()), g_object_unref);
}

void DrawWhole(kq::RuntimeObjectHeader* target, GdkGC* gc, GdkPixbuf* pixels, int side) {
  gdk_draw_pixbuf(kq::PictureDrawable(target)->GetPixmap(), gc, pixels, 0, 0, 0, 0, side, side, GDK_RGB_DITHER_NONE, 0,
                  0);
}

Row ScaledDrawPictureRow() {
  Side ours = [](int size) {
    PictureHolder source = FilledPicture(200, 200, 0x3060C0);
    PictureHolder target = FilledPicture(400, 400, 0xFFFFFF);
    PictureHolder graphics(kq::pictureGraphicsGetter(target.get(), 0), kq::RuntimeUnlockObject);
    return Trial{[=] {
                   for (int r = 0; r < size; ++r) {
                     kq::RuntimeGraphicsDrawPicture(graphics.get(), source.get(), 0, 0, 400, 400, 0, 0, 200, 200);
                   }
                   gdk_flush();
                 },
                 PixelsResult(target)};
  };
  Side theirs = [](int size) {
    PictureHolder source = FilledPicture(200, 200, 0x3060C0);
    PictureHolder target = FilledPicture(400, 400, 0xFFFFFF);
    std::shared_ptr<GdkPixbuf> pixels(PixelsOf(source.get()), g_object_unref);
    std::shared_ptr<GdkGC> gc = ContextFor(target.get());
    return Trial{[=] {
                   GdkPixbuf* scaled = gdk_pixbuf_scale_simple(pixels.get(), 400, 400, GDK_INTERP_NEAREST);
                   for (int r = 0; r < size; ++r) DrawWhole(target.get(), gc.get(), scaled, 400);
                   gdk_flush();
                   g_object_unref(scaled);
                 },
                 PixelsResult(target)};
  };
  return {"DrawPicture 200x200 scaled to 400x400", "scale once, gdk_draw_pixbuf", 0, 12, 1000, 2, ours, theirs};
}

// A four-way fill by spans on plain 0xRRGGBB words.
void FillPlainPixels(std::vector<uint32_t>& pixels, int width, int height, int x, int y, uint32_t color) {
  const uint32_t old = pixels[y * width + x];
  if (old == color) return;
  std::vector<std::pair<int, int>> seeds = {{x, y}};
  while (!seeds.empty()) {
    auto [seedX, seedY] = seeds.back();
    seeds.pop_back();
    uint32_t* row = &pixels[seedY * width];
    if (row[seedX] != old) continue;
    int left = seedX;
    while (left > 0 && row[left - 1] == old) --left;
    int right = seedX;
    while (right < width - 1 && row[right + 1] == old) ++right;
    for (int i = left; i <= right; ++i) row[i] = color;
    for (int neighbour : {seedY - 1, seedY + 1}) {
      if (neighbour < 0 || neighbour >= height) continue;
      const uint32_t* next = &pixels[neighbour * width];
      for (int i = left; i <= right; ++i) {
        if (next[i] == old && (i == left || next[i - 1] != old)) seeds.push_back({i, neighbour});
      }
    }
  }
}

constexpr int kFillSide = 500;

uint32_t FillColor(int round) { return round % 2 ? 0xFFFFFF : 0xFF0000; }

// One round of the peer's fill: read back, fill plain words, draw.
void PeerFloodFill(kq::RuntimeObjectHeader* picture, GdkGC* gc, int round) {
  const int side = kFillSide;
  GdkPixbuf* read = PixelsOf(picture);
  std::vector<uint32_t> plain(side * side);
  guchar* bytes = gdk_pixbuf_get_pixels(read);
  const int stride = gdk_pixbuf_get_rowstride(read);
  const int channels = gdk_pixbuf_get_n_channels(read);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const guchar* p = bytes + y * stride + x * channels;
      plain[y * side + x] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
  }
  FillPlainPixels(plain, side, side, side / 2, side / 2, FillColor(round));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      guchar* p = bytes + y * stride + x * channels;
      p[0] = guchar(plain[y * side + x] >> 16);
      p[1] = guchar(plain[y * side + x] >> 8);
      p[2] = guchar(plain[y * side + x]);
    }
  }
  DrawWhole(picture, gc, read, side);
  g_object_unref(read);
}

Row FloodFillRow() {
  Side ours = [](int size) {
    PictureHolder picture = FilledPicture(kFillSide, kFillSide, 0xFFFFFF);
    PictureHolder surface(kq::pictureRGBSurfaceGetter(picture.get(), 0), kq::RuntimeUnlockObject);
    return Trial{[=] {
                   for (int r = 0; r < size; ++r) {
                     kq::rgbSurfaceSeedFill(surface.get(), kFillSide / 2, kFillSide / 2, FillColor(r));
                   }
                   gdk_flush();
                 },
                 PixelsResult(picture)};
  };
  Side theirs = [](int size) {
    PictureHolder picture = FilledPicture(kFillSide, kFillSide, 0xFFFFFF);
    std::shared_ptr<GdkGC> gc = ContextFor(picture.get());
    return Trial{[=] {
                   for (int r = 0; r < size; ++r) PeerFloodFill(picture.get(), gc.get(), r);
                   gdk_flush();
                 },
                 PixelsResult(picture)};
  };
  return {"FloodFill of 500x500, rounds", "read back, plain fill, draw", 0, 12, 10, 2, ours, theirs};
}

constexpr int kPackedSide = 1000;

// The packed string the peer builds the way PicturePacker lays it out.
std::vector<uint8_t> PeerPacked(kq::RuntimeObjectHeader* picture) {
  GdkPixbuf* read = PixelsOf(picture);
  std::vector<uint8_t> packed(8 + 4 * size_t(kPackedSide) * kPackedSide);
  for (int word = 0; word < 2; ++word) {
    for (int i = 0; i < 4; ++i) packed[4 * word + i] = uint8_t(kPackedSide >> (8 * i));
  }
  guchar* bytes = gdk_pixbuf_get_pixels(read);
  uint8_t* out = packed.data() + 8;
  for (int y = 0; y < kPackedSide; ++y) {
    const guchar* p = bytes + y * gdk_pixbuf_get_rowstride(read);
    for (int x = 0; x < kPackedSide; ++x, p += gdk_pixbuf_get_n_channels(read), out += 4) {
      out[0] = p[2];
      out[1] = p[1];
      out[2] = p[0];
      out[3] = 0;
    }
  }
  g_object_unref(read);
  return packed;
}

Row PicturePackerRow() {
  Side ours = [](int size) {
    PictureHolder picture = FilledPicture(kPackedSide, kPackedSide, 0x406080);
    auto hash = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int r = 0; r < size; ++r) {
                     // As after drawing: the pixels are read back from the server each time.
                     kq::PictureDrawable(picture.get())->DropPixbuf();
                     kq::StringRecord* packed = kq::PicturePacker(picture.get());
                     *hash = FoldString(packed);
                     kq::StringRelease(packed);
                   }
                 },
                 [=] { return *hash; }};
  };
  Side theirs = [](int size) {
    PictureHolder picture = FilledPicture(kPackedSide, kPackedSide, 0x406080);
    auto hash = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int r = 0; r < size; ++r) {
                     const std::vector<uint8_t> packed = PeerPacked(picture.get());
                     *hash = Fold(packed.data(), packed.size());
                   }
                 },
                 [=] { return *hash; }};
  };
  return {"PicturePacker of 1000x1000, rounds", "read back and a row loop", 0, 12, 5, 1, ours, theirs};
}

constexpr int kTurnSide = 500;

// The run-time's turn places the square by its own rounding and leaves blank
// what it does not cover, so the two sides agree on the pixels read back only
// in number.
std::function<uint64_t()> PixelCountResult(PictureHolder picture) {
  return [picture] {
    GdkPixbuf* pixels = PixelsOf(picture.get());
    const uint64_t count = uint64_t(gdk_pixbuf_get_width(pixels)) * gdk_pixbuf_get_height(pixels);
    g_object_unref(pixels);
    return count;
  };
}

Row QuarterTurnRow() {
  Side ours = [](int size) {
    PictureHolder source = FilledPicture(kTurnSide, kTurnSide, 0x208040);
    PictureHolder target = FilledPicture(kTurnSide, kTurnSide, 0xFFFFFF);
    return Trial{[=] {
                   for (int r = 0; r < size; ++r) {
                     kq::PixMapRotate(kq::PictureDrawable(source.get()), kq::PictureDrawable(target.get()), G_PI / 2,
                                      kq::kRotateFillBlank);
                   }
                   gdk_flush();
                 },
                 PixelCountResult(target)};
  };
  Side theirs = [](int size) {
    PictureHolder source = FilledPicture(kTurnSide, kTurnSide, 0x208040);
    PictureHolder target = FilledPicture(kTurnSide, kTurnSide, 0xFFFFFF);
    std::shared_ptr<GdkGC> gc = ContextFor(target.get());
    return Trial{[=] {
                   for (int r = 0; r < size; ++r) {
                     GdkPixbuf* read = PixelsOf(source.get());
                     GdkPixbuf* turned = gdk_pixbuf_rotate_simple(read, GDK_PIXBUF_ROTATE_COUNTERCLOCKWISE);
                     DrawWhole(target.get(), gc.get(), turned, kTurnSide);
                     g_object_unref(turned);
                     g_object_unref(read);
                   }
                   gdk_flush();
                 },
                 PixelCountResult(target)};
  };
  return {"PixMapRotate of 500x500 by pi/2, rounds", "read, rotate_simple, draw", 0, 12, 10, 1, ours, theirs};
}

// The pop-up menu's rows against a GtkComboBox over a GtkListStore doing the
// same in the same window: rows added, each selected, all deleted. The phases
// before the timed ones are done before the clock, the later ones after it.
enum PopupPhase { kAddRows = 1, kSelectEach = 2, kDeleteAll = 4 };

kq::Window* PopupWindow() {
  static kq::Window* window = [] {
    auto* made = new kq::Window(nullptr, kq::Rect{100, 100, 300, 400}, kq::kFrameDocument, true, nullptr, true, true,
                                0, true);
    gtk_widget_show_all(GTK_WIDGET(made->GetGtkWindow()));
    return made;
  }();
  return window;
}

// Runs the phases in `mask`; the list index left and the rows counted go to the result.
struct PopupState {
  std::function<void(int mask)> phases;
  std::function<uint64_t()> close;
};

Trial PopupTrial(PopupState state, int timed) {
  const int before = (timed & -timed) - 1;  // the phases ahead of the first timed one
  const int after = (kAddRows | kSelectEach | kDeleteAll) & ~(before | timed);
  state.phases(before);
  return Trial{[=] { state.phases(timed); },
               [=] {
                 state.phases(after);
                 return state.close();
               }};
}

Side OursPopup(int timed) {
  return [timed](int size) {
    auto rows = std::make_shared<std::vector<kq::TULOstring>>();
    for (int i = 0; i < size; ++i) rows->push_back(kq::StringFromLiteral(("Row " + std::to_string(i)).c_str()));
    kq::TextStyle style{};
    kq::ComboBox* pane =
        kq::NewPopupMenuPane(nullptr, style, PopupWindow(), -1, kq::Rect{10, 10, 40, 200}, false, false);
    auto seen = std::make_shared<uint64_t>(0);
    PopupState state{[=](int mask) {
                       if (mask & kAddRows) {
                         for (kq::TULOstring row : *rows) pane->AddRow(row, nullptr);
                       }
                       if (mask & kSelectEach) {
                         for (int i = 0; i < size; ++i) pane->SetListIndex(i, true);
                         *seen += uint64_t(pane->GetListIndex()) + pane->ComboRowCount();
                       }
                       if (mask & kDeleteAll) pane->DeleteAllRows();
                     },
                     [=] {
                       pane->AsSubPane()->Close();
                       for (kq::TULOstring row : *rows) kq::StringRelease(row);
                       return *seen;
                     }};
    return PopupTrial(state, timed);
  };
}

Side TheirsPopup(int timed) {
  return [timed](int size) {
    auto rows = std::make_shared<std::vector<std::string>>();
    for (int i = 0; i < size; ++i) rows->push_back("Row " + std::to_string(i));
    GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
    GtkWidget* combo = gtk_combo_box_new_with_model(GTK_TREE_MODEL(store));
    GtkCellRenderer* cell = gtk_cell_renderer_text_new();
    gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(combo), cell, TRUE);
    gtk_cell_layout_set_attributes(GTK_CELL_LAYOUT(combo), cell, "text", 0, nullptr);
    gtk_fixed_put(PopupWindow()->GetContentFixed(), combo, 10, 50);
    gtk_widget_set_size_request(combo, 190, 30);
    gtk_widget_show(combo);
    gtk_widget_realize(combo);
    auto seen = std::make_shared<uint64_t>(0);
    PopupState state{[=](int mask) {
                       if (mask & kAddRows) {
                         for (const std::string& row : *rows) {
                           GtkTreeIter iter;
                           gtk_list_store_append(store, &iter);
                           gtk_list_store_set(store, &iter, 0, row.c_str(), -1);
                         }
                       }
                       if (mask & kSelectEach) {
                         for (int i = 0; i < size; ++i) gtk_combo_box_set_active(GTK_COMBO_BOX(combo), i);
                         *seen += uint64_t(gtk_combo_box_get_active(GTK_COMBO_BOX(combo))) +
                                  gtk_tree_model_iter_n_children(GTK_TREE_MODEL(store), nullptr);
                       }
                       if (mask & kDeleteAll) gtk_list_store_clear(store);
                     },
                     [=] {
                       gtk_widget_destroy(combo);
                       g_object_unref(store);
                       return *seen;
                     }};
    return PopupTrial(state, timed);
  };
}

Row PopupRow(const char* work, const char* peer, int timed) {
  return {work, peer, 0, 12, 10000, 100, OursPopup(timed), TheirsPopup(timed)};
}

// The edit pane against a GtkTextView in the same window (the pop-up rows'
// window, shown once), its buffer doing the same work directly. Each trial
// makes its own pane or view and closes it after the clock.
kq::Window* EditWindow() { return PopupWindow(); }

const kq::Rect kEditBounds{0, 0, 200, 300};

kq::EditControlGTK* NewEditPane(bool styled) {
  const kq::TextStyle style{kq::StringFromLiteral("System"), 0, 0, 0, 0, 12.0f};
  kq::EditControl* pane = styled ? kq::EditControlCreateMultiline(nullptr, EditWindow(), 0, kEditBounds, true, style,
                                                                   true, false)
                                 : kq::EditControlCreateMultiline2(nullptr, EditWindow(), 0, kEditBounds, true, style,
                                                                   true, false);
  kq::StringRelease(style.fontName);
  gtk_widget_show(pane->GetWidget());
  return kq::AsEditControlGTK(pane);
}

// A shown GtkTextView, wrapped as the pane's is, with the pane's bold tag and a red one.
struct PeerView {
  GtkWidget* scrolled;
  GtkTextBuffer* buffer;
  GtkTextTag* bold;
  GtkTextTag* red;
};

PeerView NewPeerView() {
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  GtkWidget* view = gtk_text_view_new();
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
  gtk_container_add(GTK_CONTAINER(scrolled), view);
  gtk_fixed_put(EditWindow()->GetContentFixed(), scrolled, kEditBounds.left, kEditBounds.top);
  gtk_widget_set_size_request(scrolled, kEditBounds.right - kEditBounds.left, kEditBounds.bottom - kEditBounds.top);
  gtk_widget_show_all(scrolled);
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
  GtkTextTag* bold = gtk_text_buffer_create_tag(buffer, "bold", "weight", PANGO_WEIGHT_BOLD, nullptr);
  GtkTextTag* red = gtk_text_buffer_create_tag(buffer, "red", "foreground", "#FF0000", nullptr);
  return {scrolled, buffer, bold, red};
}

// After the clock: the trial's result, then the pane or the view goes.
std::function<uint64_t()> ClosingPane(kq::EditControlGTK* pane, std::function<uint64_t()> result) {
  return [=] {
    const uint64_t value = result();
    pane->Close();
    return value;
  };
}

std::function<uint64_t()> ClosingPeer(const PeerView& peer, std::function<uint64_t()> result) {
  return [=] {
    const uint64_t value = result();
    gtk_widget_destroy(peer.scrolled);
    return value;
  };
}

void InsertAtEnd(GtkTextBuffer* buffer, const std::string& text) {
  GtkTextIter end;
  gtk_text_buffer_get_end_iter(buffer, &end);
  gtk_text_buffer_insert(buffer, &end, text.data(), static_cast<gint>(text.size()));
}

uint64_t FoldBuffer(GtkTextBuffer* buffer) {
  GtkTextIter first, last;
  gtk_text_buffer_get_bounds(buffer, &first, &last);
  gchar* text = gtk_text_buffer_get_text(buffer, &first, &last, FALSE);
  const uint64_t hash = Fold(text, std::strlen(text));
  g_free(text);
  return hash;
}

// Positions where some tag toggles, the start not counted.
uint64_t ToggleCount(GtkTextBuffer* buffer) {
  uint64_t count = 0;
  GtkTextIter iter;
  gtk_text_buffer_get_start_iter(buffer, &iter);
  while (gtk_text_iter_forward_to_tag_toggle(&iter, nullptr) && !gtk_text_iter_is_end(&iter)) ++count;
  return count;
}

std::string TextOfBytes(int bytes, const char* line) {
  std::string text;
  while (static_cast<int>(text.size()) < bytes) text += line;
  return text;
}

std::string EditPaneText(int bytes) {
  return TextOfBytes(bytes, "A line of text for the edit pane, with \xC3\xA9 and \xE2\x82\xAC in it.\n");
}

Row EditInsertRow() {
  Side ours = [](int kilobytes) {
    auto text = std::make_shared<Text>(EditPaneText(kilobytes * 1024), kq::kEncodingUTF8);
    kq::EditControlGTK* pane = NewEditPane(true);
    return Trial{[=] { pane->InsertText(text->s); },
                 ClosingPane(pane, [=] { return FoldBuffer(pane->Buffer()); })};
  };
  Side theirs = [](int kilobytes) {
    auto text = std::make_shared<std::string>(EditPaneText(kilobytes * 1024));
    PeerView peer = NewPeerView();
    return Trial{[=] { gtk_text_buffer_insert_at_cursor(peer.buffer, text->data(), static_cast<gint>(text->size())); },
                 ClosingPeer(peer, [=] { return FoldBuffer(peer.buffer); })};
  };
  return {"Edit pane: KB inserted into a styled TextArea", "gtk_text_buffer_insert, shown", 1.5, 12, 1024, 4, ours,
          theirs};
}

// Runs of four characters, bold and red by turns, from the start of a text
// twice as long as they reach.
constexpr int kRunLength = 4;

void ApplyRuns(kq::EditControlGTK* pane, int runs) {
  for (int i = 0; i < runs; ++i) {
    if (i % 2) {
      pane->SetColor(i * kRunLength, kRunLength, 0xFF0000);
    } else {
      pane->SetRangeBold(i * kRunLength, kRunLength, true);
    }
  }
}

void ApplyRuns(const PeerView& peer, int runs) {
  for (int i = 0; i < runs; ++i) {
    GtkTextIter first, last;
    gtk_text_buffer_get_iter_at_offset(peer.buffer, &first, i * kRunLength);
    gtk_text_buffer_get_iter_at_offset(peer.buffer, &last, (i + 1) * kRunLength);
    gtk_text_buffer_apply_tag(peer.buffer, i % 2 ? peer.red : peer.bold, &first, &last);
  }
}

kq::EditControlGTK* PaneWithText(int runs) {
  kq::EditControlGTK* pane = NewEditPane(true);
  Text text(EditPaneText(runs * kRunLength * 2), kq::kEncodingUTF8);
  pane->SetText(text.s);
  return pane;
}

PeerView PeerWithText(int runs) {
  PeerView peer = NewPeerView();
  InsertAtEnd(peer.buffer, EditPaneText(runs * kRunLength * 2));
  return peer;
}

Row EditRunsRow() {
  Side ours = [](int runs) {
    kq::EditControlGTK* pane = PaneWithText(runs);
    return Trial{[=] { ApplyRuns(pane, runs); },
                 ClosingPane(pane, [=] { return ToggleCount(pane->Buffer()); })};
  };
  Side theirs = [](int runs) {
    PeerView peer = PeerWithText(runs);
    return Trial{[=] { ApplyRuns(peer, runs); },
                 ClosingPeer(peer, [=] { return ToggleCount(peer.buffer); })};
  };
  return {"Edit pane: bold and colour runs applied", "gtk_text_buffer_apply_tag, shown", 2.0, 12, 10000, 20, ours,
          theirs};
}

// Whether two tag lists hold the same tags in the same order.
bool SameTags(const GSList* a, const GSList* b) {
  for (; a && b; a = a->next, b = b->next) {
    if (a->data != b->data) return false;
  }
  return !a && !b;
}

// Runs counted, and bold ones in the high word.
uint64_t RunTally(uint64_t runs, uint64_t bold) { return runs + (bold << 32); }

Row EditStyleRunsRow() {
  Side ours = [](int runs) {
    kq::EditControlGTK* pane = PaneWithText(runs);
    ApplyRuns(pane, runs);
    auto tally = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   const int32_t count = pane->RunCount();
                   uint64_t bold = 0;
                   for (int32_t i = 0; i < count; ++i) {
                     kq::StyleRunObject* run = pane->Run(i);
                     bold += run->bold;
                     kq::RuntimeUnlockObject(&run->header);
                   }
                   *tally = RunTally(count, bold);
                 },
                 ClosingPane(pane, [=] { return *tally; })};
  };
  Side theirs = [](int runs) {
    PeerView peer = PeerWithText(runs);
    ApplyRuns(peer, runs);
    auto tally = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   uint64_t count = 0, bold = 0;
                   GSList* previous = nullptr;
                   GtkTextIter iter;
                   gtk_text_buffer_get_start_iter(peer.buffer, &iter);
                   do {
                     GSList* tags = gtk_text_iter_get_tags(&iter);
                     const bool same = count > 0 && SameTags(tags, previous);
                     g_slist_free(previous);
                     previous = tags;
                     if (same) continue;
                     ++count;
                     bold += g_slist_find(tags, peer.bold) != nullptr;
                   } while (gtk_text_iter_forward_to_tag_toggle(&iter, nullptr) && !gtk_text_iter_is_end(&iter));
                   g_slist_free(previous);
                   *tally = RunTally(count, bold);
                 },
                 ClosingPeer(peer, [=] { return *tally; })};
  };
  return {"Edit pane: those runs read as StyleRuns", "walking the tag toggles", 3.0, 12, 10000, 20, ours, theirs};
}

// Style data's bold records: flags, a length and name with 0x08, three
// colour bytes with 0x10, a size.
uint64_t BoldRecords(kq::TULOstring data) {
  const uint8_t* bytes = kq::StringBytes(&data);
  const uint32_t size = kq::StringLength(data);
  uint64_t bold = 0;
  for (uint32_t p = 0; p < size;) {
    const uint8_t flags = bytes[p++];
    bold += flags & 0x01;
    if (flags & 0x08) p += 1 + bytes[p];
    if (flags & 0x10) p += 3;
    ++p;
  }
  return bold;
}

constexpr int kBoldEvery = 26;
constexpr int kBoldLength = 13;

std::string StyleDataText(int bytes) {
  return TextOfBytes(bytes, "Styled text, in lines of about sixty characters like prose.\n");
}

Row StyleDataRow() {
  Side ours = [](int bytes) {
    kq::EditControlGTK* pane = NewEditPane(true);
    const std::string text = StyleDataText(bytes);
    Text hundred(text, kq::kEncodingUTF8);
    pane->SetText(hundred.s);
    for (int i = 0; i < static_cast<int>(text.size()); i += kBoldEvery) pane->SetRangeBold(i, kBoldLength, true);
    auto bold = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   kq::TULOstring data = pane->GetStyleData();
                   *bold = BoldRecords(data);
                   kq::StringRelease(data);
                 },
                 ClosingPane(pane, [=] { return *bold; })};
  };
  Side theirs = [](int bytes) {
    PeerView peer = NewPeerView();
    const std::string text = StyleDataText(bytes);
    InsertAtEnd(peer.buffer, text);
    for (int i = 0; i < static_cast<int>(text.size()); i += kBoldEvery) {
      GtkTextIter first, last;
      gtk_text_buffer_get_iter_at_offset(peer.buffer, &first, i);
      gtk_text_buffer_get_iter_at_offset(peer.buffer, &last, i + kBoldLength);
      gtk_text_buffer_apply_tag(peer.buffer, peer.bold, &first, &last);
    }
    auto bold = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   GtkTextIter iter;
                   gtk_text_buffer_get_start_iter(peer.buffer, &iter);
                   for (; !gtk_text_iter_is_end(&iter); gtk_text_iter_forward_char(&iter)) {
                     GSList* tags = gtk_text_iter_get_tags(&iter);
                     *bold += g_slist_find(tags, peer.bold) != nullptr;
                     g_slist_free(tags);
                   }
                 },
                 ClosingPeer(peer, [=] { return *bold; })};
  };
  return {"Edit pane: TextStyleData of a text of n bytes", "reading each character's tags", 3.0, 12, 100000, 200, ours,
          theirs};
}

// A log keeps its last characters: each line goes at the end, and the
// oldest characters go once the text would pass the limit.
constexpr int32_t kLogLimit = 20000;

std::string LogLine(int i) { return "Log line " + std::to_string(i) + ": something happened here.\n"; }

Row AppendTextRow() {
  Side ours = [](int lines) {
    auto field = std::make_shared<kq::EditFieldObject>();
    kq::EditControlGTK* pane = NewEditPane(false);
    field->control.pane = pane;
    field->limitText = kLogLimit;
    auto texts = std::make_shared<std::vector<kq::TULOstring>>();
    for (int i = 0; i < lines; ++i) texts->push_back(kq::StringFromLiteral(LogLine(i).c_str()));
    return Trial{[field, texts] {
                   auto* control = reinterpret_cast<kq::RuntimeObjectHeader*>(field.get());
                   for (kq::TULOstring text : *texts) kq::editAppendText(control, text);
                 },
                 [=] {
                   const uint64_t hash = FoldBuffer(pane->Buffer());
                   pane->Close();
                   for (kq::TULOstring text : *texts) kq::StringRelease(text);
                   return hash;
                 }};
  };
  Side theirs = [](int lines) {
    PeerView peer = NewPeerView();
    auto texts = std::make_shared<std::vector<std::string>>();
    for (int i = 0; i < lines; ++i) texts->push_back(LogLine(i));
    return Trial{[=] {
                   for (const std::string& text : *texts) {
                     InsertAtEnd(peer.buffer, text);
                     const gint excess = gtk_text_buffer_get_char_count(peer.buffer) - kLogLimit;
                     if (excess <= 0) continue;
                     GtkTextIter first, last;
                     gtk_text_buffer_get_start_iter(peer.buffer, &first);
                     gtk_text_buffer_get_iter_at_offset(peer.buffer, &last, excess);
                     gtk_text_buffer_delete(peer.buffer, &first, &last);
                   }
                 },
                 ClosingPeer(peer, [=] { return FoldBuffer(peer.buffer); })};
  };
  return {"AppendText: lines to a LimitText log", "insert at the end, drop the oldest", 2.0, 12, 10000, 50, ours,
          theirs};
}

// Rows that need a display, one line each.
std::vector<Row> DisplayRows() {
  return {
      ScaledDrawPictureRow(),
      FloodFillRow(),
      PicturePackerRow(),
      QuarterTurnRow(),
      PopupRow("PopupMenu: AddRow", "GtkComboBox, GtkListStore", kAddRows),
      PopupRow("PopupMenu: ListIndex of each row", "gtk_combo_box_set_active", kSelectEach),
      PopupRow("PopupMenu: DeleteAllRows", "gtk_list_store_clear", kDeleteAll),
      PopupRow("PopupMenu: all three", "GtkComboBox", kAddRows | kSelectEach | kDeleteAll),
      EditInsertRow(),
      EditRunsRow(),
      EditStyleRunsRow(),
      StyleDataRow(),
      AppendTextRow(),
  };
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each row shows as soon as it is measured
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      options.quick = true;
      options.runs = 1;
    } else {
      options.words.push_back(argv[i]);
    }
  }
  std::printf("kqrt core benchmarks (ratio = kqrt time / peer time; median of %d runs)\n", options.runs);
  bool agreed = true;
  for (const Row& row : CoreRows()) agreed = RunRow(row, options) && agreed;
  if (gtk_init_check(nullptr, nullptr)) {
    for (const Row& row : DisplayRows()) agreed = RunRow(row, options) && agreed;
  } else {
    std::printf("picture and pop-up menu rows: no display, skipped\n");
  }
  if (!options.quick && options.words.empty()) {
    BenchReadLongUntilEOF();
    BenchReadLine();
    BenchVirtualVolumeFiles();
    BenchVirtualVolumeData();
    BenchFolderListing();
  }
  return agreed ? 0 : 1;
}
