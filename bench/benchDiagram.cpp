// The bar diagram with files of 5,000 to 40,000 lines: filling it (the bars made and stacked) and
// filling it again, which drops the bars of the first file. Time per line should not grow with
// the file.
#include "benchMain.h"

#include <string>

#include "skDiagram.h"

namespace {

vedar::TStringList Lines(int count) {
  vedar::TStringList lines;
  lines.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) lines.push_back("topic " + std::to_string(i) + "=" + std::to_string(i % 97 + 1));
  return lines;
}

void BM_DiagramFill(benchmark::State& state) {
  const vedar::TStringList lines = Lines(static_cast<int>(state.range(0)));
  QWidget parent;
  parent.resize(400, 600);
  auto* diagram = new vedar::TskDiagram(&parent);
  diagram->resize(400, 600);
  parent.show();
  for (auto _ : state) {
    diagram->Fill(lines);
    benchmark::DoNotOptimize(diagram->Bars().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DiagramFill)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
