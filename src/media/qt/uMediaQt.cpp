#include "uMediaQt.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

namespace vedar {
namespace {

TMediaError ErrorOf(QMediaPlayer::Error error) {
  switch (error) {
    case QMediaPlayer::ResourceError:
      return TMediaError::Resource;
    case QMediaPlayer::FormatError:
      return TMediaError::Format;
    case QMediaPlayer::NetworkError:
      return TMediaError::Network;
    case QMediaPlayer::AccessDeniedError:
      return TMediaError::AccessDenied;
    default:
      return TMediaError::Other;
  }
}

}  // namespace

TQtMediaPlayer::TQtMediaPlayer() {
  player_ = new QMediaPlayer(this);
  audio_ = new QAudioOutput(this);
  player_->setAudioOutput(audio_);
  connect(player_, &QMediaPlayer::durationChanged, this, [this] {
    if (OnDurationChanged) OnDurationChanged();
  });
  connect(player_, &QMediaPlayer::hasVideoChanged, this, [this](bool video) {
    if (OnHasVideoChanged) OnHasVideoChanged(video);
  });
  connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString& text) {
    if (error != QMediaPlayer::NoError && OnError) OnError(ErrorOf(error), text);
  });
}

TQtMediaPlayer::~TQtMediaPlayer() {
  // Nothing the player says while it goes reaches its owner, which is going too.
  player_->disconnect(this);
  player_->stop();
}

void TQtMediaPlayer::SetSource(const QString& file) {
  player_->setSource(file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file));
}

bool TQtMediaPlayer::HasSource() const { return !player_->source().isEmpty(); }
void TQtMediaPlayer::Play() { player_->play(); }
void TQtMediaPlayer::Pause() { player_->pause(); }
void TQtMediaPlayer::Stop() { player_->stop(); }
void TQtMediaPlayer::SetPosition(qint64 ms) { player_->setPosition(ms); }
qint64 TQtMediaPlayer::Position() const { return player_->position(); }
qint64 TQtMediaPlayer::Duration() const { return player_->duration(); }

TMediaStatus TQtMediaPlayer::Status() const {
  switch (player_->mediaStatus()) {
    case QMediaPlayer::NoMedia:
      return TMediaStatus::NoMedia;
    case QMediaPlayer::LoadingMedia:
      return TMediaStatus::Loading;
    case QMediaPlayer::LoadedMedia:
      return TMediaStatus::Loaded;
    case QMediaPlayer::StalledMedia:
      return TMediaStatus::Stalled;
    case QMediaPlayer::BufferingMedia:
      return TMediaStatus::Buffering;
    case QMediaPlayer::BufferedMedia:
      return TMediaStatus::Buffered;
    case QMediaPlayer::EndOfMedia:
      return TMediaStatus::End;
    default:
      return TMediaStatus::Invalid;
  }
}

TMediaState TQtMediaPlayer::State() const {
  switch (player_->playbackState()) {
    case QMediaPlayer::PlayingState:
      return TMediaState::Playing;
    case QMediaPlayer::PausedState:
      return TMediaState::Paused;
    default:
      return TMediaState::Stopped;
  }
}

QWidget* TQtMediaPlayer::MakeVideoOutput(QWidget* parent) {
  auto* video = new QVideoWidget(parent);
  player_->setVideoOutput(video);
  return video;
}

}  // namespace vedar
