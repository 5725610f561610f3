/*
 * Puts Russian texts into Qt's own dialogs for the lifetime of a TQtTexts object. The constructor
 * installs the Russian qtbase translation when it can be loaded, then TMissing, which answers from
 * a small fixed table of file-type names. Qt consults the translator installed last first, so the
 * table takes precedence over qtbase; the destructor removes both.
 */
#include "uQtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cstring>

namespace vedar {

// A match uses the context and the source text alone; the disambiguation and the plural count are
// ignored.
QString TQtTexts::TMissing::translate(const char* context, const char* sourceText, const char*, int) const {
  struct Text {
    const char* context;
    const char* source;
    const char* russian;
  };
  // The file list's types of entries: the file dialog shows them in its "Тип" column.
  static const Text kTexts[] = {
      {"QAbstractFileIconProvider", "Drive", "Диск"},
      {"QAbstractFileIconProvider", "Folder", "Папка"},
      {"QAbstractFileIconProvider", "Shortcut", "Ярлык"},
      {"QAbstractFileIconProvider", "Unknown", "Неизвестно"},
      {"QAbstractFileIconProvider", "File", "Файл"},
  };
  // A null argument, or a pair not in the table, gives an empty string, which Qt treats as no
  // translation and passes on to the other translators.
  if (!context || !sourceText) return {};
  for (const Text& t : kTexts)
    if (std::strcmp(context, t.context) == 0 && std::strcmp(sourceText, t.source) == 0)
      return QString::fromUtf8(t.russian);
  return {};
}

TQtTexts::TQtTexts() {
  // QTranslator tries the locale's name variants, such as qtbase_ru_RU and then qtbase_ru, in Qt's
  // translations folder. When none loads, only the table's texts are translated.
  if (qt_.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qt_);
  QCoreApplication::installTranslator(&missing_);
}

TQtTexts::~TQtTexts() {
  // Removed in the reverse order of installation.
  QCoreApplication::removeTranslator(&missing_);
  QCoreApplication::removeTranslator(&qt_);
}

}  // namespace vedar
