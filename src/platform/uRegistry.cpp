#include "uRegistry.h"

#include <QSettings>
#include <QStandardPaths>
#include <memory>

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

// The course beside the program keeps the one file it always had; a course given by its path
// keeps its own beside it, so two courses' favourites and window places never meet.
std::unique_ptr<QSettings> Store() {
  const std::string course = CourseDataId();
  if (course.empty())
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vedar"),
                                       QStringLiteral("registry"));
  // The user scope's folder, named without opening the common file that a course does not read.
  const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       QStringLiteral("/vedar/courses/") + QString::fromStdString(course) +
                       QStringLiteral("/registry.ini");
  return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

bool readOnly = false;

}  // namespace

bool RegSetReadOnly(bool on) {
  const bool before = readOnly;
  readOnly = on;
  return before;
}

void RegWriteString(const std::string& key, const std::string& name, const std::string& value) {
  if (readOnly) return;
  auto store = Store();
  QSettings& s = *store;
  s.beginGroup(GroupOf(key));
  s.setValue(ToQString(name), ToQString(value));
  s.endGroup();
}

std::string RegReadString(const std::string& key, const std::string& name,
                          const std::string& fallback) {
  auto store = Store();
  QSettings& s = *store;
  s.beginGroup(GroupOf(key));
  QVariant v = s.value(ToQString(name));
  s.endGroup();
  return v.isValid() ? FromQString(v.toString()) : fallback;
}

bool RegValueExists(const std::string& key, const std::string& name) {
  auto store = Store();
  store->beginGroup(GroupOf(key));
  return store->contains(ToQString(name));
}

void RegDeleteValue(const std::string& key, const std::string& name) {
  if (readOnly) return;
  auto store = Store();
  store->beginGroup(GroupOf(key));
  store->remove(ToQString(name));
}

}  // namespace vedar
