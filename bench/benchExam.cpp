// Assembling a large exam from test files, and marking the answers of a large report.
#include "benchMain.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QTemporaryDir>
#include <string>

#include "gPack.h"
#include "gPackWriter.h"
#include "uArrayInt.h"
#include "uArrayStr.h"
#include "uCheck.h"
#include "uExamen.h"
#include "uHtmlViewer.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "uRandom.h"

namespace {

// Ten part-A files of 100 single-choice questions with four options each.
void WriteCourse(const QString& archive) {
  // Unlike the archive benchmark, failures to open or commit are not checked here.
  QSaveFile f(archive);
  f.open(QIODevice::WriteOnly);
  vedar::TPackWriter w(f);
  // The archive holds the test files as entries under "tests\". t.htm is the question template,
  // with placeholders for the number, the question and up to five answers.
  w.Add("tests\\header.htm", "<html><body>", false);
  w.Add("tests\\footer.htm", "</body></html>", false);
  w.Add("tests\\t.htm",
        "<p><num>. <quest></p><ans1><input type=radio name=q<num> id=\"<id1>\" need=\"<need1>\"><answer1></ans1>"
        "<ans2><input type=radio name=q<num> id=\"<id2>\" need=\"<need2>\"><answer2></ans2>"
        "<ans3><input type=radio name=q<num> id=\"<id3>\" need=\"<need3>\"><answer3></ans3>"
        "<ans4><input type=radio name=q<num> id=\"<id4>\" need=\"<need4>\"><answer4></ans4><ans5>x</ans5>",
        false);
  // r.htm is the report body: one table row per answer, with a tdparamN marker in each answer
  // cell.
  w.Add("tests\\r.htm",
        "<p><num>. <quest></p><table><ans1><tr><td><input type=radio></td><td tdparam1><answer1></td></tr></ans1>"
        "<ans2><tr><td><input type=radio></td><td tdparam2><answer2></td></tr></ans2>"
        "<ans3><tr><td><input type=radio></td><td tdparam3><answer3></td></tr></ans3>"
        "<ans4><tr><td><input type=radio></td><td tdparam4><answer4></td></tr></ans4></table>",
        false);
  for (int file = 0; file < 10; ++file) {
    // Each part-A file has one variant of 100 questions. The first answer text is "right". The
    // header names t.htm and r.htm as the template and report body.
    std::string xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><LISTDATA template=\"t.htm\" rep_body=\"r.htm\"><variant1>";
    for (int q = 0; q < 100; ++q)
      xml += "<q><QUESTBLOCK1><TEXT>Question " + std::to_string(q) +
             "</TEXT></QUESTBLOCK1><QUESTBLOCK2><text>right</text><text>b</text><text>c</text><text>d</text>"
             "</QUESTBLOCK2></q>";
    w.Add("tests\\parta" + std::to_string(file) + ".xml", xml + "</variant1></LISTDATA>", false);
  }
  // Ten files of 1,000 questions for the pages of 10,000.
  for (int file = 0; file < 10; ++file) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><LISTDATA template=\"t.htm\" rep_body=\"r.htm\"><variant1>";
    for (int q = 0; q < 1000; ++q)
      xml += "<q><QUESTBLOCK1><TEXT>Question " + std::to_string(q) +
             " with a few more words, as a question has them</TEXT></QUESTBLOCK1><QUESTBLOCK2><text>right</text>"
             "<text>b</text><text>c</text><text>d</text></QUESTBLOCK2></q>";
    // Ten files of 1,000 questions each give 10,000 questions, enough for the largest page PageOf
    // builds.
    w.Add("tests\\big" + std::to_string(file) + ".xml", xml + "</variant1></LISTDATA>", false);
  }
  w.Finish();
  f.commit();
}

// Written and opened once per process. tests asks for 100 questions from each of the ten part-A
// files, which makes 1,000. dirTest matches the "tests\" prefix of the archive entries.
struct Course {
  QTemporaryDir dir;
  vedar::TArrayInt tests;
  vedar::TOptions options;
  Course() {
    WriteCourse(dir.filePath(QStringLiteral("interface.dat")));
    // OpenPack's result is ignored. A failed open would only show up later, in the assembled
    // pages.
    vedar::OpenPack(vedar::ProgramName(dir.filePath(QStringLiteral("interface.dat"))));
    for (int file = 0; file < 10; ++file) {
      tests.Add(100);
      tests.SetFileName(file, "tests\\parta" + std::to_string(file) + ".xml");
    }
    options.dirTest = "tests\\";
    options.cAnsverTemplate = "img src=\"%s\"> %s";
    options.trueAnsv = "ok.gif";
    options.falseAnsv = "bad.gif";
    options.defAnsv = "none.gif";
  }
};

Course& TheCourse() {
  // Built on the first call, which each benchmark makes before its timed loop.
  static Course course;
  return course;
}

void BM_AssembleExam1000(benchmark::State& state) {
  Course& c = TheCourse();
  // Pinning the seed makes every run draw the same questions. 1,000 items come from ten files of
  // 100.
  vedar::PinRandomSeed(1);
  vedar::TRenderState render;
  vedar::TArrayStr exam, report;
  for (auto _ : state) {
    const vedar::TExamResult r = vedar::AssembleExam(c.tests, c.options, 0, render, exam, report, [] {});
    benchmark::DoNotOptimize(r.CountA);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_AssembleExam1000)->Unit(benchmark::kMillisecond);

// Marking every option of a report of 125 questions: 500 answer controls.
void BM_MarkReport500(benchmark::State& state) {
  Course& c = TheCourse();
  vedar::TArrayInt few;
  // One group of 125 questions from parta0. AssembleExam is called with 1 as its mode argument,
  // and its report pieces, joined with CRLF, form the base text each iteration marks.
  few.Add(125);
  few.SetFileName(0, "tests\\parta0.xml");
  few.SetTo(0, 0);
  vedar::TRenderState render;
  vedar::TArrayStr exam, pieces;
  vedar::PinRandomSeed(2);
  vedar::AssembleExam(few, c.options, 1, render, exam, pieces, [] {});
  std::string base;
  for (int i = 0; i < pieces.Count(); ++i) base += pieces.Get(i) + "\r\n";
  for (auto _ : state) {
    vedar::TReportMarker report(base);
    // Ids 1 to 400 are radio marks. Ids divisible by 4 (4, 8, …) get ok.gif and the rest get
    // none.gif. Ids 401 to 500 are answer comparisons, giving 500 items in all.
    for (int id = 1; id <= 400; ++id) report.Radio(std::to_string(id), id % 4 ? "none.gif" : "ok.gif");
    for (int id = 401; id <= 500; ++id) vedar::CompareAnsver("$1a,b#c", "b,a", "");
    benchmark::DoNotOptimize(report.Text().size());
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_MarkReport500)->Unit(benchmark::kMillisecond);

// Marking a whole report at once, as the check does: 2,500 and 10,000 questions of four options.
void BM_MarkWholeReport(benchmark::State& state) {
  // Each question gives four rows with ids q * 4 + k + 1. Question 0 uses 1 to 4, and question 2
  // uses 9 to 12.
  const int questions = static_cast<int>(state.range(0));
  std::string base = "<html><body>";
  for (int q = 0; q < questions; ++q) {
    base += "<p>" + std::to_string(q + 1) + ". Question?</p><table>";
    for (int k = 0; k < 4; ++k) {
      const std::string id = std::to_string(q * 4 + k + 1);
      base += "<tr><td><input type=\"radio\"></td><td tdparam" + id + "id>option</td></tr>";
    }
    base += "</table>";
  }
  base += "</body></html>";
  for (auto _ : state) {
    vedar::TReportMarker marker(base);
    // Uses the same rule as the other benchmarks: every fourth id gets ok.gif.
    for (int id = 1; id <= questions * 4; ++id) marker.Radio(std::to_string(id), id % 4 ? "none.gif" : "ok.gif");
    benchmark::DoNotOptimize(marker.Text().size());
  }
  state.SetItemsProcessed(state.iterations() * questions * 4);
}
BENCHMARK(BM_MarkWholeReport)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

// The exam page (or the marked report page) of N questions, as the program assembles it.
std::string PageOf(int questions, bool reportPage) {
  Course& c = TheCourse();
  vedar::TArrayInt tests;
  // Splits the questions evenly over the ten large files. 400 gives 40 per file, and 10,000 gives
  // each file's full 1,000.
  for (int file = 0; file < 10; ++file) {
    tests.Add(questions / 10);
    tests.SetFileName(file, "tests\\big" + std::to_string(file) + ".xml");
  }
  vedar::PinRandomSeed(3);
  vedar::TRenderState render;
  vedar::TArrayStr exam, report;
  vedar::AssembleExam(tests, c.options, 0, render, exam, report, [] {});
  // The exam page is exam's text. The report page is report's text with every answer marked.
  std::string page = exam.Text();
  if (reportPage) {
    vedar::TReportMarker marker(report.Text());
    for (int id = 1; id <= questions * 4; ++id) marker.Radio(std::to_string(id), id % 4 ? "none.gif" : "ok.gif");
    page = marker.Text();
  }
  return page;
}

// The exam page and the marked report page of N questions, as the program shows them: the time to
// the first screen (the rest is laid out while the event loop idles: `rest_ms`, in steps of at most
// `stall_ms`); `paint_ms` is the first paint of the view that follows.
void ShowPage(benchmark::State& state, bool reportPage) {
  const int questions = static_cast<int>(state.range(0));
  // The page is built once, before the viewer exists, so its assembly is never timed.
  const std::string page = PageOf(questions, reportPage);
  vedar::THtmlViewer viewer;
  viewer.resize(900, 700);
  viewer.show();
  double rest = 0, stall = 0, paint = 0;
  for (auto _ : state) {
    // Only the load and DocumentHeight are timed. Paint and background layout are measured by hand
    // while timing is paused.
    viewer.LoadFromString(page, "");
    benchmark::DoNotOptimize(viewer.DocumentHeight());
    state.PauseTiming();
    QElapsedTimer clock, step;
    clock.start();
    viewer.viewport()->repaint();
    paint += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    clock.start();
    // A do-while runs at least one round of events, even if the load left no layout pending.
    do {
      step.start();
      QCoreApplication::processEvents();
      // stall keeps the maximum over all iterations, not an average.
      stall = std::max(stall, static_cast<double>(step.elapsed()));
    } while (viewer.LayoutPending());
    rest += static_cast<double>(clock.elapsed());
    // Deletes objects queued with deleteLater, so each iteration starts without leftovers from the
    // previous page.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(page.size());
  state.counters["rest_ms"] = rest / static_cast<double>(state.iterations());
  state.counters["stall_ms"] = stall;  // the longest the event loop was kept from the pupil
  state.counters["paint_ms"] = paint / static_cast<double>(state.iterations());
}
void BM_ShowExamPage(benchmark::State& state) { ShowPage(state, false); }
void BM_ShowReportPage(benchmark::State& state) { ShowPage(state, true); }
// Three fixed iterations, because one page of 10,000 questions takes long.
BENCHMARK(BM_ShowExamPage)->Arg(400)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShowReportPage)->Arg(400)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // --write-exam-page=FILE [--questions=N]: the exam page BM_ShowExamPage shows (10,000 questions
  // unless N), written out for a browser to show the same.
  std::string pageFile;
  int questions = 10000;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // 18 and 12 are the lengths of "--write-exam-page=" and "--questions=". A count that is not a
    // number parses as 0 and is raised to 10.
    if (arg.rfind("--write-exam-page=", 0) == 0) pageFile = arg.substr(18);
    if (arg.rfind("--questions=", 0) == 0) questions = std::max(10, std::atoi(arg.c_str() + 12));
  }
  if (!pageFile.empty()) {
    // A core application is enough for assembling the page, and messages are silenced as in the
    // benchmarks.
    QCoreApplication app(argc, argv);
    vedar::SetMessageHandler([](const vedar::Message&) {});
    QSaveFile f(QString::fromStdString(pageFile));
    const std::string page = PageOf(questions, false);
    // written is true only if the open, the full write and the commit all succeed. If any fails,
    // QSaveFile leaves the target file unchanged.
    const bool written = f.open(QIODevice::WriteOnly) &&
                         f.write(page.data(), static_cast<qint64>(page.size())) == static_cast<qint64>(page.size()) && f.commit();
    vedar::ClosePack();
    if (!written) std::fprintf(stderr, "Cannot write %s\n", pageFile.c_str());
    return written ? 0 : 1;
  }
  // Closes the archive that TheCourse opened.
  const int rc = RunBenchmarks(argc, argv);
  vedar::ClosePack();
  return rc;
}
