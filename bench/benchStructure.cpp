// Building a window from a large structure file: reading it, creating every object inside its
// container, applying the keys and placing everything; and Tab in a window of many controls.
#include "benchMain.h"

#include <QApplication>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "gPack.h"
#include "gPackWriter.h"
#include "uFORM.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "skUseStract.h"
#include "uTabOrder.h"

namespace {

// A form, a few containers and then controls of every basic kind spread over them.
std::string StructureOf(int sections) {
  std::string s = "[main]\r\ntype=form\r\nwidth=1024\r\nheight=768\r\ncolor=#F0F0F0\r\n";
  const char* kinds[] = {"button", "sp_button", "label", "edit_box", "check_box", "combo_box",
                         "list_box", "spin_edit", "progress_bar", "track_bar", "r_button"};
  int made = 1;
  for (int p = 0; p < 8 && made < sections; ++p, ++made)
    s += "[panel" + std::to_string(p) + "]\r\ntype=panel\r\nmaster=main\r\nalign=" +
         (p % 2 ? "top" : "left") + "\r\nwidth=120\r\nheight=60\r\n";
  for (int i = 0; made < sections; ++i, ++made) {
    const char* kind = kinds[i % (sizeof kinds / sizeof *kinds)];
    s += "[c" + std::to_string(i) + "]\r\ntype=" + kind + "\r\nmaster=panel" + std::to_string(i % 8) +
         "\r\nleft=" + std::to_string(4 + i % 50) + "\r\ntop=" + std::to_string(4 + i % 40) +
         "\r\nwidth=80\r\nheight=22\r\ncaption=Item " + std::to_string(i) + "\r\nhint=Hint\r\n" +
         "action=label*c0*x\r\nanchor=" + (i % 3 ? "4 4 * *" : "* 4 4 *") + "\r\n";
  }
  return s;
}

void BM_BuildWindow(benchmark::State& state) {
  QTemporaryDir dir;
  {
    QSaveFile f(dir.filePath(QStringLiteral("interface.dat")));
    f.open(QIODevice::WriteOnly);
    vedar::TPackWriter writer(f);
    writer.Add("struct_big.txt", StructureOf(static_cast<int>(state.range(0))), false);
    writer.Finish();
    f.commit();
  }
  vedar::OpenPack(vedar::ProgramName(dir.filePath(QStringLiteral("interface.dat"))));
  for (auto _ : state) {
    vedar::TfrmFORM form;
    vedar::TSkStract engine(&form, "struct_big.txt");
    engine.Build();
    benchmark::DoNotOptimize(engine.Objects().size());
  }
  vedar::ClosePack();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildWindow)->Arg(500)->Unit(benchmark::kMillisecond);

// One press of Tab in a shown window of that many buttons in uneven rows, some of them tall: the
// stops are found and put in reading order afresh at every press.
void BM_TabPress(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  vedar::TfrmFORM form;
  form.SetClientSize(1024, 768);
  std::vector<QPushButton*> buttons;
  for (int i = 0; i < count; ++i) {
    auto* b = new QPushButton(form.ClientArea());
    b->setGeometry((i * 37) % 1000, (i / 27) * 26 + (i % 5), 34, i % 11 ? 22 : 60);
    buttons.push_back(b);
  }
  form.show();
  buttons.front()->setFocus();
  for (auto _ : state) benchmark::DoNotOptimize(vedar::MoveTabFocus(form.ClientArea(), true));
  state.SetComplexityN(count);
}
BENCHMARK(BM_TabPress)->RangeMultiplier(4)->Range(64, 4096)->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
