// Times the run-time's cores side by side with a named peer doing the same
// work in the same build, and prints for each row both times, their ratio,
// the goal and whether it is met, then the same at ten times the size with
// how each side grew. Every timed run is checked: both sides must agree.
//
//   kqrt_bench [--quick] [--without-growth] [WORD...]
//
// --quick runs tiny sizes once, to show that every row runs and agrees;
// --without-growth leaves out the runs at ten times the size; WORDs pick the
// rows whose title contains one of them.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>

#include "BenchRow.h"
#include "app/Subsystems.h"

using namespace kqbench;

namespace {

std::vector<Row> DisplayRows() {
  std::vector<Row> rows;
  for (auto group : {PictureRows, PopupMenuRows, TextRows, ListboxRows, ListboxBindingRows, ListboxReorderRows,
                      DataControlRows}) {
    std::vector<Row> more = group();
    rows.insert(rows.end(), more.begin(), more.end());
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each row shows as soon as it is measured
  // The higher floors fill the points the lower ones reach them through, as at start-up.
  kq::InstallSubsystemsIntoKernel();
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      options.quick = true;
      options.runs = 1;
    } else if (std::strcmp(argv[i], "--without-growth") == 0) {
      options.withoutGrowth = true;
    } else {
      options.words.push_back(argv[i]);
    }
  }
  std::printf("kqrt core benchmarks (ratio = kqrt time / peer time; median of %d runs)\n", options.runs);
  bool agreed = true;
  for (const Row& row : CoreRows()) agreed = RunRow(row, options) && agreed;
  for (const Row& row : SerialRows()) agreed = RunRow(row, options) && agreed;
  for (const Row& row : DebuggerRows()) agreed = RunRow(row, options) && agreed;
  for (const Row& row : NetRows()) agreed = RunRow(row, options) && agreed;
  RunNetFloodBenchmark(options);
  for (const Row& row : PluginRows()) agreed = RunRow(row, options) && agreed;
  agreed = RunPluginCallBenchmark(options) && agreed;
  for (const Row& row : DatabaseRows()) agreed = RunRow(row, options) && agreed;
  for (const Row& row : MediaRows()) agreed = RunRow(row, options) && agreed;
  RunMediaBenchmarks(options);
  if (gtk_init_check(nullptr, nullptr)) {
    for (const Row& row : DisplayRows()) agreed = RunRow(row, options) && agreed;
    if (!options.quick) agreed = RunTextDocumentBenchmarks(options) && agreed;
    RunPictureMemoryBenchmark(options);
  } else {
    std::printf("picture and pop-up menu rows: no display, skipped\n");
  }
  if (!options.quick) RunFileBenchmarks(options);
  return agreed ? 0 : 1;
}

