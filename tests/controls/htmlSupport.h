#pragma once
// Looking at what the HTML viewer drew: colours near each other and where a colour lies, and a
// viewer that draws a page's body.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdlib>
#include <string>

#include "uHtmlViewer.h"

namespace vedar::test {

inline bool Near(const QColor& a, const QColor& b, int tolerance = 40) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Bounding box of the pixels near a colour.
inline QRect Extent(const QImage& image, const QColor& color, int tolerance = 60) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Near(image.pixelColor(x, y), color, tolerance)) box |= QRect(x, y, 1, 1);
  return box;
}

// An 800-pixel viewer that draws a body without margins; `head` is what the page has before its
// body (a DOCTYPE, a charset).
class HtmlPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer_.resize(800, 600);
    viewer_.show();
  }
  QImage Draw(const std::string& body, const std::string& head = "<html>") {
    viewer_.LoadFromString(head + "<body style='margin:0'>" + body + "</body></html>", "");
    return viewer_.RenderToImage(800);
  }
  QRect Where(const std::string& body, const QColor& color) { return Extent(Draw(body), color); }

  THtmlViewer viewer_;
};

}  // namespace vedar::test
