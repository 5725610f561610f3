#include "uRegistry.h"

#include <QSettings>
#include <memory>

#include "uText.h"

namespace vedar {
namespace {

QString GroupOf(const std::string& key) {
  QString g = ToQString(key);
  g.replace('\\', '/');
  while (g.startsWith('/')) g.remove(0, 1);
  return g;
}

std::unique_ptr<QSettings> Store() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                     QStringLiteral("vedar"), QStringLiteral("registry"));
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
