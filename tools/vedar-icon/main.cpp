// vedar-icon: draws the program's icon, an SVG file, as a square PNG picture for the desktop's
// menus that want a bitmap of a given size.
// Usage: vedar-icon SVG SIZE OUT.png
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char kUsage[] =
    "Usage: vedar-icon SVG SIZE OUT.png\n"
    "Draws the picture SVG as a SIZE x SIZE PNG picture (SIZE from 16 to 1024).\n";

int Fail(const std::string& what) {
  std::fprintf(stderr, "vedar-icon: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "vedar-icon: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  if (args.size() != 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  bool number = false;
  const int size = QString::fromStdString(args[1]).toInt(&number);
  if (!number || size < 16 || size > 1024) return Fail("the size must be a number from 16 to 1024: " + args[1]);

  QSvgRenderer svg(QString::fromStdString(args[0]));
  if (!svg.isValid()) return Fail("not a picture that can be drawn: " + args[0]);
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
  }
  if (!image.save(QString::fromStdString(args[2]), "PNG")) return Fail("cannot write " + args[2]);
  return 0;
}
