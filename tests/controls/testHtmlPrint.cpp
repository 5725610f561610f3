/*
 * Checks how THtmlViewer splits a document into printed pages and prints them. HtmlPageBreaks is
 * tested directly against a table of cut positions. A fixture with a shown viewer and an A4 PDF
 * printer renders documents through RenderPreview into a TPageRecorder, and through PrintPages
 * into a PDF file. Recorded pages are redrawn onto white images and scanned for dark pixels, to
 * check that no piece shows on both sides of a page end and that nothing lies past a page's band.
 * A small paint device records where pictures land. Other cases cover print scale, page events and
 * headers, stopping, page ranges and an unchanged on-screen view.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <climits>
#include <cmath>
#include <memory>

#include "testSupport.h"
#include "uHtmlPrint.h"
#include "uHtmlViewer.h"

namespace vedar {
namespace {

// ---------------------------------------------------------------- the break rule

TEST(HtmlPageBreaks, CutsAbovePiecesThatCrossThePageEnd) {
  // Each case gives a document height and a page height, both in document pixels. Its pieces are
  // given as top and bottom, with a third flag in the row cases. The expected cuts always start at
  // 0 and end at the height, so an empty document gives {0, 0}.
  struct Case {
    const char* what;
    int height, page;
    std::vector<THtmlKeepBox> boxes;
    std::vector<int> breaks;
  };
  // Traced: in "line across the end" the plain cut at 100 falls inside 90..110, so it moves up to
  // 90; the next page then ends at 190, which crosses nothing. In "moved cut crosses a neighbour",
  // 100 falls inside 92..120, and 92 falls inside 80..95, so the cut goes to 80; 80 + 100 passes
  // 150, so the height ends the list.
  const Case cases[] = {
      {"empty", 0, 100, {}, {0, 0}},
      {"short", 50, 100, {{10, 20}}, {0, 50}},
      {"exact pages", 200, 100, {}, {0, 100, 200}},
      {"plain cuts", 250, 100, {}, {0, 100, 200, 250}},
      {"line across the end", 250, 100, {{90, 110}}, {0, 90, 190, 250}},
      {"line ending at the end", 150, 100, {{90, 100}}, {0, 100, 150}},
      {"line starting at the page top", 250, 100, {{100, 150}}, {0, 100, 200, 250}},
      {"moved cut crosses a neighbour", 150, 100, {{80, 95}, {92, 120}}, {0, 80, 150}},
      {"taller than a page", 250, 100, {{50, 160}}, {0, 100, 200, 250}},
      {"row kept whole", 150, 100, {{60, 130, true}, {95, 110}}, {0, 60, 150}},
      {"row too near the top", 150, 100, {{20, 110, true}, {95, 105}}, {0, 95, 150}},
      {"empty pieces", 150, 100, {{90, 90}, {95, 94}}, {0, 100, 150}},
      {"piece across every number", 150, 100, {{INT_MIN, INT_MAX}}, {0, 100, 150}},
  };
  // More traces: a 50..160 piece is taller than a page, so plain cuts stay. The row 20..110 would
  // leave only 20 pixels on its page, so the cut uses the 95..105 line instead. Pieces whose
  // bottom is not below their top, and one spanning all of int, move nothing.
  for (const Case& c : cases)
    EXPECT_EQ(HtmlPageBreaks(c.height, c.page, c.boxes), c.breaks) << c.what;
}

// ---------------------------------------------------------------- the viewer's pages

std::string Paragraphs(int count) {
  // Each paragraph is a single short line, so the count sets the document's length.
  std::string html;
  for (int i = 0; i < count; ++i)
    html += "<p>Paragraph " + std::to_string(i) + " holds a few words of plain text to fill a line.</p>";
  return html;
}

// Pixels that are not paper.
int Ink(const QImage& image) {
  // A pixel counts when its gray level is below 235, so white paper is excluded while light
  // antialiased edges still count.
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 235) ++n;
  return n;
}

// Rows [y, y + rows) of a recorded page on white paper.
QImage Rows(const QPicture& page, int width, int y, int rows) {
  // The picture is drawn shifted up by y, so page row y lands on image row 0. The fill is needed
  // because an RGB32 image starts uninitialised, and rows past the page stay white.
  QImage image(width, rows, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.drawPicture(0, -y, page);
  return image;
}

// The box of the black pixels in the top left of a page.
QRect BlackBox(const QPicture& page, int width, int height) {
  // Only near-black pixels (gray below 60) count. Each one is united into the rectangle, so the
  // result is their bounding box, or an empty QRect when there are none.
  const QImage image = Rows(page, width, 0, height);
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 60) box |= QRect(x, y, 1, 1);
  return box;
}

// Every test gets a fresh temporary folder and a viewer sized 400 by 300 and shown before it runs.
class HtmlPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer_.resize(400, 300);
    viewer_.show();
  }
  // A4 portrait, 10 mm margins, PDF into the test's folder.
  std::unique_ptr<QPrinter> Printer(int dpi = 300) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(Pdf());
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    // At 300 dpi, A4 is about 2480 by 3508 device pixels, and each 10 mm margin is about 118 of
    // them.
    printer->setResolution(dpi);
    return printer;
  }
  QString Pdf() const { return dir_.Os() + "/out.pdf"; }
  // A missing file gives an empty string, which PdfPages counts as 0 pages.
  std::string PdfBytes() const {
    QFile f(Pdf());
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
  }
  static int PdfPages(const std::string& pdf) {
    int n = 0;
    // Every "/Type /Page" match is counted except "/Type /Pages", the 12-character name of the
    // page tree node, so only real pages are counted.
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
      if (pdf.compare(at, 12, "/Type /Pages") != 0) ++n;
    return n;
  }

  test::TempDir dir_;
  THtmlViewer viewer_;
};

TEST_F(HtmlPrintTest, PagesOfShortAndLongDocuments) {
  auto printer = Printer();
  TPageRecorder recorder;

  viewer_.LoadFromString("<p>One line.</p>", "");
  EXPECT_EQ(viewer_.PrintPageCount(*printer), 1);
  ASSERT_TRUE(viewer_.RenderPreview(recorder, *printer));
  EXPECT_EQ(recorder.PageCount(), 1);
  EXPECT_EQ(recorder.DpiX(), 300);
  EXPECT_EQ(recorder.DpiY(), 300);
  EXPECT_EQ(recorder.Orientation(), QPageLayout::Portrait);
  EXPECT_NEAR(recorder.PaperSize().width(), 2480, 2);  // 210 x 297 mm
  EXPECT_NEAR(recorder.PaperSize().height(), 3508, 2);
  EXPECT_NEAR(recorder.PrintableRect().left(), 118, 2);  // 10 mm
  EXPECT_NEAR(recorder.PrintableRect().width(), 2480 - 2 * 118, 3);

  viewer_.LoadFromString(Paragraphs(300), "");
  const int count = viewer_.PrintPageCount(*printer);
  ASSERT_TRUE(viewer_.RenderPreview(recorder, *printer));
  ASSERT_EQ(recorder.PageCount(), count);
  EXPECT_EQ(viewer_.PrintPageCount(printer->pageLayout(), 300), count);
  // The bands follow each other without gaps, and their number is about the document's height
  // in pages.
  const double pageHeight = recorder.PrintableRect().height() / (300 / 96.0);
  for (int i = 0; i < count; ++i) {
    const QPicture* page = recorder.Page(i);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isNull()) << i;
    EXPECT_GT(page->size(), 0u) << i;
    EXPECT_LE(recorder.DocumentRect(i).height(), pageHeight) << i;
    if (i > 0) {
      // QRect::bottom is top + height - 1, so the next band starting at bottom + 1 means there is
      // no gap and no overlap.
      EXPECT_EQ(recorder.DocumentRect(i).top(), recorder.DocumentRect(i - 1).bottom() + 1) << i;
    }
  }
  // An index one past the last page gives no page.
  EXPECT_EQ(recorder.Page(count), nullptr);
  const double height = recorder.DocumentRect(count - 1).bottom() + 1;
  // A tolerance of one page is allowed because cuts moved up to line tops can add a page beyond
  // the plain ceiling.
  EXPECT_NEAR(count, std::ceil(height / pageHeight), 1.0);
  EXPECT_GT(count, 5);

  // Clearing also resets the recorded resolution to 96.
  recorder.Clear();
  EXPECT_EQ(recorder.PageCount(), 0);
  EXPECT_EQ(recorder.DpiX(), 96);
}

TEST_F(HtmlPrintTest, PaddingsBeyondTheRangeOfNumbersStillGivePages) {
  // litehtml places such a cell near the lowest int; its borders lie beyond it.
  viewer_.LoadFromString("<table cellpadding=2222222222><tr><td>x</td></tr></table><p>After</p>", "");
  // Only at least one page is required, since the cell's borders lie outside int range.
  EXPECT_GE(viewer_.PrintPageCount(*Printer()), 1);
}

TEST_F(HtmlPrintTest, PageEndsCutNoLinePictureRowOrControl) {
  std::string pictures, rows, controls;
  // Pictures alone on their lines touch (no strut); a little space tells a cut between two apart.
  for (int i = 0; i < 60; ++i) pictures += "<img src='none.gif' width=300 height=70 vspace=2><br>";
  for (int i = 0; i < 100; ++i) rows += "<tr><td bgcolor=#808080 height=45>&nbsp;</td></tr>";
  // Lines as tall as their controls: nearly any plain cut would go through one.
  for (int i = 0; i < 150; ++i) controls += "<input value='x' style='margin:1px 0'><br>";
  struct Case {
    const char* what;
    std::string html;
  };
  const Case cases[] = {
      {"text", Paragraphs(200)},
      {"pictures", pictures},
      {"table rows", "<table cellspacing=6 width=300>" + rows + "</table>"},
      {"form controls", "<div style='line-height:0'>" + controls + "</div>"},
  };
  // Two device pixels to a document pixel, where page ends fall on whole rows, and printers' own
  // resolutions, where they fall inside a row.
  for (const int dpi : {192, 300}) {
    // 192 dpi gives a scale of 2 and 300 dpi a scale of 3.125. At 300 dpi, a band of 900 document
    // pixels is 2812.5 device rows, so the page end falls inside row 2812.
    auto printer = Printer(dpi);
    const double scale = dpi / 96.0;
    for (const Case& c : cases) {
      viewer_.LoadFromString(c.html, "");
      TPageRecorder recorder;
      ASSERT_TRUE(viewer_.RenderPreview(recorder, *printer)) << c.what;
      ASSERT_GT(recorder.PageCount(), 2) << c.what;
      const int width = recorder.PrintableRect().width();
      int ink = 0;
      // The last page is skipped because no page follows it to compare with.
      for (int i = 0; i + 1 < recorder.PageCount(); ++i) {
        const QPicture& page = *recorder.Page(i);
        const double band = recorder.DocumentRect(i).height() * scale;
        const int end = static_cast<int>(std::floor(band));
        // A cut piece shows on both sides of the page end.
        const bool endInked = Ink(Rows(page, width, end - 2, 2)) > 0;
        const bool nextInked = Ink(Rows(*recorder.Page(i + 1), width, 0, 2)) > 0;
        EXPECT_FALSE(endInked && nextInked) << c.what << " at " << dpi << " dpi, page " << i + 1;
        // Nothing is drawn past the page's band.
        EXPECT_EQ(Ink(Rows(page, width, static_cast<int>(std::ceil(band)), 40)), 0)
            << c.what << " at " << dpi << " dpi, page " << i + 1;
        ink += Ink(Rows(page, width, 0, end));
      }
      // Ink is summed over every checked page, so blank pages cannot pass the checks above.
      EXPECT_GT(ink, 0) << c.what;
    }
  }
}

// A device that keeps where pictures are drawn on it, in its own pixels.
class TPictureRecorder : public QPaintDevice {
 public:
  // The device reports 96 dpi, so a painter on it keeps its coordinates in device pixels unscaled.
  explicit TPictureRecorder(QSize size) : size_(size) {}
  std::vector<QRectF> drawn;
  // paintEngine is const, which is why engine_ is declared mutable.
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default: return 1;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(TPictureRecorder* owner) : QPaintEngine(AllFeatures), owner_(owner) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
      // Only the latest transform is kept; each drawn rectangle is mapped with it, so drawn holds
      // device coordinates.
      if (state.state() & DirtyTransform) transform_ = state.transform();
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override {
      owner_->drawn.push_back(transform_.mapRect(r));
    }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
      owner_->drawn.push_back(transform_.mapRect(r));
    }
    // Paths are ignored, so text and shapes leave no record; only pixmaps and images do.
    void drawPath(const QPainterPath&) override {}
    Type type() const override { return User; }

   private:
    TPictureRecorder* owner_;
    QTransform transform_;
  };
  QSize size_;
  // The engine keeps a pointer back to this device to append to drawn.
  mutable Engine engine_{this};
};

TEST_F(HtmlPrintTest, APictureThatBeginsThePageAfterIsNotDrawnOnThePageBefore) {
  // Nothing of it may reach the page, not even as an edge a printer or viewer rounds into a row.
  QImage red(200, 150, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(dir_.Os() + "/red.png", "PNG"));
  auto printer = Printer(300);
  const double scale = 300 / 96.0;
  int cut = 0;  // pictures that begin a page other than the first
  // Paragraph counts 20, 24, 28, 32 and 36 shift the eight pictures against the page ends, so some
  // of them start a page.
  for (int lines = 20; lines < 40; lines += 4) {
    std::string html = Paragraphs(lines);
    for (int i = 0; i < 8; ++i) html += "<p>Line " + std::to_string(i) + "</p><img src='red.png'>";
    viewer_.LoadFromString(html, dir_.Name());
    TPageRecorder recorder;
    ASSERT_TRUE(viewer_.RenderPreview(recorder, *printer));
    for (int i = 0; i < recorder.PageCount(); ++i) {
      const double band = recorder.DocumentRect(i).height() * scale;
      TPictureRecorder device(recorder.PrintableRect().size());
      {
        QPainter p(&device);
        p.drawPicture(0, 0, *recorder.Page(i));
      }
      for (const QRectF& r : device.drawn) {
        // The top must stay half a pixel short of the band's end, and the bottom more than half a
        // pixel below the page top, so no rounded sliver of a neighbouring page's picture shows.
        EXPECT_LT(r.top(), band - 0.5) << lines << " lines, page " << i + 1;
        EXPECT_GT(r.bottom(), 0.5) << lines << " lines, page " << i + 1;
        // A picture whose top sits at 0 on any page after the first counts as one that was moved
        // to begin its page.
        if (i > 0 && std::abs(r.top()) < 0.5) ++cut;
      }
    }
  }
  EXPECT_GT(cut, 0);  // the documents did put pictures at page ends
}

TEST_F(HtmlPrintTest, PrintScaleSetsTheSizeOnPaper) {
  auto printer = Printer(300);
  TPageRecorder recorder;
  EXPECT_EQ(viewer_.PrintScale(), 1.0);
  // A box 96 CSS pixels wide is an inch wide at scale 1.
  struct Case {
    double scale;
    QSize box;
  };
  // At 300 dpi a 96 by 48 box is 300 by 150 device pixels; scale 2 doubles this to 600 by 300, and
  // 0.5 halves it to 150 by 75.
  for (const Case& c : {Case{1.0, {300, 150}}, Case{2.0, {600, 300}}, Case{0.5, {150, 75}}}) {
    viewer_.SetPrintScale(c.scale);
    viewer_.LoadFromString("<body style='margin:0'><div style='width:96px;height:48px;background:#000'></div>", "");
    ASSERT_TRUE(viewer_.RenderPreview(recorder, *printer));
    // An 800 by 400 crop is large enough to hold the largest expected box, 600 by 300.
    const QRect box = BlackBox(*recorder.Page(0), 800, 400);
    EXPECT_EQ(box.topLeft(), QPoint(0, 0)) << c.scale;
    EXPECT_NEAR(box.width(), c.box.width(), 2) << c.scale;
    EXPECT_NEAR(box.height(), c.box.height(), 2) << c.scale;
  }
  // The scale is reset so the later checks run at scale 1.
  viewer_.SetPrintScale(1.0);

  // Wider than the paper: shrunk to the printable width.
  viewer_.LoadFromString("<body style='margin:0'><div style='width:4000px;height:400px;background:#000'></div>", "");
  ASSERT_TRUE(viewer_.RenderPreview(recorder, *printer));
  const int width = recorder.PrintableRect().width();
  // The crop is 20 pixels wider than the printable width, so any part drawn past it would widen
  // the box.
  const QRect wide = BlackBox(*recorder.Page(0), width + 20, 300);
  EXPECT_NEAR(wide.width(), width, 2);
  // The height shrinks by the same factor as the width, printable width / 4000.
  EXPECT_NEAR(wide.height(), 400.0 * width / 4000, 2);

  // Bigger text takes more pages.
  viewer_.LoadFromString(Paragraphs(150), "");
  const int normal = viewer_.PrintPageCount(*printer);
  viewer_.SetPrintScale(2.0);
  // At scale 2 the page count must exceed 1.5 times the count at scale 1.
  EXPECT_GT(viewer_.PrintPageCount(*printer), normal + normal / 2);
  viewer_.SetPrintScale(0.5);
  EXPECT_LT(viewer_.PrintPageCount(*printer), normal);
}

TEST_F(HtmlPrintTest, PageEventsAndHeader) {
  viewer_.LoadFromString(Paragraphs(120), "");
  auto printer = Printer(150);
  const int count = viewer_.PrintPageCount(*printer);
  ASSERT_GE(count, 3);

  std::vector<int> events;
  int stopAt = -1;
  // Setting *stop to true in the handler ends the run; stopAt of -1 matches no page.
  QObject::connect(&viewer_, &THtmlViewer::PageEvent, [&](int page, bool* stop) {
    events.push_back(page);
    if (page == stopAt) *stop = true;
  });
  struct Header {
    int page, width;
    bool identity;
  };
  std::vector<Header> headers;
  viewer_.SetPrintHeader([&](QPainter& p, int page, int width) {
    headers.push_back({page, width, p.transform().isIdentity()});
    // The text is drawn at y = -10, above the printable area's origin.
    p.drawText(0, -10, "header");
  });

  TPageRecorder recorder;
  ASSERT_TRUE(viewer_.RenderPreview(recorder, *printer));
  // One event is expected for each page number from 0 to count, that is count + 1 events, with 0
  // coming before the first page.
  std::vector<int> all(static_cast<size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) all[static_cast<size_t>(i)] = i;
  EXPECT_EQ(events, all);
  ASSERT_EQ(headers.size(), static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(headers[static_cast<size_t>(i)].page, i + 1);
    EXPECT_EQ(headers[static_cast<size_t>(i)].width, recorder.PrintableRect().width());
    EXPECT_TRUE(headers[static_cast<size_t>(i)].identity);
  }

  // Stopping ends the work before the page it was asked about.
  struct Case {
    int stopAt;
    int pages;
  };
  // Stopping at 0 or at 1 leaves no pages, and stopping at 2 leaves one page; in each case the
  // last event seen is the one that stopped the run.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}}) {
    stopAt = c.stopAt;
    events.clear();
    headers.clear();
    EXPECT_FALSE(viewer_.RenderPreview(recorder, *printer)) << c.stopAt;
    EXPECT_EQ(recorder.PageCount(), c.pages) << c.stopAt;
    EXPECT_EQ(headers.size(), static_cast<size_t>(c.pages)) << c.stopAt;
    EXPECT_EQ(events.back(), c.stopAt);
  }
  stopAt = 2;
  // PrintPages reports the stop by returning false, and the PDF keeps the one page written before
  // it.
  EXPECT_FALSE(viewer_.PrintPages(*printer, 1, count));
  EXPECT_EQ(PdfPages(PdfBytes()), 1);

  // A handler that replaces the page ends the run.
  stopAt = -1;
  // This handler is added alongside the first one, which stays connected but no longer stops
  // because stopAt is -1.
  QObject::connect(&viewer_, &THtmlViewer::PageEvent, [&](int page, bool*) {
    if (page == 2) viewer_.LoadFromString("<p>Other</p>", "");
  });
  EXPECT_FALSE(viewer_.RenderPreview(recorder, *printer));
  EXPECT_EQ(recorder.PageCount(), 1);
  // After the reload, counting pages uses the new one-line document.
  EXPECT_EQ(viewer_.PrintPageCount(*printer), 1);
}

TEST_F(HtmlPrintTest, PrintPagesWritesTheRangeAsText) {
  viewer_.LoadFromString(Paragraphs(120), "");
  auto printer = Printer(150);
  const int count = viewer_.PrintPageCount(*printer);
  ASSERT_GE(count, 3);
  std::vector<int> printed;
  viewer_.SetPrintHeader([&](QPainter&, int page, int) { printed.push_back(page); });
  struct Case {
    int from, to;
    int first, pages;  // no pages: nothing printed
  };
  // 0..0 prints all pages; ranges reaching past the document or below page 1 are clipped to it; a
  // range wholly past the end prints nothing and returns false.
  const Case cases[] = {
      {1, 2, 1, 2},     {2, 2, 2, 1},          {0, 0, 1, count},
      {count - 1, count + 5, count - 1, 2}, {-3, 1, 1, 1}, {count + 1, count + 3, 0, 0},
  };
  for (const Case& c : cases) {
    // The old PDF is removed so a run that writes nothing is counted as 0 pages.
    QFile::remove(Pdf());
    printed.clear();
    EXPECT_EQ(viewer_.PrintPages(*printer, c.from, c.to), c.pages > 0) << c.from << ".." << c.to;
    std::vector<int> expected;
    for (int n = c.first; n < c.first + c.pages; ++n) expected.push_back(n);
    EXPECT_EQ(printed, expected) << c.from << ".." << c.to;
    const std::string pdf = PdfBytes();
    EXPECT_EQ(PdfPages(pdf), c.pages) << c.from << ".." << c.to;
    // Text goes out as text, with its fonts.
    if (c.pages > 0) {
      // The presence of "/FontFile" shows that an embedded font was written.
      EXPECT_NE(pdf.find("/FontFile"), std::string::npos) << c.from << ".." << c.to;
    }
  }

  // A recorded page keeps its text too.
  TPageRecorder recorder;
  ASSERT_TRUE(viewer_.RenderPreview(recorder, *printer));
  QFile::remove(Pdf());
  {
    // Replaying the recorded page into a fresh PDF checks that the recording kept its glyphs as
    // text.
    QPdfWriter writer(Pdf());
    QPainter p(&writer);
    p.drawPicture(0, 0, *recorder.Page(0));
  }
  EXPECT_NE(PdfBytes().find("/FontFile"), std::string::npos);
}

TEST_F(HtmlPrintTest, TheViewKeepsItsLayout) {
  viewer_.LoadFromString(Paragraphs(100) + "<input value='in the view'>" + Paragraphs(20), "");
  // The view is scrolled to 700 and includes a form control, so both the scroll position and the
  // control's geometry can be checked after printing.
  viewer_.SetVScrollPos(700);
  QWidget* edit = viewer_.FormControls().at(0)->Widget;
  const int docWidth = viewer_.DocumentWidth(), docHeight = viewer_.DocumentHeight();
  const int vmax = viewer_.VScrollMax();
  const QRect editBox = edit->geometry();
  const QImage before = viewer_.viewport()->grab().toImage();

  auto printer = Printer(150);
  viewer_.SetPrintScale(1.7);  // a layout width far from the view's
  TPageRecorder recorder;
  ASSERT_GT(viewer_.PrintPageCount(*printer), 1);
  ASSERT_TRUE(viewer_.RenderPreview(recorder, *printer));
  ASSERT_TRUE(viewer_.PrintPages(*printer, 1, 2));

  EXPECT_EQ(viewer_.DocumentWidth(), docWidth);
  EXPECT_EQ(viewer_.DocumentHeight(), docHeight);
  EXPECT_EQ(viewer_.VScrollPos(), 700);
  EXPECT_EQ(viewer_.VScrollMax(), vmax);
  EXPECT_EQ(viewer_.HScrollPos(), 0);
  EXPECT_EQ(edit->geometry(), editBox);
  // The viewport grab must match pixel for pixel, so printing must leave no trace in the view.
  EXPECT_EQ(viewer_.viewport()->grab().toImage(), before);
}

TEST_F(HtmlPrintTest, NothingToPrintWithoutADocument) {
  auto printer = Printer(150);
  TPageRecorder recorder;
  // Without a document there are 0 pages. The preview still succeeds and takes the printer's 150
  // dpi, while PrintPages fails and creates no file.
  EXPECT_EQ(viewer_.PrintPageCount(*printer), 0);
  EXPECT_TRUE(viewer_.RenderPreview(recorder, *printer));
  EXPECT_EQ(recorder.PageCount(), 0);
  EXPECT_EQ(recorder.DpiX(), 150);
  EXPECT_FALSE(viewer_.PrintPages(*printer, 1, 1));
  EXPECT_FALSE(QFile::exists(Pdf()));
}

}  // namespace
}  // namespace vedar
