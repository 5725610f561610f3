#include "uMediaQt.h"

#include <algorithm>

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

uchar Clamp(int v) { return static_cast<uchar>(std::clamp(v, 0, 255)); }

// A frame of the planar or semi-planar 4:2:0 kinds that decoders give, turned into a picture here
// (BT.601, studio range); Qt turns it with a shader, which without a graphics card means a software
// OpenGL for every frame. Others are left to Qt.
QImage PictureOf(QVideoFrame frame) {
  const QVideoFrameFormat::PixelFormat format = frame.pixelFormat();
  const bool planar = format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12;
  if ((!planar && format != QVideoFrameFormat::Format_NV12) || !frame.map(QVideoFrame::ReadOnly)) return frame.toImage();
  const int w = frame.width(), h = frame.height();
  QImage out(w, h, QImage::Format_RGB32);
  const uchar* luma = frame.bits(0);
  const uchar* u = frame.bits(format == QVideoFrameFormat::Format_YV12 ? 2 : 1);
  const uchar* v = planar ? frame.bits(format == QVideoFrameFormat::Format_YV12 ? 1 : 2) : u + 1;
  const int lumaStride = frame.bytesPerLine(0);
  const int uStride = frame.bytesPerLine(format == QVideoFrameFormat::Format_YV12 ? 2 : 1);
  const int vStride = planar ? frame.bytesPerLine(format == QVideoFrameFormat::Format_YV12 ? 1 : 2) : uStride;
  const int step = planar ? 1 : 2;  // NV12 interleaves U and V
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    const uchar* yl = luma + y * lumaStride;
    const uchar* ul = u + (y / 2) * uStride;
    const uchar* vl = v + (y / 2) * vStride;
    for (int x = 0; x < w; ++x) {
      const int c = 298 * (yl[x] - 16) + 128, d = ul[(x / 2) * step] - 128, e = vl[(x / 2) * step] - 128;
      line[x] = qRgb(Clamp((c + 409 * e) >> 8), Clamp((c - 100 * d - 208 * e) >> 8), Clamp((c + 516 * d) >> 8));
    }
  }
  frame.unmap();
  return out;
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
      picture_ = QImage();
      update();
    });
  }
  QVideoSink* Sink() const { return sink_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (picture_.isNull() && frame_.isValid()) picture_ = PictureOf(frame_);
    if (picture_.isNull()) return;
    const QSize size = picture_.size().scaled(this->size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), picture_);
  }

 private:
  QVideoSink* sink_;
  QVideoFrame frame_;
  QImage picture_;  // the frame's picture, made at its first paint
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
