#include "uFlashPlayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include "uFlashTimeline.h"
#include "uOsPath.h"
#include "uText.h"
#include "uUtils.h"

namespace vedar {
namespace {

bool webAllowed = true;

TCreateWebFlashPlayer WebEntry() {
  static TCreateWebFlashPlayer entry = [] () -> TCreateWebFlashPlayer {
    if (qgetenv("VEDAR_FLASH") == "timeline") return nullptr;
    // The plugin lives beside the executable, wherever the course is; loading it is what brings
    // the web engine in, so a run that plays no movie never does.
    static QLibrary plugin;
    plugin.setFileName(QCoreApplication::applicationDirPath() + QStringLiteral("/libvedar_flashweb.so"));
    if (!plugin.load()) return nullptr;
    return reinterpret_cast<TCreateWebFlashPlayer>(plugin.resolve(kWebFlashEntry));
  }();
  return entry;
}

}  // namespace

void SetFlashWebEngineAllowed(bool allowed) { webAllowed = allowed; }

std::unique_ptr<TFlashPlayer> CreateFlashPlayer(QWidget* parent) {
  if (webAllowed)
    if (TCreateWebFlashPlayer entry = WebEntry())
      if (TFlashPlayer* player = entry(parent)) return std::unique_ptr<TFlashPlayer>(player);
  return std::make_unique<TFlashTimeline>(parent);
}

std::string SwfTextTo1251(const std::string& text, int version) {
  return version >= 6 ? Utf8ToCp1251(text) : text;
}

}  // namespace vedar
