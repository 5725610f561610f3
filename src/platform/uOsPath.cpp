#include "uOsPath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "uErrors.h"
#include "uText.h"

namespace vedar {
namespace {

// Reads the folder one entry at a time, without the list, sorting and file types QDir would
// make: a name missing from a crowded folder costs one pass over its names. Of several names
// that differ in case only, the first in name order is taken, whatever the folder's order.
QString FindEntryIgnoringCase(const QString& dir, const QString& component) {
  DIR* d = opendir(QFile::encodeName(dir.isEmpty() ? QStringLiteral(".") : dir).constData());
  if (!d) return {};
  QString found;
  while (const dirent* e = readdir(d)) {
    const QString name = QFile::decodeName(e->d_name);
    if (name.size() == component.size() && name.compare(component, Qt::CaseInsensitive) == 0 &&
        name != QLatin1String(".") && name != QLatin1String("..") && (found.isEmpty() || name < found))
      found = name;
  }
  closedir(d);
  return found;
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

std::string ShownPath(std::string_view name) {
  QString p = ToQString(name);
  p.replace('\\', '/');
  return FromQString(QDir::toNativeSeparators(p));
}

std::string ProgramName(const QString& osPath) { return ProgramName(FromQString(osPath)); }

std::string ProgramName(std::string_view name) {
  std::string s(name);
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i] == '/') s[i] = '\\';
  return s;
}

namespace {
struct TCourseOverride {
  QString dir;
  QString course;
};

TCourseOverride& ExecutableDirOverride() {
  static TCourseOverride over;
  return over;
}
}  // namespace

void OverrideExecutableDir(const QString& dir, const QString& course) {
  ExecutableDirOverride() = {dir, dir.isEmpty() ? QString() : course};
}

QString OverriddenCourse() { return ExecutableDirOverride().course; }

std::string CourseDataId() {
  const QString course = OverriddenCourse();
  if (course.isEmpty()) return {};
  // The same course reached by another spelling (a link, "..") keeps its data.
  const QString canonical = QFileInfo(course).canonicalFilePath();
  const QByteArray hash = QCryptographicHash::hash((canonical.isEmpty() ? course : canonical).toUtf8(),
                                                   QCryptographicHash::Sha256);
  return hash.toHex().left(16).toStdString();
}

QString ExecutableDir() {
  if (!ExecutableDirOverride().dir.isEmpty()) return ExecutableDirOverride().dir;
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
    throw EFOpenError(T1251("Не удается открыть файл ") + ShownPath(name));
  QByteArray data = f.readAll();
  if (f.error() != QFileDevice::NoError)
    throw EFOpenError(T1251("Ошибка чтения файла ") + ShownPath(name));
  return std::string(data.constData(), static_cast<size_t>(data.size()));
}

std::string OsErrorText(int errnum) {
  switch (errnum) {
    case ENOSPC: return T1251("на диске нет места");
    case EDQUOT: return T1251("исчерпана квота на диске");
    case EFBIG: return T1251("файл слишком велик");
    case EACCES:
    case EPERM: return T1251("нет прав на запись");
    case EROFS: return T1251("диск открыт только для чтения");
    case ENOENT: return T1251("папка не найдена");
    case EISDIR: return T1251("на месте файла находится папка");
    case ENOTDIR: return T1251("в пути вместо папки стоит файл");
    case EIO: return T1251("ошибка ввода-вывода");
    default: return T1251("системная ошибка ") + std::to_string(errnum);
  }
}

namespace {

// The replacement is a change of the folder: flushed too, or a power cut may undo it.
void SyncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool OsFileWritable(const QString& osPath, std::string* error) {
  const QFileInfo info(osPath);
  int cause = 0;
  if (info.isDir()) {
    cause = EISDIR;
  } else {
    const bool existed = info.exists();
    // Opened to add nothing: an existing file keeps what it holds, a new one is taken away again.
    const int fd = ::open(QFile::encodeName(osPath).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
      cause = errno;
    } else {
      ::close(fd);
      if (!existed) ::unlink(QFile::encodeName(osPath).constData());
    }
  }
  if (cause != 0 && error) *error = OsErrorText(cause);
  return cause == 0;
}

bool WriteOsFileAtomically(const QString& osPath, std::string_view bytes, QString* error) {
  auto fail = [&](int errnum) {
    if (error) *error = ToQString(OsErrorText(errnum));
    return false;
  };
  if (QFileInfo(osPath).isDir()) return fail(EISDIR);
  QSaveFile f(osPath);
  errno = 0;
  if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail(errno != 0 ? errno : EACCES);
  // Written by hand: a disk that fills up shows first as a short write, after which Qt keeps no
  // reason; the failing call's own number says what happened.
  const int fd = f.handle();
  int cause = 0;
  for (size_t done = 0; done < bytes.size() && cause == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) cause = errno;
    else if (n == 0) cause = ENOSPC;
    else done += static_cast<size_t>(n);
  }
  if (cause == 0 && ::fsync(fd) != 0) cause = errno;
  if (cause != 0) {
    f.cancelWriting();
    return fail(cause);
  }
  errno = 0;
  if (!f.commit()) return fail(errno != 0 ? errno : EIO);
  SyncFolder(QFileInfo(osPath).absolutePath());
  return true;
}

}  // namespace vedar
