#pragma once
// Looking at what the HTML viewer drew: colours near each other and where a colour lies.
#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdlib>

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

}  // namespace vedar::test
