#include "uMediaQt.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPainter>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>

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

// The clip's pictures painted as a plain widget paints, kept in proportion on black. Qt's own video
// widget is a native window inside the window, and it went blank for good when the window later
// began to compose with OpenGL, as it does once a Flash movie's web view comes into it.
class TVideoView : public QWidget {
 public:
  explicit TVideoView(QWidget* parent) : QWidget(parent), sink_(new QVideoSink(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The frame is only kept here: the media system waits for this to return.
    connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
      frame_ = frame;
      update();
    });
  }
  QVideoSink* Sink() const { return sink_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QImage picture = frame_.isValid() ? frame_.toImage() : QImage();
    if (picture.isNull()) return;
    const QSize size = picture.size().scaled(this->size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), picture);
  }

 private:
  QVideoSink* sink_;
  QVideoFrame frame_;
};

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
  auto* video = new TVideoView(parent);
  player_->setVideoSink(video->Sink());
  return video;
}

}  // namespace vedar
