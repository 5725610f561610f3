// The two table loaders with files of 10, 100 and 1,000 times the demo's tables: the grid (13
// rows of 7 cells) and the HTML grid (25 rows of 4 cells). Time per row should not grow with the
// file.
#include "benchMain.h"

#include <string>

#include "skGrid.h"
#include "skHtmlGrid.h"
#include "uUtils.h"

namespace {

// Builds seven cells per row: a label, then six ";"-separated cells. For example, r = 2 gives
// "quantity 2;cell 2.1;…;cell 2.6".
vedar::TStringList GridLines(int rows) {
  vedar::TStringList lines;
  lines.reserve(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    std::string line = "quantity " + std::to_string(r);
    for (int c = 1; c < 7; ++c) line += ";cell " + std::to_string(r) + "." + std::to_string(c);
    lines.push_back(std::move(line));
  }
  return lines;
}

void BM_LoadGrid(benchmark::State& state) {
  const vedar::TStringList lines = GridLines(static_cast<int>(state.range(0)));
  QWidget parent;
  parent.resize(800, 600);
  auto* grid = new vedar::TSkGrid(&parent);
  grid->resize(800, 600);
  parent.show();
  for (auto _ : state) {
    grid->LoadFromLines(lines);
    // Processing events inside the timing counts any work the grid defers until the event loop
    // runs.
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(grid->rowCount());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadGrid)->Arg(130)->Arg(1300)->Arg(13000)->Unit(benchmark::kMillisecond);

void BM_LoadHtmlGrid(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  // The first line gives the size as rows#4, for example "250#4". It is followed by rows * 4 cell
  // lines, row by row.
  vedar::TStringList lines{std::to_string(rows) + "#4"};
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 4; ++c) lines.push_back("<b>" + std::to_string(r) + "</b> cell " + std::to_string(c));
  QWidget parent;
  parent.resize(800, 600);
  auto* grid = new vedar::TskHtmlGrid(&parent);
  grid->resize(800, 600);
  parent.show();
  for (auto _ : state) {
    grid->Table().LoadFromLines(lines);
    grid->Refresh();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(grid->Table().Cell(0, 0));
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
// 250, 2,500 and 25,000 rows are 10, 100 and 1,000 times the demo's 25.
BENCHMARK(BM_LoadHtmlGrid)->Arg(250)->Arg(2500)->Arg(25000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
