#include "uRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStorageInfo>
#include <cerrno>
#include <memory>

#include "uMessages.h"
#include "uOsPath.h"
#include "uText.h"

namespace vedar {
namespace {

QString GroupOf(const std::string& key) {
  QString g = ToQString(key);
  g.replace('\\', '/');
  while (g.startsWith('/')) g.remove(0, 1);
  return g;
}

// A run killed while it wrote the file leaves its temporary copy and its lock beside it; the next
// write clears them (a lock of a run still alive stays).
void RemoveLeftovers(const QString& file) {
  const QFileInfo info(file);
  QDir folder = info.dir();
  if (!folder.exists()) return;
  const QRegularExpression copy(QStringLiteral("^") + QRegularExpression::escape(info.fileName()) +
                                QStringLiteral("\\.[A-Za-z0-9]{6}$"));
  QLockFile lock(file + QStringLiteral(".lock"));
  if (!lock.tryLock(0)) return;  // another run writes it now
  for (const QString& name : folder.entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
    if (copy.match(name).hasMatch()) folder.remove(name);
  lock.unlock();
}

// The course beside the program keeps the one file it always had; a course given by its path
// keeps its own beside it, so two courses' favourites and window places never meet.
std::unique_ptr<QSettings> OpenStore() {
  const std::string course = CourseDataId();
  std::unique_ptr<QSettings> s;
  if (course.empty()) {
    s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vedar"),
                                    QStringLiteral("registry"));
  } else {
    // The user scope's folder, named without opening the common file that a course does not read.
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/vedar/courses/") + QString::fromStdString(course) +
                         QStringLiteral("/registry.ini");
    s = std::make_unique<QSettings>(file, QSettings::IniFormat);
  }
  return s;
}

// Why the file could not be written: the settings object keeps no reason, the folder tells it.
int WriteFailure(const QString& file) {
  const QFileInfo info(file);
  const QString folder = info.absolutePath();
  if (!QFileInfo(folder).isDir()) return ENOENT;
  if (info.isDir()) return EISDIR;
  const QStorageInfo storage(folder);
  if (storage.isValid() && storage.isReadOnly()) return EROFS;
  if (storage.isValid() && storage.bytesAvailable() < info.size() + 64 * 1024) return ENOSPC;
  if (!QFileInfo(folder).isWritable() || (info.exists() && !info.isWritable())) return EACCES;
  return EIO;
}

void Sync(QSettings& s) {
  RemoveLeftovers(s.fileName());
  s.sync();
  if (s.status() == QSettings::NoError) return;
  const QString file = QDir::toNativeSeparators(s.fileName());
  ShowMessage(Message{MessageKind::Error, {},
                      T1251("Не удалось сохранить настройки в файл ") + FromQString(file) + ": " +
                          OsErrorText(WriteFailure(s.fileName()))});
}

bool readOnly = false;
// The settings of the save in progress, written when the outermost one ends.
int saveDepth = 0;
std::unique_ptr<QSettings> pending;

// The store to use now: the pending save's, or one for this call alone (written as it goes).
class TStore {
 public:
  TStore() {
    if (saveDepth > 0) {
      if (!pending) pending = OpenStore();
      store_ = pending.get();
    } else {
      own_ = OpenStore();
      store_ = own_.get();
    }
  }
  ~TStore() {
    if (own_ && changed_) Sync(*own_);
  }
  QSettings* operator->() { return store_; }
  void Changed() { changed_ = true; }

 private:
  std::unique_ptr<QSettings> own_;
  QSettings* store_ = nullptr;
  bool changed_ = false;
};

}  // namespace

QString RegistryFile() { return OpenStore()->fileName(); }

TRegistrySave::TRegistrySave() { ++saveDepth; }

TRegistrySave::~TRegistrySave() {
  if (--saveDepth > 0 || !pending) return;
  std::unique_ptr<QSettings> store = std::move(pending);
  Sync(*store);
}

bool RegSetReadOnly(bool on) {
  const bool before = readOnly;
  readOnly = on;
  return before;
}

void RegWriteString(const std::string& key, const std::string& name, const std::string& value) {
  if (readOnly) return;
  TStore store;
  store->beginGroup(GroupOf(key));
  store->setValue(ToQString(name), ToQString(value));
  store->endGroup();
  store.Changed();
}

std::string RegReadString(const std::string& key, const std::string& name,
                          const std::string& fallback) {
  TStore store;
  store->beginGroup(GroupOf(key));
  const QVariant v = store->value(ToQString(name));
  store->endGroup();
  return v.isValid() ? FromQString(v.toString()) : fallback;
}

bool RegValueExists(const std::string& key, const std::string& name) {
  TStore store;
  store->beginGroup(GroupOf(key));
  const bool there = store->contains(ToQString(name));
  store->endGroup();
  return there;
}

void RegDeleteValue(const std::string& key, const std::string& name) {
  if (readOnly) return;
  TStore store;
  store->beginGroup(GroupOf(key));
  store->remove(ToQString(name));
  store->endGroup();
  store.Changed();
}

}  // namespace vedar
