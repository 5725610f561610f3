/*
 * Caches the style sheets of one window by file base name. Load reads a skin once and decodes its
 * text. ResolvePictures copies each picture that a url(...) reference names into a temporary file
 * that Qt can open, and rewrites the reference to point there. Link later finds the sheet by name.
 * The temporary folder is made for the first picture and lives as long as the cache.
 */
#include "skSkin.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "gPack.h"
#include "uOsPath.h"
#include "uText.h"
#include "uUtils.h"

namespace vedar {
namespace {

std::string BaseName(std::string_view path) {
  // Keeps what follows the last '\\', '/' or ':', so "skins\\blue.css" gives "blue.css".
  const size_t p = path.find_last_of("\\/:");
  return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

}  // namespace

QString StyleSheetText(const std::string& bytes) {
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
    return QString::fromUtf8(bytes.data() + 3, static_cast<qsizetype>(bytes.size() - 3));
  return ToQString(bytes);
}

bool TSkSkin::Load(const std::string& path) {
  if (path.empty()) return false;
  const std::string name = BaseName(path);
  // Files in different folders that share a base name count as one skin.
  if (Link(name)) return false;
  auto link = std::make_unique<TSkinLink>();
  link->file = path;
  const TPack pack(path);
  link->styleSheet = ResolvePictures(StyleSheetText(pack.Bytes()), ExtractFilePath(path));
  records_.push_back({name, std::move(link)});
  return true;
}

const TSkinLink* TSkSkin::Link(std::string_view name) const {
  const std::string base = BaseName(name);
  for (const AExEngine& r : records_)
    if (SameText(r.name, base)) return r.link.get();
  return nullptr;
}

QString TSkSkin::ResolvePictures(const QString& sheet, const std::string& folder) {
  static const QRegularExpression url(QStringLiteral("url\\(\\s*['\"]?([^'\")]+?)['\"]?\\s*\\)"));
  QString out;
  qsizetype last = 0;
  auto it = url.globalMatch(sheet);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    const QString ref = m.captured(1).trimmed();
    QString replacement = m.captured(0);
    // References that start with ':' are Qt resource paths and are left as they are.
    if (!ref.startsWith(':')) {
      std::string name = FromQString(ref);
      for (char& c : name)
        if (c == '/') c = '\\';
      const TPack pack(IsAbsoluteName(name) ? name : folder + name);
      if (pack.Size() > 0) {
        if (!pictures_) pictures_ = std::make_unique<QTemporaryDir>();
        // A running number in front keeps pictures with the same name apart: the third picture,
        // img/bg.png, becomes "3_bg.png".
        const QString file = pictures_->filePath(QStringLiteral("%1_%2")
                                                     .arg(++pictureCount_)
                                                     .arg(QFileInfo(ref).fileName()));
        QFile f(file);
        if (f.open(QIODevice::WriteOnly)) {
          f.write(pack.Bytes().data(), pack.Size());
          // The reference is replaced only when the file was written; otherwise the original
          // url(...) text stays.
          replacement = QStringLiteral("url(\"%1\")").arg(file);
        }
      }
    }
    out += sheet.mid(last, m.capturedStart() - last) + replacement;
    last = m.capturedEnd();
  }
  return out + sheet.mid(last);
}

}  // namespace vedar
