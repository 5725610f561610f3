#pragma once
// Printed pages of the HTML viewer: the printer geometry they are made for, the recorded pages a
// print preview shows, and the rule that cuts a laid-out document into pages.
#include <QPageLayout>
#include <QPicture>
#include <QRect>
#include <QSize>
#include <memory>
#include <vector>

class QPrinter;

namespace vedar {

// A printer page in device pixels.
struct TPrintGeometry {
  int dpiX = 96, dpiY = 96;
  QSize paper;
  QRect printable;  // within the paper; the painter's origin when printing is its top left
  QPageLayout::Orientation orientation = QPageLayout::Portrait;

  static TPrintGeometry FromLayout(const QPageLayout& layout, int dpi);
  static TPrintGeometry FromPrinter(const QPrinter& printer);
};

// One recorded drawing per page, in device pixels with the origin at the printable area's top left
// (the print header may draw above it, into the margin).
class TPageRecorder {
 public:
  TPageRecorder();
  ~TPageRecorder();
  TPageRecorder(const TPageRecorder&) = delete;
  TPageRecorder& operator=(const TPageRecorder&) = delete;

  int PageCount() const;
  const QPicture* Page(int index) const;  // index 0 is page 1; null outside
  // The band of the document (document pixels of the printed layout) that a page shows.
  QRect DocumentRect(int index) const;

  QSize PaperSize() const { return geometry_.paper; }
  QRect PrintableRect() const { return geometry_.printable; }
  int DpiX() const { return geometry_.dpiX; }
  int DpiY() const { return geometry_.dpiY; }
  QPageLayout::Orientation Orientation() const { return geometry_.orientation; }
  const TPrintGeometry& Geometry() const { return geometry_; }

  void Clear();  // pages and geometry

  // Filled by the viewer.
  void SetGeometry(const TPrintGeometry& geometry) { geometry_ = geometry; }
  void AddPage(std::unique_ptr<QPicture> page, const QRect& documentRect);

 private:
  struct TPage {
    std::unique_ptr<QPicture> picture;
    QRect source;
  };
  TPrintGeometry geometry_;
  std::vector<TPage> pages_;
};

// A vertical piece of the document that a page break should not cut. Hard pieces are lines of text,
// pictures and form controls; soft ones (table rows) are kept whole only when that leaves at least
// half a page filled.
struct THtmlKeepBox {
  int top = 0, bottom = 0;  // bottom exclusive
  bool soft = false;
};

// Page boundaries of a document `height` tall on pages `pageHeight` tall: 0, the top of each next
// page, and the end. A page ends above the first piece that would cross its bottom, unless that
// piece is taller than a page. An empty document gives one empty page.
std::vector<int> HtmlPageBreaks(int height, int pageHeight, std::vector<THtmlKeepBox> boxes);

}  // namespace vedar
