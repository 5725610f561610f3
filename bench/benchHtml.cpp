// Layout and paint of large pages by the viewer, against litehtml's own layout of the same page
// with a container that does no work of its own (fixed-width text, no drawing, no widgets).
#include "benchMain.h"
#include <litehtml/litehtml.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "uHtmlStyle.h"
#include "uHtmlViewer.h"
#include "uMessages.h"
#include "uText.h"

namespace {

// About 1 MB of the old-style markup course pages are written in.
std::string BigPage(size_t bytes = 1000000) {
  std::string s = "<html><head><title>Big</title></head><body bgcolor='#FFFFFF'>";
  // Blocks are appended until the size reaches bytes, so the page overshoots by less than one
  // block before the closing tags.
  for (int i = 0; s.size() < bytes; ++i) {
    s += "<h2>Section " + std::to_string(i) + "</h2><p>Lorem ipsum <b>dolor</b> sit amet, <i>consectetur</i> "
         "adipiscing elit, sed do eiusmod tempor incididunt ut labore et dolore magna aliqua.</p>"
         "<table width='90%' border='1' cellpadding='4' bgcolor='#F7F9FC'><tr><td width='120'>A</td>"
         "<td><font color='#B00020'>B " + std::to_string(i) + "</font></td><td align='center'>C</td></tr>"
         "<tr><td>D</td><td>E</td><td>F</td></tr></table><ul><li>one</li><li>two</li></ul>";
  }
  return s + "</body></html>";
}

// An exam page: 500 answer controls.
std::string FormPage() {
  std::string s = "<html><body><form>";
  // Each question uses ids q * 5 to q * 5 + 4: three radios (the first with need='1'), a text
  // field and a select. Question 2 uses 10 to 14, and 100 questions give 500 controls.
  for (int q = 0; q < 100; ++q) {
    s += "<p><b>" + std::to_string(q + 1) + ".</b> Question text number " + std::to_string(q) + "?</p><p>";
    for (int k = 0; k < 3; ++k)
      s += "<input type='radio' name='q" + std::to_string(q) + "' id='" + std::to_string(q * 5 + k) +
           "' need='" + (k ? "0" : "1") + "'> option " + std::to_string(k) + " ";
    s += "</p><p><input type='text' id='" + std::to_string(q * 5 + 3) + "' size='10'> <select id='" +
         std::to_string(q * 5 + 4) + "'><option>a</option><option>b</option><option>c</option></select></p>";
  }
  return s + "</form></body></html>";
}

class BareContainer : public litehtml::document_container {
 public:
  // The font handle is just the pixel size. Metrics follow from it: size 16 gives ascent 12,
  // descent 3, height 16 and x-height 8.
  litehtml::uint_ptr create_font(const litehtml::tchar_t*, int size, int, litehtml::font_style, unsigned int,
                                 litehtml::font_metrics* fm) override {
    if (fm) {
      fm->ascent = size * 4 / 5;
      fm->descent = size / 5;
      fm->height = size;
      fm->x_height = size / 2;
      fm->draw_spaces = false;
    }
    return static_cast<litehtml::uint_ptr>(size);
  }
  void delete_font(litehtml::uint_ptr) override {}
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override {
    // Width is the character count times half the size. "abc" at size 16 measures 3 * 16 / 2 = 24
    // pixels.
    return static_cast<int>(std::char_traits<char>::length(text)) * static_cast<int>(font) / 2;
  }
  void draw_text(litehtml::uint_ptr, const litehtml::tchar_t*, litehtml::uint_ptr, litehtml::web_color,
                 const litehtml::position&) override {}
  // 12 pt gives 12 * 96 / 72 = 16 px.
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return 16; }
  const litehtml::tchar_t* get_default_font_name() const override { return "serif"; }
  void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
  void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
  void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*, litehtml::size& sz) override {
    sz.width = sz.height = 0;
  }
  void draw_background(litehtml::uint_ptr, const litehtml::background_paint&) override {}
  void draw_borders(litehtml::uint_ptr, const litehtml::borders&, const litehtml::position&, bool) override {}
  void set_caption(const litehtml::tchar_t*) override {}
  void set_base_url(const litehtml::tchar_t*) override {}
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
  void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
  void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
  void del_clip() override {}
  // The same 900 by 700 area the viewer benchmarks use.
  void get_client_rect(litehtml::position& client) const override { client = litehtml::position(0, 0, 900, 700); }
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                    const std::shared_ptr<litehtml::document>&) override {
    // Returns no custom element for any tag.
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = 900;
    media.height = media.device_height = 700;
    media.color = 8;
    media.resolution = 96;
  }
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
    language = "ru";
    culture = "";
  }
};

// The master stylesheet is loaded once, through the comma expression in a static initializer. It
// is the viewer's quirks-mode default, so both layouts follow the same style rules.
litehtml::context& BareContext() {
  static litehtml::context context;
  static const bool loaded = (context.load_master_stylesheet(vedar::HtmlDefaultStyleSheet(vedar::THtmlMode::Quirks)), true);
  (void)loaded;
  return context;
}

const std::string& Page(int which) {
  // Both pages are built on the first call. 0 selects the large page, and any other value selects
  // the form page.
  static const std::string big = BigPage(), forms = FormPage();
  return which == 0 ? big : forms;
}

void BM_BareLitehtml(benchmark::State& state) {
  const std::string& page = Page(static_cast<int>(state.range(0)));
  BareContainer container;
  for (auto _ : state) {
    // Parsing and layout at width 900 are both timed on every iteration.
    auto doc = litehtml::document::createFromUTF8(page.c_str(), &container, &BareContext());
    doc->render(900);
    benchmark::DoNotOptimize(doc->height());
  }
}

void BM_BareLitehtmlDrawScreen(benchmark::State& state) {
  const std::string& page = Page(static_cast<int>(state.range(0)));
  BareContainer container;
  // Parsed and laid out once, outside the timing, so only drawing is measured.
  auto doc = litehtml::document::createFromUTF8(page.c_str(), &container, &BareContext());
  doc->render(900);
  int y = 0;
  for (auto _ : state) {
    const litehtml::position clip(0, 0, 900, 700);
    doc->draw(0, 0, -y, &clip);
    // Steps 3,000 px and wraps at height - 700. For height 10,000 the offsets run 0, 3000, 6000,
    // 9000, 2700. std::max keeps the divisor at least 1 when the page is shorter than a screen.
    y = (y + 3000) % std::max(1, doc->height() - 700);
  }
}

void BM_ViewerLoadAndLayout(benchmark::State& state) {
  // The viewer is given the page after Utf8ToCp1251. The bare litehtml run parses the UTF-8 form.
  const std::string page = vedar::Utf8ToCp1251(Page(static_cast<int>(state.range(0))));
  vedar::THtmlViewer viewer;
  viewer.resize(900, 700);
  for (auto _ : state) {
    viewer.LoadFromString(page, "");
    benchmark::DoNotOptimize(viewer.DocumentHeight());
  }
}

void BM_ViewerPaintScreen(benchmark::State& state) {
  const std::string page = vedar::Utf8ToCp1251(Page(static_cast<int>(state.range(0))));
  vedar::THtmlViewer viewer;
  viewer.resize(900, 700);
  viewer.LoadFromString(page, "");
  // Each screen is rendered into an offscreen image, and the scroll position steps as in the bare
  // drawing benchmark.
  QImage image(900, 700, QImage::Format_RGB32);
  int y = 0;
  for (auto _ : state) {
    viewer.SetVScrollPos(y);
    y = (y + 3000) % std::max(1, viewer.VScrollMax());
    viewer.render(&image);
  }
}

// An exam page as the program assembles it: N questions of four answer circles in a table.
std::string ExamPage(int questions) {
  std::string s = "<html><body>";
  for (int q = 0; q < questions; ++q) {
    // Radio ids start at 1 (q * 4 + k + 1). The first option of each question carries need='1'.
    s += "<p><b>A" + std::to_string(q + 1) + "</b> Question text number " + std::to_string(q) + "?</p><table>";
    for (int k = 0; k < 4; ++k)
      s += "<tr><td><input type='radio' name='q" + std::to_string(q) + "' id='" + std::to_string(q * 4 + k + 1) +
           "' need='" + (k ? "0" : "1") + "'></td><td>option " + std::to_string(k) + "</td></tr>";
    s += "</table>";
  }
  return s + "</body></html>";
}

void BM_ViewerLoadExamPage(benchmark::State& state) {
  const std::string page = ExamPage(static_cast<int>(state.range(0)));
  vedar::THtmlViewer viewer;
  viewer.resize(900, 700);
  for (auto _ : state) {
    viewer.LoadFromString(page, "");
    benchmark::DoNotOptimize(viewer.DocumentHeight());
  }
  state.counters["bytes"] = static_cast<double>(page.size());
}
// A single iteration per size, for pages of up to 10,000 questions.
BENCHMARK(BM_ViewerLoadExamPage)->Arg(400)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The memory of the process (resident, bytes).
double Resident() {
  long pages = 0, resident = 0;
  // The second field of /proc/self/statm is resident pages, counted here as 4,096 bytes each. If
  // the file cannot be opened or read, the result is 0.
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * 4096.0;
}

// A 5 MB learning page: the time to its first screen, the time to lay out the rest while the
// event loop idles, and how much the process grew per byte of the page once all of it is laid out.
void BM_ViewerLargePage(benchmark::State& state) {
  const std::string page = BigPage(5000000);
  double rest = 0, growth = 0;
  for (auto _ : state) {
    // Creating and showing the viewer stay outside the timing. Only LoadFromString, which produces
    // the first screen, is timed.
    state.PauseTiming();
    const double before = Resident();
    auto viewer = std::make_unique<vedar::THtmlViewer>();
    viewer->resize(900, 700);
    viewer->show();
    state.ResumeTiming();
    viewer->LoadFromString(page, "");
    state.PauseTiming();
    QElapsedTimer clock;
    clock.start();
    while (viewer->LayoutPending()) QCoreApplication::processEvents();
    rest += static_cast<double>(clock.elapsed());
    // Growth is the resident increase divided by the page size, and the largest over the
    // iterations is kept.
    growth = std::max(growth, (Resident() - before) / static_cast<double>(page.size()));
    viewer.reset();
    // Freeing the viewer and its deferred deletions makes the next iteration's resident baseline
    // start clean.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["rest_ms"] = rest / static_cast<double>(state.iterations());
  state.counters["bytes_per_byte"] = growth;
}
BENCHMARK(BM_ViewerLargePage)->Unit(benchmark::kMillisecond)->Iterations(2);

// A narrower window over the 5 MB page laid out whole: the time until the view shows again (the
// pieces near it), and the rest laid out again in the background.
void BM_ViewerLargePageResize(benchmark::State& state) {
  // Loading, full layout and scrolling to the middle all run with timing paused. Only the resize
  // from 900 to 700 px wide is timed.
  const std::string page = BigPage(5000000);
  double rest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto viewer = std::make_unique<vedar::THtmlViewer>();
    viewer->resize(900, 700);
    viewer->show();
    viewer->LoadFromString(page, "");
    while (viewer->LayoutPending()) QCoreApplication::processEvents();
    viewer->SetVScrollPos(viewer->VScrollMax() / 2);
    state.ResumeTiming();
    viewer->resize(700, 700);
    state.PauseTiming();
    QElapsedTimer clock;
    clock.start();
    while (viewer->LayoutPending()) QCoreApplication::processEvents();
    rest += static_cast<double>(clock.elapsed());
    viewer.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["rest_ms"] = rest / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ViewerLargePageResize)->Unit(benchmark::kMillisecond)->Iterations(2);

// A jump to a far place of the 5 MB page laid out whole: the pieces there are read again.
void BM_ViewerLargePageJump(benchmark::State& state) {
  const std::string page = BigPage(5000000);
  // One viewer is laid out fully before the loop and kept for every iteration.
  auto viewer = std::make_unique<vedar::THtmlViewer>();
  viewer->resize(900, 700);
  viewer->show();
  viewer->LoadFromString(page, "");
  while (viewer->LayoutPending()) QCoreApplication::processEvents();
  int step = 0;
  for (auto _ : state) {
    // Between the quarters, so that each jump lands where nothing is held.
    viewer->SetVScrollPos(viewer->VScrollMax() / 4 * (1 + step++ % 3));
    viewer->repaint();
  }
  // The count of held pieces after the last jump.
  state.counters["held"] = static_cast<double>(viewer->HeldPieces());
}
BENCHMARK(BM_ViewerLargePageJump)->Unit(benchmark::kMillisecond)->Iterations(12);

// 0: the 1 MB page, 1: the page of 500 answer controls.
BENCHMARK(BM_BareLitehtml)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// Draws one screen per iteration from a page laid out beforehand.
BENCHMARK(BM_BareLitehtmlDrawScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// The viewer's counterpart of BM_BareLitehtml on the same two pages.
BENCHMARK(BM_ViewerLoadAndLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// The viewer's counterpart of BM_BareLitehtmlDrawScreen, rendering into an image.
BENCHMARK(BM_ViewerPaintScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
