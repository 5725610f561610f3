#include "uHtmlPrint.h"

#include <QPrinter>
#include <algorithm>

namespace vedar {

TPrintGeometry TPrintGeometry::FromLayout(const QPageLayout& layout, int dpi) {
  TPrintGeometry g;
  g.dpiX = g.dpiY = std::max(1, dpi);
  g.paper = layout.fullRectPixels(g.dpiX).size();
  g.printable = layout.paintRectPixels(g.dpiX);
  g.orientation = layout.orientation();
  return g;
}

TPrintGeometry TPrintGeometry::FromPrinter(const QPrinter& printer) {
  return FromLayout(printer.pageLayout(), printer.resolution());
}

TPageRecorder::TPageRecorder() = default;
TPageRecorder::~TPageRecorder() = default;

int TPageRecorder::PageCount() const { return static_cast<int>(pages_.size()); }

const QPicture* TPageRecorder::Page(int index) const {
  return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)].picture.get() : nullptr;
}

QRect TPageRecorder::DocumentRect(int index) const {
  return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)].source : QRect();
}

void TPageRecorder::Clear() {
  pages_.clear();
  geometry_ = {};
}

void TPageRecorder::AddPage(std::unique_ptr<QPicture> page, const QRect& documentRect) {
  pages_.push_back({std::move(page), documentRect});
}

std::vector<int> HtmlPageBreaks(int height, int pageHeight, std::vector<THtmlKeepBox> boxes) {
  pageHeight = std::max(1, pageHeight);
  // A piece taller than a page is cut wherever the page ends.
  std::erase_if(boxes, [&](const THtmlKeepBox& b) {
    return b.bottom <= b.top || static_cast<long long>(b.bottom) - b.top > pageHeight;
  });
  std::sort(boxes.begin(), boxes.end(),
            [](const THtmlKeepBox& a, const THtmlKeepBox& b) { return a.top < b.top; });
  std::vector<int> out{0};
  int top = 0;
  while (height - top > pageHeight) {
    // Moving the cut up may make it cross another piece (a picture beside the line, the row
    // around it), so it moves until nothing crosses it.
    int cut = top + pageHeight;
    const auto first = std::upper_bound(boxes.begin(), boxes.end(), top,
                                        [](int y, const THtmlKeepBox& b) { return y < b.top; });
    for (bool moved = true; moved;) {
      moved = false;
      for (auto it = first; it != boxes.end() && it->top < cut; ++it) {
        if (it->bottom <= cut) continue;
        if (it->soft && it->top - top < pageHeight / 2) continue;
        cut = it->top;
        moved = true;
        break;  // pieces passed over may cross the new cut: look again
      }
    }
    out.push_back(cut);
    top = cut;
  }
  out.push_back(std::max(top, height));
  return out;
}

}  // namespace vedar
