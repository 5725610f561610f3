// The contents trees with a file of 20,000 lines: loading it into each tree control (read
// through the archive, placement, the model and the value index), and 10,000 look-ups by value.
#include "benchMain.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <random>
#include <string>

#include "gPack.h"
#include "gPackWriter.h"
#include "skTreeView.h"
#include "skTreeViewEx.h"
#include "uOsPath.h"

namespace {

constexpr int kLines = 20000;

// Chapters of 20 topics of 10 pages each: three levels, every line with a page.
std::string Contents() {
  std::string s;
  for (int i = 0; i < kLines; ++i) {
    const int depth = i % 200 == 0 ? 0 : i % 10 == 1 ? 1 : 2;
    s += std::string(static_cast<size_t>(depth), '\t') + vedar::T1251("Раздел ") + std::to_string(i) + ";book\\page" +
         std::to_string(i) + ".htm\r\n";
  }
  return s;
}

class Archive {
 public:
  Archive() {
    QSaveFile f(dir_.filePath(QStringLiteral("interface.dat")));
    f.open(QIODevice::WriteOnly);
    vedar::TPackWriter writer(f);
    writer.Add("contents.txt", Contents(), false);
    writer.Finish();
    f.commit();
    vedar::OpenPack(vedar::ProgramName(dir_.filePath(QStringLiteral("interface.dat"))));
  }
  ~Archive() { vedar::ClosePack(); }

 private:
  QTemporaryDir dir_;
};

template <class Tree>
void LoadInto(benchmark::State& state) {
  Archive archive;
  Tree tree;
  tree.resize(300, 600);
  for (auto _ : state) {
    tree.Load("contents.txt");
    benchmark::DoNotOptimize(tree.Model()->Count());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_LoadTreeEx20000(benchmark::State& state) { LoadInto<vedar::TSkTreeEx>(state); }
BENCHMARK(BM_LoadTreeEx20000)->Unit(benchmark::kMillisecond);

void BM_LoadTree20000(benchmark::State& state) { LoadInto<vedar::TSkTree>(state); }
BENCHMARK(BM_LoadTree20000)->Unit(benchmark::kMillisecond);

void BM_FindByValue10000(benchmark::State& state) {
  Archive archive;
  vedar::TSkTreeEx tree;
  tree.Load("contents.txt");
  std::mt19937 random(7);
  std::vector<std::string> names;
  for (int i = 0; i < 10000; ++i)
    names.push_back("BOOK\\Page" + std::to_string(random() % (kLines + 1000)) + ".HTM");  // some missing
  for (auto _ : state) {
    int found = 0;
    for (const std::string& name : names) found += tree.FindByValue(name) >= 0;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FindByValue10000)->Unit(benchmark::kMicrosecond);

// Showing the loaded tree with every branch open: the view's layout of 20,000 rows.
void BM_ExpandAllAndPaint20000(benchmark::State& state) {
  Archive archive;
  vedar::TSkTree tree;
  tree.resize(300, 600);
  tree.Load("contents.txt");
  tree.show();
  for (auto _ : state) {
    tree.CollapseAll();
    tree.ExpandAll();
    tree.scrollTo(tree.Model()->IndexOf(kLines - 1));
    tree.repaint();
  }
}
BENCHMARK(BM_ExpandAllAndPaint20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
