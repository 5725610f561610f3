// The print preview of a long document: recording every page once, and afterwards turning a page
// or changing the zoom, which only lay out page boxes and paint recorded pages.
#include "benchMain.h"

#include <QImage>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "PreviewForm.h"
#include "gPack.h"
#include "gPackWriter.h"
#include "uHtmlPrint.h"
#include "uHtmlViewer.h"
#include "uOsPath.h"
#include "uPrinter.h"

namespace {

// The preview window's structure, stored in the fixture's archive as struct_print.txt; each
// section and key ends with CRLF, like the structure texts the other benchmarks write.
const char* kStruct =
    "[preview]\r\ntype=form\r\nwidth=900\r\nheight=640\r\n"
    "[bar]\r\ntype=panel\r\nalign=top\r\nheight=40\r\n"
    "[b_next]\r\ntype=sp_button\r\nmaster=bar\r\naction=next_page\r\n"
    "[b_two]\r\ntype=sp_button\r\nmaster=bar\r\nleft=40\r\naction=two_page\r\n"
    "[zoom_list]\r\ntype=combo_box\r\nmaster=bar\r\nleft=80\r\nwidth=150\r\naction=zoom\r\n"
    "[label_number]\r\ntype=label\r\nmaster=bar\r\nleft=240\r\ncaption=%d/%d\r\n"
    "[label_zoom]\r\ntype=label\r\nmaster=bar\r\nleft=340\r\ncaption=%.0f\r\n"
    "[ScrollBox]\r\ntype=scroll_box\r\nalign=client\r\n";

// About 200 printed pages of paragraphs, headings and a table now and then.
std::string LongDocument() {
  std::string html = "<html><body>";
  // 4400 paragraphs give 110 headings (at i = 0, 40, …, 4360) and 44 small tables (at i = 50, 150,
  // …, 4350).
  for (int i = 0; i < 4400; ++i) {
    if (i % 40 == 0) html += "<h3>Section " + std::to_string(i / 40 + 1) + "</h3>";
    html += "<p>Paragraph " + std::to_string(i) +
            " of the long learning page: a pupil reads it, then prints it to work on paper. "
            "The preview shows the pages the printer would get.</p>";
    if (i % 100 == 50)
      html += "<table border=1 cellpadding=3><tr><td>a</td><td>b</td></tr><tr><td>1</td><td>2</td></tr></table>";
  }
  return html + "</body></html>";
}

// The members are built in declaration order, so the temporary folder exists before the
// constructor writes the archive and the PDF path into it; the destructor closes the archive
// before the folder is removed.
struct Fixture {
  Fixture() {
    QSaveFile f(dir.filePath(QStringLiteral("interface.dat")));
    f.open(QIODevice::WriteOnly);
    vedar::TPackWriter writer(f);
    writer.Add("struct_print.txt", kStruct, false);
    writer.Finish();
    f.commit();
    vedar::OpenPack(vedar::ProgramName(dir.filePath(QStringLiteral("interface.dat"))));
    printer = &vedar::ResetProgramPrinter();
    // The printer writes to a PDF in the temporary folder, so no device is needed.
    vedar::UsePdfFile(*printer, dir.filePath(QStringLiteral("out.pdf")));
    viewer.resize(800, 600);
    viewer.LoadFromString(LongDocument(), "");
  }
  ~Fixture() { vedar::ClosePack(); }
  // Each call builds and shows a fresh preview, so BM_PreviewRenderAllPages times the whole page
  // recording once per iteration.
  std::unique_ptr<vedar::TfrmPreviewForm> Open() {
    bool abort = false;
    auto form = std::make_unique<vedar::TfrmPreviewForm>(nullptr, abort, &viewer, *printer);
    form->resize(900, 640);
    form->show();
    return form;
  }
  QTemporaryDir dir;
  QPrinter* printer = nullptr;
  vedar::THtmlViewer viewer;
};

// What the screen gets: the left page box painted.
void Paint(vedar::TfrmPreviewForm& form, QImage& image) {
  // A new buffer is made only when the page box changes size, as after a zoom change; turning
  // pages reuses one image.
  if (image.size() != form.PageBox->size()) image = QImage(form.PageBox->size(), QImage::Format_RGB32);
  form.PageBox->render(&image);
}

void BM_PreviewRenderAllPages(benchmark::State& state) {
  Fixture f;
  int pages = 0;
  for (auto _ : state) {
    auto form = f.Open();
    // Only the last iteration's count is kept for the counter.
    pages = form->PageCount();
  }
  state.counters["pages"] = pages;
}
// Fixed at three iterations, since each one records all of the roughly 200 pages.
BENCHMARK(BM_PreviewRenderAllPages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PreviewTurnPage(benchmark::State& state) {
  Fixture f;
  auto form = f.Open();
  form->ZoomBox()->setCurrentIndex(6);  // 100%: a whole A4 page on the screen
  QImage image;
  vedar::RHelpAction next;
  next.Action = "next_page";
  for (auto _ : state) {
    // On the last page the preview first goes back to page 0, so next_page always has a page to
    // move to: with 200 pages, from index 199 it jumps to 0 and then to 1.
    if (form->CurrentPage + 1 >= form->PageCount()) form->ShowPage(0);
    form->HandleAction(next);
    Paint(*form, image);
  }
  state.counters["pages"] = form->PageCount();
}
BENCHMARK(BM_PreviewTurnPage)->Unit(benchmark::kMillisecond);

void BM_PreviewChangeZoom(benchmark::State& state) {
  Fixture f;
  auto form = f.Open();
  // Starting in the middle gives pages on both sides at every zoom.
  form->ShowPage(form->PageCount() / 2);
  QImage image;
  const int indices[] = {6, 8, 0, 4, 1};  // 100%, 150%, whole page, 50%, page width
  size_t i = 0;
  for (auto _ : state) {
    // The index cycles 6, 8, 0, 4, 1, 6, …
    form->ZoomBox()->setCurrentIndex(indices[i++ % 5]);  // raises the zoom command: the layout twice
    Paint(*form, image);
  }
}
BENCHMARK(BM_PreviewChangeZoom)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
