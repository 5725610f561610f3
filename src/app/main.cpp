// The program entry. For now it opens the resource archive beside the executable and shows
// what it found.
#include <QApplication>
#include <QLabel>
#include <cstdio>

#include "gPack.h"
#include "uDisplay.h"
#include "uOsPath.h"
#include "uText.h"
#include "uUtils.h"

int main(int argc, char* argv[]) {
  if (const std::string notice = vedar::MissingDisplayNotice(argc > 0 ? argv[0] : "vedar");
      !notice.empty()) {
    std::fprintf(stderr, "%s\n", notice.c_str());
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Ведарь"));

  const std::string archive = vedar::ProgramDir() + "interface.dat";
  const bool opened = vedar::OpenPack(archive);
  const QString where = vedar::OsPath(archive);
  QString text = opened ? QStringLiteral("Архив %1\nзаписей: %2").arg(where).arg(vedar::DatPack.Count)
                        : QStringLiteral("Архив %1 не открыт").arg(where);

  QLabel window(text);
  window.setMargin(24);
  window.setWindowTitle(QStringLiteral("Ведарь"));
  window.show();
  const int rc = QApplication::exec();
  vedar::ClosePack();
  return rc;
}
