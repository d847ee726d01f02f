// The run-time's cores: linking, strings, numbers, containers, objects.
#include <locale.h>
#include <strings.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "kernel/loader/LoaderImports.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/objects/ObjectEvents.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/StringMap.h"
#include "lang/Dictionary.h"
#include "lang/Fields.h"
#include "lang/NumberText.h"
#include "lang/Replace.h"
#include "lang/StringFunctions.h"
#include "lang/Variant.h"

#include "BenchRow.h"

namespace kqbench {
namespace {

// The record sits behind a shared_ptr because the run and the result are separate closures that
// copy their captures, and both must reach the same record.
Row ConcatenationRow() {
  Side ours = [](int size) {
    auto s = std::make_shared<kq::TULOstring>(nullptr);
    auto x = std::make_shared<Text>("x");
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) {
                     kq::TULOstring longer = kq::StringConcat(*s, x->s);
                     // The old record is released after the longer one has been made from it, so
                     // it is still there to be read. One record is left when the loop ends.
                     kq::StringRelease(*s);
                     *s = longer;
                   }
                 },
                 [=] {
                   // The fold has to come before the release. As the release belongs to the
                   // result, it stays off the clock, and the result can be taken only once per
                   // trial.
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

// A reference count behind calls, as a library's would be.
struct Counted {
  int32_t count;
};
KQBENCH_PEER_FUNCTION void PeerRetain(Counted* counted) { ++counted->count; }
// Deletes at zero, so a pointer must not be used after its last release. The timed pairs take the
// count from 1 to 2 and back; the row's result then drops it to 0.
KQBENCH_PEER_FUNCTION void PeerRelease(Counted* counted) {
  if (--counted->count == 0) delete counted;
}

// The result is the count left over plus size, so 1,000 balanced pairs on a count of 1 give 1,001.
// A lock without its unlock would raise our count and show up as differing results.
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

// Out of the compiler's sight, so that the allocation is not elided, as a library's would be.
KQBENCH_PEER_FUNCTION PeerObject* NewPeerObject() { return new PeerObject{}; }
KQBENCH_PEER_FUNCTION void DeletePeerObject(PeerObject* object) { delete object; }

Row ObjectLifetimeRow() {
  Side ours = [](int size) {
    // The class is created with zeros, so instanceSize is filled in before the first object is
    // made. The run's closure holds the class and so keeps it alive while objects are made from
    // it.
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
  // The zeroed field adds 0, so the peer's sum grows by 1 per object and ends at size. Ours adds
  // each new object's reference count, so the results agree when every object starts with a count
  // of 1.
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

KQBENCH_PEER_FUNCTION void PeerSet(std::vector<int32_t>& values, int32_t index, int32_t value) {
  values.at(index) = value;
}
KQBENCH_PEER_FUNCTION int32_t PeerGet(const std::vector<int32_t>& values, int32_t index) {
  return values.at(index);
}

// CreateArray takes the highest index, not the count, hence size - 1. Element i is set to 3i and
// all are summed, so 1,000 elements give 3 * 999 * 1000 / 2 = 1,498,500 on both sides.
Row ArrayElementRow() {
  Side ours = [](int size) {
    std::shared_ptr<kq::Array> array(kq::CreateArray(1, kq::kArrayInt32, size - 1), kq::RuntimeUnlockArray);
    // The peer's vector writes its zeros before the clock, while the array's
    // block comes zeroed from calloc with its pages not yet touched; writing
    // them here leaves both sides' memory as ready, so the clock sees only the
    // element access and not the first-touch page faults.
    std::memset(array->buffer, 0, sizeof(int32_t) * size);
    auto sum = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   // The slots are read once, ahead of the loops, so an element costs an indirect
                   // call without a fresh table read. Nothing checks the casts, so they must match
                   // the real signatures.
                   auto set = Slot<void (*)(kq::Array*, int32_t, int32_t)>(array->methodTable->set);
                   auto get = Slot<int32_t (*)(kq::Array*, int32_t)>(array->methodTable->get);
                   // The set slot takes the value before the index, the reverse of PeerSet.
                   // Swapped, the call would index past the array's end.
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

// kType must store elements of exactly T's size, since the buffer is written through a T pointer.
// The sort works in place, so each trial fills an array of its own from the index alone and starts
// from the same unsorted data. The fold covers the raw bytes, so an element out of place changes
// it.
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

// Equal integers have equal bytes, so std::sort's freedom to reorder ties cannot change the fold.
// Work of n log n grows by 10 * 7 / 6, about 11.7 times, from 1,000,000 to 10,000,000 elements,
// which leaves some room under the growth goal of 13.
Row SortInt32Row() {
  std::function<int32_t(uint32_t)> value = [](uint32_t i) { return static_cast<int32_t>(Scramble(i)); };
  return {"Sort Int32", "std::sort", 1.3, 13, 1000000, 1000, SortOurs<int32_t, kq::kArrayInt32>(value),
          SortTheirs<int32_t>(value, [](auto a, auto b) { std::sort(a, b); })};
}

// The values are eighths from 0 to 12,499.875, exact in a double. A million elements share at most
// 100,000 values, so ties are plentiful, but with no negative zero or NaN among them, equal values
// have equal bytes and any order of the ties gives the same fold.
Row SortDoubleRow() {
  std::function<double(uint32_t)> value = [](uint32_t i) { return static_cast<int32_t>(Scramble(i) % 100000) / 8.0; };
  return {"Sort Double", "std::stable_sort", 1.3, 13, 1000000, 1000, SortOurs<double, kq::kArrayDouble>(value),
          SortTheirs<double>(value, [](auto a, auto b) { std::stable_sort(a, b); })};
}

// 8 to 16 letters in mixed case, the same texts on both sides.
std::string SortKeyText(uint32_t i) {
  std::string text(8 + Scramble(i) % 9, ' ');
  uint32_t bits = Scramble(i * 31 + 7);
  for (char& c : text) {
    c = static_cast<char>((bits & 1 ? 'a' : 'A') + (bits >> 1) % 26);
    bits = Scramble(bits);
  }
  return text;
}

// True only when a sorts strictly after b. strcasecmp stops at a zero byte, so the texts must hold
// none, which SortKeyText's letters satisfy.
bool PeerTextAfter(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) > 0;
}

// Ties differ in case, so the two sides may order them differently: both must
// be sorted and hold the same texts, which a sum of each text's fold shows.
uint64_t SortedTextsResult(bool sorted, uint64_t foldSum) { return sorted ? foldSum : 0; }

// A String array of `size` texts in the given encoding, sorted by its Sort.
Side StringSortOurs(kq::TextEncodingCode encoding, std::string (*textOf)(uint32_t)) {
  return [=](int size) {
    std::shared_ptr<kq::Array> array(kq::CreateArray(1, kq::kArrayString, size - 1), kq::RuntimeUnlockArray);
    auto* elements = static_cast<kq::TULOstring*>(array->buffer);
    for (int i = 0; i < size; ++i) {
      const std::string text = textOf(i);
      elements[i] = kq::StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), encoding);
    }
    return Trial{[=] { Slot<void (*)(kq::Array*)>(array->methodTable->sort)(array.get()); },
                 [=] {
                   bool sorted = true;
                   uint64_t foldSum = 0;
                   for (int i = 0; i < size; ++i) {
                     // Neighbours may be equal, so the test is <= 0, and element 0 has no
                     // neighbour before it. Once sorted is false the comparisons stop, but the
                     // folding goes on.
                     sorted = sorted && (i == 0 || kq::RuntimeStringCompare(elements[i - 1], elements[i]) <= 0);
                     foldSum += FoldString(elements[i]);
                   }
                   return SortedTextsResult(sorted, foldSum);
                 }};
  };
}

Row SortStringRow() {
  Side ours = StringSortOurs(kq::kEncodingUTF8, SortKeyText);
  Side theirs = [](int size) {
    auto texts = std::make_shared<std::vector<std::string>>();
    for (int i = 0; i < size; ++i) texts->push_back(SortKeyText(i));
    return Trial{[=] {
                   // The arguments are swapped: b after a means that a comes first. This gives
                   // stable_sort the strict order it requires, with false for equal texts in both
                   // directions.
                   std::stable_sort(texts->begin(), texts->end(),
                                    [](const std::string& a, const std::string& b) { return PeerTextAfter(b, a); });
                 },
                 [=] {
                   bool sorted = true;
                   uint64_t foldSum = 0;
                   for (int i = 0; i < size; ++i) {
                     sorted = sorted && (i == 0 || !PeerTextAfter((*texts)[i - 1], (*texts)[i]));
                     foldSum += Fold((*texts)[i].data(), (*texts)[i].size());
                   }
                   return SortedTextsResult(sorted, foldSum);
                 }};
  };
  return {"Sort String", "std::stable_sort, ignoring case", 1.3, 13, 1000000, 1000, ours, theirs};
}

// Some letters of the texts become two-byte ones, in either case.
std::string AccentedKeyText(uint32_t i) {
  std::string text;
  for (char c : SortKeyText(i)) {
    if (c == 'e' || c == 'E') {
      text += c == 'e' ? "\xC3\xA9" : "\xC3\x89";
    } else {
      text += c;
    }
  }
  return text;
}

// Folds towards upper case: 'a' (97) becomes 65, while bytes outside a to z, those above 127
// included, stay as they are. The direction matters to the order: '_' (95) sorts after the letters
// this way and would sort before them if they were folded to lower case.
uint8_t PeerFoldedByte(uint8_t c) { return static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c); }

// Whether a sorts before b, folding ASCII case byte by byte.
bool PeerFoldedBefore(const std::string& a, const std::string& b) {
  const size_t shorter = std::min(a.size(), b.size());
  for (size_t i = 0; i < shorter; ++i) {
    const uint8_t x = PeerFoldedByte(static_cast<uint8_t>(a[i]));
    const uint8_t y = PeerFoldedByte(static_cast<uint8_t>(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

// Sort of a String array whose elements have the given encoding, against
// std::sort with the folding comparator built in, over the same texts.
Row SortIgnoringCaseRow(const char* work, kq::TextEncodingCode encoding, std::string (*textOf)(uint32_t)) {
  Side ours = StringSortOurs(encoding, textOf);
  Side theirs = [=](int size) {
    auto texts = std::make_shared<std::vector<std::string>>();
    for (int i = 0; i < size; ++i) texts->push_back(textOf(i));
    return Trial{[=] { std::sort(texts->begin(), texts->end(), PeerFoldedBefore); },
                 [=] {
                   bool sorted = true;
                   uint64_t foldSum = 0;
                   for (int i = 0; i < size; ++i) {
                     sorted = sorted && (i == 0 || !PeerFoldedBefore((*texts)[i], (*texts)[i - 1]));
                     foldSum += Fold((*texts)[i].data(), (*texts)[i].size());
                   }
                   return SortedTextsResult(sorted, foldSum);
                 }};
  };
  return {work, "std::sort, comparator folding ASCII case byte by byte", 1.3, 13.3, 200000, 1000, ours, theirs};
}

Row SortASCIIIgnoringCaseRow() {
  return SortIgnoringCaseRow("Sort String ignoring case, ASCII", kq::kEncodingASCII, SortKeyText);
}

Row SortUTF8IgnoringCaseRow() {
  return SortIgnoringCaseRow("Sort String ignoring case, UTF-8 with accents", kq::kEncodingUTF8, AccentedKeyText);
}

// A text of `size` bytes of the given filler, the match just before its end.
std::string TextWithMatchNearEnd(int size, const std::string& filler, const std::string& match) {
  std::string text;
  text.reserve(size + filler.size() + match.size());
  while (static_cast<int>(text.size()) < size) text += filler;
  return text + match + "tail";
}

// Changes ASCII letters only and keeps the length, so an offset found in the lowered copy is valid
// in the original text.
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

// Positions are bytes counted from 1, with 0 for no match, so the peer adds 1 to memmem's distance
// from the start. The quick run gives 1001 on both sides.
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
                   // The search gives a byte offset, but StringInStr's position counts characters,
                   // so the offset is converted before 1 is added. With the accented filler of 9
                   // bytes and 8 characters, size 1000 takes 112 fillers: the match is at byte
                   // offset 1008 and at character 897.
                   const size_t at = std::string_view(lowered).find(Lowered(find));
                   *found = at == std::string_view::npos ? 0 : CharactersBefore(*text, at) + 1;
                 },
                 [=] { return *found; }};
  };
  return {work, "lower-cased copies + std::string_view::find", 2.0, 12, 10 << 20, 1000, ours, theirs};
}

// Text and pattern spell the word in opposite cases, so an exact comparison would find nothing.
Row InStrAsciiRow() { return InStrRow("InStr, ASCII, match near the end", "abcdefgh", "NeeDle", "nEEdLE"); }

Row InStrUTF8Row() {
  // The filler literal is split after the accented letter because a hex escape takes in all hex
  // digits that follow, and the d, e and f of "defg" would count as such.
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

// The locale is made at the first call and kept for the process. Naming the C locale fixes the
// decimal point whatever locale the process has set.
double StrtodC(const std::string& text) {
  static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtod_l(text.c_str(), nullptr, c);
}

// Copying and filtering happen inside the clock. NumberTexts writes no commas, so nothing is
// removed and the value is the one StrtodC gives for the same text.
double StrtodCWithoutThousandsSeparators(const std::string& text) {
  std::string plain = text;
  plain.erase(std::remove(plain.begin(), plain.end(), ','), plain.end());
  return StrtodC(plain);
}

// The result is the bit pattern of the sum, so parsers that are merely close would not agree. Both
// sides must also add in the same order, since rounding depends on it.
Row NumberParsingRow(const char* work, const char* peer, double (*parse)(kq::TULOstring),
                     double (*theirParse)(const std::string&)) {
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
  Side theirs = [=](int size) {
    auto texts = std::make_shared<std::vector<std::string>>(NumberTexts(size));
    auto sum = std::make_shared<double>(0);
    return Trial{[=] {
                   for (const std::string& text : *texts) *sum += theirParse(text);
                 },
                 [=] { return Fold(sum.get(), sizeof(double)); }};
  };
  return {work, peer, 1.5, 12, 1000000, 1000, ours, theirs};
}

Row ValRow() { return NumberParsingRow("Val of number texts", "strtod_l, C locale", kq::StringVal, StrtodC); }

Row CDblRow() {
  return NumberParsingRow("CDbl of number texts", "strtod_l, C locale, after removing thousands separators",
                          kq::runCDbl, StrtodCWithoutThousandsSeparators);
}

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

// Both sides compute valueOf inside the clock, so its cost weighs on them alike. The hash runs
// through the texts in order, and the 1 added before each fold makes even an empty text change it.
Row NumberTextRow(const char* work, const char* peer, double goal, std::function<kq::TULOstring(double)> ours,
                  std::function<std::string(double)> theirs, double (*valueOf)(uint32_t) = NumberValue) {
  Side oursSide = [=](int size) {
    auto hash = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) {
                     kq::TULOstring text = ours(valueOf(i));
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
                     const std::string text = theirs(valueOf(i));
                     *hash = Fold(text.data(), text.size(), *hash + 1);
                   }
                 },
                 [=] { return *hash; }};
  };
  return {work, peer, goal, 12, 1000000, 1000, oursSide, theirsSide};
}

Row FormatRow() {
  // Static, because the lambda below runs after this function has returned and uses the pattern
  // without capturing it.
  static Text pattern("#,##0.00");
  return NumberTextRow("Format(x, \"#,##0.00\")", "snprintf(\"%.2f\") + grouping", 2.0,
                       [](double x) { return kq::StringFormat(x, pattern.s); }, Grouped);
}

// Full-precision values from 1 to below a million, where Str and "%.7g" give
// the same text.
double FullPrecisionValue(uint32_t i) {
  const double fraction = static_cast<double>(Scramble(i)) / 4294967296.0;
  double scale = 1;
  for (uint32_t step = 0; step < i % 6; ++step) scale *= 10;
  return (1 + 9 * fraction) * scale * (i % 2 ? -1 : 1);
}

Row StrOfDoublesRow() {
  return NumberTextRow("Str of full-precision doubles", "snprintf(\"%.7g\")", 1.3, kq::StringStrDouble,
                       [](double x) {
                         char text[64];
                         std::snprintf(text, sizeof text, "%.7g", x);
                         return std::string(text);
                       },
                       FullPrecisionValue);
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

// Matches are looked for in searched but the output is copied from text, so the two must have the
// same length. find must not be empty, as from would then stay where it is and the loop would not
// end. Each search starts after the match before, so matches do not overlap.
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

// The text holds "MaTcH"; the pattern is lower case when case is ignored and spelled alike
// otherwise, so both rows replace the same matches. Each 100-byte chunk becomes 103 bytes, so
// 1,000 bytes turn into 1,030.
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

// The loop a C programmer writes: each position compared with the find
// ignoring ASCII case, the output grown as it goes.
KQBENCH_PEER_FUNCTION std::string PeerLoopReplace(const std::string& text, const std::string& find,
                                                  const std::string& replacement, bool all) {
  auto folded = [](unsigned char byte) { return byte >= 'A' && byte <= 'Z' ? byte + 32 : byte; };
  std::string out;
  out.reserve(text.size());
  bool replacing = true;
  for (size_t i = 0; i < text.size();) {
    // Checking the room left first keeps the inner loop from reading past the end: a find of 4
    // bytes is not tried at the last 3 positions.
    bool matched = replacing && i + find.size() <= text.size();
    for (size_t k = 0; matched && k < find.size(); ++k) {
      matched = folded(static_cast<unsigned char>(text[i + k])) == folded(static_cast<unsigned char>(find[k]));
    }
    if (matched) {
      out += replacement;
      // Skips the whole match, so "AAAA" in eight letters a is replaced twice. An empty find would
      // not advance here and must not be passed.
      i += find.size();
      replacing = all;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// `size` letters "a" where each find stands, or "b" but for one find 100
// bytes before the end, so that a first match is found late.
std::string FindsText(int size, const std::string& find, bool everywhere) {
  std::string text(size, everywhere ? 'a' : 'b');
  if (!everywhere && size > 100 + static_cast<int>(find.size())) text.replace(size - 100, find.size(), find);
  return text;
}

// Replace or ReplaceAll of `find` (in another case than the text's) with "bb".
Row ReplaceFindRow(const char* work, const char* find, bool all, bool everywhere, int size,
                   kq::TextEncodingCode encoding) {
  const std::string lowered(find);
  std::string upper(find);
  for (char& c : upper) c = static_cast<char>(c - 32);
  Side ours = [=](int n) {
    auto text = std::make_shared<Text>(FindsText(n, lowered, everywhere), encoding);
    auto pattern = std::make_shared<Text>(upper, encoding);
    auto replacement = std::make_shared<Text>(std::string("bb"), encoding);
    auto result = std::make_shared<kq::TULOstring>(nullptr);
    return Trial{[=] {
                   *result = all ? kq::StringReplaceAll(text->s, pattern->s, replacement->s)
                                 : kq::StringReplace(text->s, pattern->s, replacement->s);
                 },
                 [=] {
                   const uint64_t hash = FoldString(*result);
                   kq::StringRelease(*result);
                   return hash;
                 }};
  };
  Side theirs = [=](int n) {
    auto text = std::make_shared<std::string>(FindsText(n, lowered, everywhere));
    auto result = std::make_shared<std::string>();
    return Trial{[=] { *result = PeerLoopReplace(*text, upper, "bb", all); },
                 [=] { return Fold(result->data(), result->size()); }};
  };
  return {work, "a C loop comparing each position ignoring case", 3.0, 0, size, 1000, ours, theirs};
}

// Times insertion and lookup together, starting from an empty dictionary. keys and lookups hold
// equal values boxed as separate objects, so a lookup cannot succeed merely by meeting the same
// pointer. The result adds the hits to the entry count, which for n distinct keys is 2n.
Row DictionaryRow(const char* work, const char* peer, bool textKeys) {
  Side ours = [=](int size) {
    auto keys = std::make_shared<std::vector<kq::RuntimeObjectHeader*>>();
    auto lookups = std::make_shared<std::vector<kq::RuntimeObjectHeader*>>();
    for (int i = 0; i < size; ++i) {
      for (auto* list : {keys.get(), lookups.get()}) {
        if (textKeys) {
          // The Text releases its record at the end of this block, so the variant has to keep the
          // string by itself.
          Text key(std::string("Key") + std::to_string(Scramble(i)), kq::kEncodingUTF8);
          list->push_back(kq::StringToVariant(key.s));
        } else {
          list->push_back(kq::Int32ToVariant(static_cast<int32_t>(Scramble(i))));
        }
      }
    }
    auto value = std::shared_ptr<kq::RuntimeObjectHeader>(kq::Int32ToVariant(1), kq::RuntimeUnlockObject);
    // The deleter captures both lists so that the keys live as long as the dictionary: it lets go
    // of the dictionary first and of the keys after.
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
                     // The value found comes with a reference that the caller drops, so the unlock
                     // is part of the timed lookup.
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
                   // The keys are computed in the loops, so the peer's time includes two Scramble
                   // calls per key, while ours are boxed beforehand.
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

// 8 to 16 letters: a mixed-case filler, then the index in five lower-case
// letters, so that no two keys are equal even ignoring case.
std::string LookupKeyText(uint32_t i) {
  std::string text = SortKeyText(i).substr(0, 3 + Scramble(i) % 9);
  for (int digit = 0; digit < 5; ++digit, i /= 26) text += static_cast<char>('a' + i % 26);
  return text;
}

// The i-th lookup asks for this key: every key once, scattered over the
// insertion order (7919 is a prime that divides no row size).
int LookupOrder(int i, int size) { return static_cast<int>(uint64_t(i) * 7919 % uint64_t(size)); }

kq::RuntimeObjectHeader* BoxedLookupKey(int i, bool textKeys) {
  if (!textKeys) return kq::Int32ToVariant(static_cast<int32_t>(Scramble(i)));
  Text key(LookupKeyText(i), kq::kEncodingUTF8);
  return kq::StringToVariant(key.s);
}

// Only the lookups are timed: the keys are inserted before the clock and the
// keys looked up are boxed apart from the stored ones, as compiled code boxes
// a key for each call; each value found is released as compiled code does.
Side DictionaryLookupOurs(bool textKeys) {
  return [=](int size) {
    auto lookups = std::make_shared<std::vector<kq::RuntimeObjectHeader*>>();
    for (int i = 0; i < size; ++i) lookups->push_back(BoxedLookupKey(LookupOrder(i, size), textKeys));
    auto dictionary = std::shared_ptr<kq::DictionaryObject>(
        reinterpret_cast<kq::DictionaryObject*>(kq::RuntimeNewObject(kq::RuntimeLookupDictionaryClass())),
        [lookups](kq::DictionaryObject* d) {
          kq::RuntimeUnlockObject(&d->header);
          for (kq::RuntimeObjectHeader* key : *lookups) kq::RuntimeUnlockObject(key);
        });
    // Key and value are unlocked right after the insertion, so the dictionary must hold references
    // of its own. Inserting in index order while looking up in LookupOrder makes the lookups jump
    // about among the entries.
    for (int i = 0; i < size; ++i) {
      kq::RuntimeObjectHeader* key = BoxedLookupKey(i, textKeys);
      kq::RuntimeObjectHeader* value = kq::Int32ToVariant(i);
      kq::dictionaryValueSetter(dictionary.get(), key, value);
      kq::RuntimeUnlockObject(key);
      kq::RuntimeUnlockObject(value);
    }
    auto found = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   // When each of n lookups hits, found is n and the entry count adds n more, so
                   // 200,000 keys end at 400,000. The values themselves are not compared.
                   for (kq::RuntimeObjectHeader* key : *lookups) {
                     kq::RuntimeObjectHeader* got = kq::dictionaryValueGetter(dictionary.get(), key);
                     *found += got != nullptr;
                     kq::RuntimeUnlockObject(got);
                   }
                 },
                 [=] { return *found + kq::dictionaryCount(dictionary.get(), 0); }};
  };
}

template <typename Key>
Side DictionaryLookupTheirs(std::function<Key(int)> keyOf) {
  return [=](int size) {
    auto lookups = std::make_shared<std::vector<Key>>();
    for (int i = 0; i < size; ++i) lookups->push_back(keyOf(LookupOrder(i, size)));
    auto map = std::make_shared<std::unordered_map<Key, int32_t>>();
    for (int i = 0; i < size; ++i) (*map)[keyOf(i)] = i;
    auto found = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (const Key& key : *lookups) *found += map->find(key) != map->end();
                 },
                 [=] { return *found + map->size(); }};
  };
}

// The rows at 200,000 keys grow tenfold into the rows at 2,000,000, which are
// measured at their own size only.
Row DictionaryLookupRow(bool textKeys, int size) {
  const bool tenfold = size > 1000000;
  if (textKeys) {
    return {tenfold ? "Dictionary, String keys: look up, 2M" : "Dictionary, String keys: look up",
            "std::unordered_map<std::string>::find", 1.2, tenfold ? 0.0 : 12.0, size, 1000,
            DictionaryLookupOurs(true), DictionaryLookupTheirs<std::string>(LookupKeyText)};
  }
  return {tenfold ? "Dictionary, Int32 keys: look up, 2M" : "Dictionary, Int32 keys: look up",
          "std::unordered_map<int32_t>::find", 1.5, tenfold ? 0.0 : 12.0, size, 1000,
          DictionaryLookupOurs(false),
          DictionaryLookupTheirs<int32_t>([](int i) { return static_cast<int32_t>(Scramble(i)); })};
}

void DoNothing() {}

// Fills the export table up to the size it has when every subsystem is built,
// and gives the names of its entries, built-in and added.
const std::vector<std::string>& FullExportTable() {
  static const std::vector<std::string> names = [] {
    const int fullTable = 2696;
    for (const std::string& name : Keys(fullTable - kq::RelocEntryCount(), "BenchExport")) {
      // The strings from Keys are gone after the loop, so the table is given a copy that stays
      // allocated.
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

// Copies the bytes rather than assigning through a pointer, because a word in the imports block
// need not be aligned. The four bytes from at onwards must already exist.
void PutWord(std::vector<uint8_t>& bytes, uint32_t at, uint32_t word) { std::memcpy(&bytes[at], &word, 4); }

// A record is a kind byte, a mode byte, the four-byte head of its chain, a length byte, the name
// and a zero: 8 bytes more than the name. A site holds the offset of the next one. With three
// sites from offset 4, the word at 4 is 8, the word at 8 is 12 and the word at 12 is kChainEnd.
ImportPayload MakeImportPayload(int size) {
  ImportPayload payload;
  payload.code.assign(4, 0);  // offset 0 ends a chain, so no site starts there
  for (const std::string& name : ImportNames(size)) {
    const uint32_t head = static_cast<uint32_t>(payload.code.size());
    // The count follows from the length of the imports block so far, so it varies yet repeats in
    // each trial. The first record, at length 0, has one site.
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
                   kq::ImportPlan imports;
                   std::string error;
                   // When planning fails nothing is patched and the error text is not shown; the
                   // failure appears as differing results.
                   if (kq::PlanImports(blocks, &imports, &error)) kq::ApplyImports(imports, payload->code.data(), nullptr);
                 },
                 [=] { return Fold(payload->code.data(), payload->code.size()); }};
  };
  Side theirs = [](int size) {
    auto payload = std::make_shared<ImportPayload>(MakeImportPayload(size));
    auto names = std::make_shared<std::vector<std::string>>(ImportNames(size));
    auto table = std::make_shared<std::unordered_map<std::string_view, void*>>();
    // The name has a changed case and the entry is used without a test, so RelocEntryFindFirst has
    // to ignore case and find every one of them.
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
                       // The link to the next site lies in the word about to be overwritten, so it
                       // is read first.
                       const uint32_t next = GetWord(code, site);
                       std::memcpy(code + site, &target, 4);
                       site = next;
                     }
                     // Steps over the seven bytes before the name, the name and its closing zero:
                     // a name of 10 letters makes a record of 18 bytes.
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

// Asks for the fields one by one, counted from 1. If each call searched from the start of the
// text, ten times the fields would take about a hundred times as long, so the growth goal of 12
// demands a cost per call that hardly rises with the field's number.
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

// The loop a C programmer writes to count fields: each byte compared with a
// one-letter separator ignoring ASCII case.
KQBENCH_PEER_FUNCTION int32_t PeerLoopCountFields(const std::string& text, char separator) {
  int32_t fields = 1;
  for (unsigned char byte : text) fields += (byte | 0x20) == (separator | 0x20);
  return fields;
}

// UTF-8 text of "ab" and a separator "x" or "X" in turn, a field every three
// bytes; the separator has case, so the search ignores it.
Row CountFieldsRow() {
  auto fields = [](int size) {
    std::string text;
    for (int i = 0; static_cast<int>(text.size()) + 3 <= size; ++i) text += i % 2 ? "abX" : "abx";
    return text;
  };
  Side ours = [=](int size) {
    auto text = std::make_shared<Text>(fields(size), kq::kEncodingUTF8);
    auto separator = std::make_shared<Text>(std::string("X"), kq::kEncodingUTF8);
    auto count = std::make_shared<int32_t>(0);
    return Trial{[=] { *count = kq::StringCountFields(text->s, separator->s); }, [=] { return uint64_t(*count); }};
  };
  Side theirs = [=](int size) {
    auto text = std::make_shared<std::string>(fields(size));
    auto count = std::make_shared<int32_t>(0);
    return Trial{[=] { *count = PeerLoopCountFields(*text, 'X'); }, [=] { return uint64_t(*count); }};
  };
  return {"CountFields, a letter separator every 3 bytes, UTF-8", "a C loop comparing each byte ignoring case", 0, 12,
          1 << 20, 1000, ours, theirs};
}

// `size` bytes of UTF-8 text, some letters two bytes long, and a match every 50 characters.
std::string UTF8TextWithMatches(int size) {
  std::string text;
  while (static_cast<int>(text.size()) < size) text += "d\xC3\xA9j\xC3\xA0 vu, na\xC3\xAFve caf\xC3\xA9 and more words: Match ";
  return text;
}

// Each search starts one character past the last match, until one gives 0. Multiplying by 31
// before adding a position makes the hash depend on the order too. As with NthField, rescanning
// from the start for each match would break the growth goal.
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
                   // The first match lies at byte offset 40; four letters before it take two
                   // bytes, so 36 characters precede it and its position is 37.
                   for (size_t at = lowered.find("match"); at != std::string::npos; at = lowered.find("match", at + 1)) {
                     // Counts the stretch since the last match and adds it to the running total,
                     // so no character is counted twice and the counting stays linear.
                     characters += CharactersBefore(lowered.substr(counted, at - counted), at - counted);
                     counted = at;
                     *hash = *hash * 31 + characters + 1;
                   }
                 },
                 [=] { return *hash; }};
  };
  return {"InStr loop over every match, UTF-8", "std::string::find loop", 0, 12, 1 << 20, 1000, ours, theirs};
}

// For size 10,000 the pattern is 1,000 letters a and a b. A plain search compares about 1,000
// bytes at each of some 9,000 starts before it meets the b, and ten times the size makes that
// about a hundred times the work. The text holds no b, so both sides give 0; the peer's 1 would
// mark a find, not a position.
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
        // The insert slot takes the index before the value, unlike the set slot. One past the
        // upper bound appends.
        Slot<void (*)(kq::Array*, int32_t, int32_t)>(a->methodTable->insert)(a, a->upperBounds[0] + 1, i);
      },
      [](std::vector<int32_t>& v, int32_t i) { v.push_back(i); }, 0);
}

// The negative start count gives both sides size elements and the loop removes exactly that many,
// since pop_back on an empty vector would be undefined.
Row ArrayPopRow() {
  return ArrayLengthLoopRow(
      "Remove(ub), loop", "std::vector::pop_back",
      [](kq::Array* a, int32_t) { Slot<void (*)(kq::Array*, int32_t)>(a->methodTable->remove)(a, a->upperBounds[0]); },
      [](std::vector<int32_t>& v, int32_t) { v.pop_back(); }, -1);
}

// Redim takes the new upper bound and not a count, so one more than the present bound adds one
// element. From -1, 1,000 steps lead to 999, a length of 1,000.
Row ArrayRedimRow() {
  return ArrayLengthLoopRow(
      "Redim ub + 1, loop", "std::vector::resize(size + 1)",
      [](kq::Array* a, int32_t) { Slot<void (*)(kq::Array*, int32_t)>(a->methodTable->redim)(a, a->upperBounds[0] + 1); },
      [](std::vector<int32_t>& v, int32_t) { v.resize(v.size() + 1); }, 0);
}

// Inserts each key with its index as the value, then looks all keys up and adds the values, so
// 1,000 keys give 0 + 1 + ... + 999 = 499,500. A wrong value changes the sum, not just a missing
// key.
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

// The two texts are equal but for their case, so a comparison gives 0 and adds 1, and the sum is
// the number of calls.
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

// Only the last of the 16 slots has a handler, so one lookup in 16 is expected to give a non-null
// address: 62 in the quick run of 1,000 and 625,000 at full size. Missing the last slot, or
// finding handlers in empty ones, would change the count.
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

}  // namespace

// A new row is a function above and a line here.
std::vector<Row> CoreRows() {
  // Making the list times nothing: a row holds two functions, and the data is prepared when they
  // are called with a size. A row passed over by its title therefore costs no preparation, which
  // matters for those of millions of elements.
  return {
      ImportLinkingRow(),
      DictionaryInt32Row(),
      DictionaryStringRow(),
      DictionaryLookupRow(false, 200000),
      DictionaryLookupRow(false, 2000000),
      DictionaryLookupRow(true, 200000),
      DictionaryLookupRow(true, 2000000),
      ArrayElementRow(),
      LockStringRow(),
      SortInt32Row(),
      SortDoubleRow(),
      SortStringRow(),
      SortASCIIIgnoringCaseRow(),
      SortUTF8IgnoringCaseRow(),
      InStrBRow(),
      InStrAsciiRow(),
      InStrUTF8Row(),
      ValRow(),
      CDblRow(),
      FormatRow(),
      StrRow(),
      StrOfDoublesRow(),
      ReplaceAllBRow(),
      ReplaceAllTextRow(),
      ReplaceFindRow("ReplaceAll \"A\" in 1 MB of \"a\", UTF-8", "a", true, true, 1 << 20, kq::kEncodingUTF8),
      ReplaceFindRow("ReplaceAll \"A\" in 8 MB of \"a\", UTF-8", "a", true, true, 8 << 20, kq::kEncodingUTF8),
      ReplaceFindRow("ReplaceAll \"A\" in 1 MB of \"a\", ASCII", "a", true, true, 1 << 20, kq::kEncodingASCII),
      ReplaceFindRow("ReplaceAll \"A\" in 8 MB of \"a\", ASCII", "a", true, true, 8 << 20, kq::kEncodingASCII),
      ReplaceFindRow("ReplaceAll \"AAAA\" in 8 MB of \"a\", UTF-8", "aaaa", true, true, 8 << 20, kq::kEncodingUTF8),
      ReplaceFindRow("Replace \"A\" near the end of 8 MB, UTF-8", "a", false, false, 8 << 20, kq::kEncodingUTF8),
      ReplaceFindRow("Replace \"NEEDLE\" near the end of 8 MB, UTF-8", "needle", false, false, 8 << 20,
                     kq::kEncodingUTF8),
      ObjectLifetimeRow(),
      ConcatenationRow(),
      StringMapRow(),
      CompareNoCaseRow(),
      EventHandlerRow(),
      NthFieldRow(),
      CountFieldsRow(),
      InStrLoopRow(),
      InStrWorstCaseRow(),
      ArrayAppendRow(),
      ArrayPopRow(),
      ArrayRedimRow(),
  };
}

}  // namespace kqbench
