#include "uOsPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <filesystem>

#include "uErrors.h"
#include "uText.h"

namespace vedar {
namespace {

QString FindEntryIgnoringCase(const QString& dir, const QString& component) {
  QDir d(dir.isEmpty() ? QStringLiteral(".") : dir);
  const QStringList entries =
      d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& e : entries)
    if (e.compare(component, Qt::CaseInsensitive) == 0) return e;
  return {};
}

// Walks the path component by component; a component that is not there as written is looked up
// without regard to case. What cannot be found stays as written.
QString ResolveCase(const QString& path) {
  if (path.isEmpty() || QFileInfo::exists(path)) return path;
  const bool absolute = path.startsWith('/');
  const QStringList parts = path.split('/', Qt::SkipEmptyParts);
  QString current = absolute ? QStringLiteral("/") : QString();
  bool lost = false;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    QString comp = parts[i];
    if (!lost && comp != QLatin1String(".") && comp != QLatin1String("..") &&
        !QFileInfo::exists(current + comp)) {
      QString found = FindEntryIgnoringCase(current, comp);
      if (found.isEmpty())
        lost = true;
      else
        comp = found;
    }
    current += comp;
    if (i + 1 < parts.size() || path.endsWith('/')) current += '/';
  }
  return current;
}

}  // namespace

bool IsAbsoluteName(std::string_view name) {
  return (name.size() >= 2 && name[1] == ':') || (!name.empty() && name[0] == '/');
}

QString OsPath(std::string_view name) {
  QString p = ToQString(name);
  p.replace('\\', '/');
  return ResolveCase(p);
}

std::string ProgramName(const QString& osPath) { return ProgramName(FromQString(osPath)); }

std::string ProgramName(std::string_view name) {
  std::string s(name);
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i] == '/') s[i] = '\\';
  return s;
}

QString ExecutableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return QDir::currentPath();
  return QFileInfo(QString::fromStdString(exe.string())).absolutePath();
}

bool OsFileExists(std::string_view name) {
  if (name.empty()) return false;
  QFileInfo fi(OsPath(name));
  return fi.exists() && !fi.isDir();
}

bool OsDirectoryExists(std::string_view name) {
  if (name.empty()) return false;
  return QFileInfo(OsPath(name)).isDir();
}

std::string ReadOsFile(std::string_view name) {
  QFile f(OsPath(name));
  if (!f.open(QIODevice::ReadOnly))
    throw EFOpenError(T1251("Не удается открыть файл ") + std::string(name));
  QByteArray data = f.readAll();
  if (f.error() != QFileDevice::NoError)
    throw EFOpenError(T1251("Ошибка чтения файла ") + std::string(name));
  return std::string(data.constData(), static_cast<size_t>(data.size()));
}

bool WriteOsFileAtomically(const QString& osPath, std::string_view bytes, QString* error) {
  QSaveFile f(osPath);
  // Unbuffered, so that a disk that fills up fails the write itself instead of leaving a short
  // file for commit to put in place; the size is checked once more before the replacement.
  const auto size = static_cast<qint64>(bytes.size());
  bool ok = f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
            f.write(bytes.data(), size) == size && f.error() == QFileDevice::NoError &&
            f.size() == size;
  if (ok)
    ok = f.commit();
  else
    f.cancelWriting();
  if (!ok && error) *error = f.errorString();
  return ok;
}

}  // namespace vedar
