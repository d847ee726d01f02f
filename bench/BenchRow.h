// The benchmark program's frame: a row times the run-time and a named peer
// doing the same work, and both results must agree.
//
// A new group of rows lives in a file of its own, bench/<Group>Rows.cpp,
// defining one function below that lists them; kqrt_bench.cpp runs it.
#ifndef KQRT_BENCH_BENCHROW_H
#define KQRT_BENCH_BENCHROW_H

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kernel/strings/StringRecord.h"
#include "kernel/strings/TextEncodingCodes.h"

#include "PeerFunction.h"

namespace kq {
class Window;
}

namespace kqbench {

using Clock = std::chrono::steady_clock;

template <typename Work>
double Seconds(Work work) {
  Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

extern volatile uint64_t gSink;  // keeps results alive so the work is not optimised away

// One line for a measurement outside the rows (the file benchmarks).
void Report(const char* what, double ours, const char* peer, double theirs);

std::vector<std::string> Keys(int count, const char* prefix);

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
  double growthGoal;  // time(10 size) / time(size), for both sides; 0 when a row of its own measures 10 size
  int size;
  int quickSize;
  Side ours;
  Side theirs;
  // Times the process's CPU time instead of the wall clock: for work paced by
  // a device or the main loop, where waiting is not the work's cost.
  bool cpuTime = false;
};

struct Options {
  bool quick = false;
  // Measures each row at its size only, leaving out the run at ten times it.
  bool withoutGrowth = false;
  std::vector<std::string> words;
  int runs = 5;
};

// True when the options pick a row or measurement of this title.
bool Selected(const char* title, const Options& options);

// Prints the row; false when the two sides disagreed.
bool RunRow(const Row& row, const Options& options);

// Folds bytes into a result both sides can be compared by.
uint64_t Fold(const void* bytes, size_t length, uint64_t hash = 1469598103934665603ull);
uint64_t FoldString(kq::TULOstring s);

// A string record with the given bytes and encoding, owned by the holder.
struct Text {
  kq::TULOstring s = nullptr;
  Text(const std::string& bytes, kq::TextEncodingCode encoding);
  explicit Text(const char* literal);
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  ~Text();
};

inline uint32_t Scramble(uint32_t i) { return (i * 2654435761u) ^ (i >> 7); }

// Array method table words, called the way compiled code calls them.
template <typename Function>
Function Slot(void* word) {
  return reinterpret_cast<Function>(word);
}

// The groups of rows, each defined in its own file.
std::vector<Row> CoreRows();
std::vector<Row> PluginRows();
// Calls of a plug-in's function through its entry, by an application run as
// a process of its own, against the same function called directly by the
// same application's loop in another process, the two taking turns. False
// when a run failed or the two disagreed.
bool RunPluginCallBenchmark(const Options& options);
// Databases over SQLite files, through the SQLite engine plug-in.
std::vector<Row> DatabaseRows();
// These need a display; they share one shown window.
kq::Window* SharedBenchWindow();
std::vector<Row> ListboxBindingRows();
std::vector<Row> PictureRows();
// Heap kept per Picture made, used and released, printed as lines.
void RunPictureMemoryBenchmark(const Options& options);
std::vector<Row> PopupMenuRows();
std::vector<Row> TextRows();
// A 10 MB document set, opened, read and saved through a TextArea, against a
// plain GTK 2 program run as its own process; false when the two disagreed.
bool RunTextDocumentBenchmarks(const Options& options);
std::vector<Row> ListboxRows();
std::vector<Row> ListboxReorderRows();
// The DataControl over an engine held in memory, its window the shared one.
std::vector<Row> DataControlRows();

// Serial ports on pseudo-terminals.
std::vector<Row> SerialRows();

// The debugger's statement hook.
std::vector<Row> DebuggerRows();
// Sockets on loopback; the stream rows' peer is the tests' poll() echo server.
std::vector<Row> NetRows();
// Echo times and a timer's calls beside a flooded socket, against the plain
// poll() server: figures that are no times of one work, printed as lines.
void RunNetFloodBenchmark(const Options& options);

// Measurements printed as plain lines, at full size only.
void RunFileBenchmarks(const Options& options);

// Sound: decoding for the OSS device beside a plain libsndfile loop.
std::vector<Row> MediaRows();
// Sound measured alone, reported without a goal: xine's start and the OSS
// back end's pace against a device that plays in real time.
void RunMediaBenchmarks(const Options& options);

}  // namespace kqbench

#endif
