#include "uMediaPlayer.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QTimer>

namespace vedar {
namespace {

struct TPlugin {
  TCreateMediaPlayer entry = nullptr;
  QString trouble;  // why there is no entry
};

const TPlugin& Plugin() {
  static const TPlugin plugin = [] {
    TPlugin p;
    // Beside the executable, as the web engine's Flash player is; loading it brings in Qt
    // Multimedia and the media system's libraries.
    static QLibrary library;
    library.setFileName(QCoreApplication::applicationDirPath() + QStringLiteral("/libvedar_mediaqt.so"));
    if (library.load()) p.entry = reinterpret_cast<TCreateMediaPlayer>(library.resolve(kMediaEntry));
    if (!p.entry) p.trouble = library.errorString();
    return p;
  }();
  return plugin;
}

// Stands in when the plugin cannot be loaded: every clip given to it fails, and says why.
class TAbsentMediaPlayer : public TMediaPlayer {
 public:
  explicit TAbsentMediaPlayer(QString trouble) : trouble_(std::move(trouble)) {}
  void SetSource(const QString& file) override {
    source_ = file;
    if (file.isEmpty()) return;
    // After the call, as the media system reports.
    QTimer::singleShot(0, &guard_, [this] {
      if (OnError && !source_.isEmpty()) OnError(TMediaError::NoMediaSystem, trouble_);
    });
  }
  bool HasSource() const override { return !source_.isEmpty(); }
  void Play() override {}
  void Pause() override {}
  void Stop() override {}
  void SetPosition(qint64) override {}
  qint64 Position() const override { return 0; }
  qint64 Duration() const override { return 0; }
  TMediaStatus Status() const override { return source_.isEmpty() ? TMediaStatus::NoMedia : TMediaStatus::Invalid; }
  TMediaState State() const override { return TMediaState::Stopped; }
  QWidget* MakeVideoOutput(QWidget*) override { return nullptr; }

 private:
  QString trouble_;
  QString source_;
  QObject guard_;  // the report dies with the player
};

}  // namespace

std::unique_ptr<TMediaPlayer> CreateMediaPlayer() {
  const TPlugin& plugin = Plugin();
  if (plugin.entry)
    if (TMediaPlayer* player = plugin.entry()) return std::unique_ptr<TMediaPlayer>(player);
  return std::make_unique<TAbsentMediaPlayer>(plugin.trouble);
}

}  // namespace vedar
