/*
 * Times rows whose two sides do the same work, then prints the median times, their ratio, the
 * verdicts on the goals and whether the results matched. RunRow filters by title and hands the row
 * to Measure, which has TimeTrial build a fresh trial for a run, time it and read its result once
 * the clock has stopped. The Fold functions turn a result's bytes into one number, so both sides
 * must fold the same bytes in the same order. Text holds one string record and releases it when
 * destroyed.
 */
#include "BenchRow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "kernel/strings/ExportedStrings.h"

namespace kqbench {

volatile uint64_t gSink;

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

namespace {

struct Timing {
  double ours;
  double theirs;
  bool agreed;
};

// Needs at least one time. The vector comes by value, so sorting leaves the caller's order alone.
// Five times give index 2, the middle; four give index 2 as well, the upper of the two middle
// ones.
double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

double ProcessCpuSeconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double CpuSeconds(const std::function<void()>& work) {
  const double start = ProcessCpuSeconds();
  work();
  return ProcessCpuSeconds() - start;
}

// The result is read once per trial, since some result functions also release what the run made.
double TimeTrial(const Side& side, int size, bool cpuTime, uint64_t* result) {
  Trial trial = side(size);
  const double seconds = cpuTime ? CpuSeconds(trial.run) : Seconds(trial.run);
  *result = trial.result();
  return seconds;
}

// A warm-up of each side, then the runs, alternating which side goes first.
Timing Measure(const Row& row, int size, int runs) {
  uint64_t ours = 0;
  uint64_t theirs = 0;
  TimeTrial(row.ours, size, row.cpuTime, &ours);
  TimeTrial(row.theirs, size, row.cpuTime, &theirs);
  // The warm-up's times are dropped, but its results count towards the agreement.
  bool agreed = ours == theirs;
  std::vector<double> oursTimes;
  std::vector<double> theirsTimes;
  for (int run = 0; run < runs; ++run) {
    if (run % 2 == 0) oursTimes.push_back(TimeTrial(row.ours, size, row.cpuTime, &ours));
    theirsTimes.push_back(TimeTrial(row.theirs, size, row.cpuTime, &theirs));
    if (run % 2 == 1) oursTimes.push_back(TimeTrial(row.ours, size, row.cpuTime, &ours));
    agreed = agreed && ours == theirs;
  }
  return {Median(oursTimes), Median(theirsTimes), agreed};
}

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

}  // namespace

bool Selected(const char* title, const Options& options) {
  if (options.words.empty()) return true;
  for (const std::string& word : options.words) {
    if (std::strstr(title, word.c_str())) return true;
  }
  return false;
}

bool RunRow(const Row& row, const Options& options) {
  if (!Selected(row.work, options)) return true;
  const int size = options.quick ? row.quickSize : row.size;
  const Timing base = Measure(row, size, options.runs);
  // The quick run proves the rows run and agree; it measures no growth, and
  // ten times its work would be allocated under the sanitizers for nothing.
  const bool grows = !options.quick && !options.withoutGrowth && row.growthGoal > 0;
  // Reusing base keeps the agreement test below valid when no growth is measured.
  const Timing grown = grows ? Measure(row, size * 10, options.runs) : base;
  const double ratio = base.ours / base.theirs;
  const double oursGrowth = grown.ours / base.ours;
  const double theirsGrowth = grown.theirs / base.theirs;
  std::printf("%-46s n=%-9d kqrt %9.2f ms  peer %9.2f ms  ratio %6.2f", row.work, size, base.ours * 1e3,
              base.theirs * 1e3, ratio);
  // A missed goal is only printed; the return value depends on the agreement alone.
  if (row.goal > 0) {
    std::printf("  goal %4.1f %-7s", row.goal, Verdict(ratio <= row.goal));
  } else {
    std::printf("  %-17s", "(no goal)");
  }
  if (!grows) {
    std::printf("  [%s]\n", base.agreed ? "same results" : "RESULTS DIFFER");
  } else {
    std::printf("  x10: kqrt %6.1f peer %6.1f goal %4.0f %-7s  [%s]\n", oursGrowth, theirsGrowth, row.growthGoal,
                Verdict(oursGrowth <= row.growthGoal), base.agreed && grown.agreed ? "same results" : "RESULTS DIFFER");
  }
  std::printf("%-46s peer: %s\n", "", row.peer);
  return base.agreed && grown.agreed;
}

// Xors a byte in before multiplying, modulo 2^64, so byte order matters. No bytes give the hash
// back unchanged, and passing an earlier result as hash chains several pieces.
uint64_t Fold(const void* bytes, size_t length, uint64_t hash) {
  const auto* at = static_cast<const uint8_t*>(bytes);
  for (size_t i = 0; i < length; ++i) hash = (hash ^ at[i]) * 1099511628211ull;
  return hash;
}

uint64_t FoldString(kq::TULOstring s) { return Fold(kq::StringBytes(&s), kq::StringLength(s)); }

Text::Text(const std::string& bytes, kq::TextEncodingCode encoding) {
  kq::StringAssignBytes(&s, bytes.data(), static_cast<uint32_t>(bytes.size()));
  if (s) s->encoding = encoding;
}

Text::Text(const char* literal) : s(kq::StringFromLiteral(literal)) {}

Text::~Text() { kq::StringRelease(s); }

}  // namespace kqbench
