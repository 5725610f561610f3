#include "skMedia.h"

#include <QAudioOutput>
#include <QEvent>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QUrl>
#include <QVideoWidget>

#include "gPack.h"
#include "gPackUtils.h"
#include "skTrackBar.h"
#include "uErrors.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "uText.h"
#include "uUtils.h"

namespace vedar {
namespace {

std::string MediaErrorText(QMediaPlayer::Error error) {
  switch (error) {
    case QMediaPlayer::ResourceError:
      return T1251("файл не читается или повреждён");
    case QMediaPlayer::FormatError:
      return T1251("нет декодера для формата этого файла");
    case QMediaPlayer::NetworkError:
      return T1251("ошибка сети");
    case QMediaPlayer::AccessDeniedError:
      return T1251("нет прав на чтение файла");
    default:
      return T1251("ошибка системы воспроизведения");
  }
}

}  // namespace

TSkMedia::TSkMedia(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  timer_ = new QTimer(this);
  timer_->setInterval(300);
  connect(timer_, &QTimer::timeout, this, [this] {
    if (trackBar_) trackBar_->setValue(static_cast<int>(player_->position()));
  });
  player_ = new QMediaPlayer(this);
  audio_ = new QAudioOutput(this);
  player_->setAudioOutput(audio_);
  connect(player_, &QMediaPlayer::durationChanged, this, [this] { SyncTrackBar(); });
  connect(player_, &QMediaPlayer::hasVideoChanged, this, [this](bool video) {
    if (video_) video_->setVisible(video);
  });
  connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString&) {
    if (error == QMediaPlayer::NoError || errorShown_) return;
    errorShown_ = true;  // once per file: the media system may repeat itself
    timer_->stop();
    ShowMessage(Message{MessageKind::Error, {},
                        T1251("Не удалось воспроизвести файл ") + ShownPath(ProgramPath(FileName)) + ": " + MediaErrorText(error)});
  });
  if (parent) parent->installEventFilter(this);
}

TSkMedia::~TSkMedia() {
  timer_->stop();
  player_->stop();
  delete video_;  // it lives in the parent, not in this control
}

bool TSkMedia::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) PlaceVideo();
  return false;
}

void TSkMedia::PlaceVideo() {
  if (video_ && parentWidget()) video_->setGeometry(parentWidget()->rect());
}

void TSkMedia::LoadFile(const std::string& fileName) {
  if (fileName.empty()) return;
  FileName = fileName;
  timer_->stop();
  player_->stop();
  player_->setSource(QUrl());
  const std::string path = ProgramPath(fileName);
  if (!OsFileExists(path) && !PackFileExists(path))
    throw EFOpenError(T1251("Не удалось открыть файл ") + ShownPath(path) + T1251(": файл не найден"));
  // A course that runs from its archive alone: the clip is taken out to a file of our own.
  QString file = DiskFileOf(path, extracted_);
  if (file.isEmpty()) file = OsPath(path);  // the player says what it cannot read
  if (!video_ && parentWidget()) {
    video_ = new QVideoWidget(parentWidget());
    video_->setObjectName(objectName() + QStringLiteral("_video"));
    video_->hide();
    player_->setVideoOutput(video_);
    PlaceVideo();
  }
  errorShown_ = false;
  paused_ = false;
  player_->setSource(QUrl::fromLocalFile(file));
  SyncTrackBar();
  Play();
}

bool TSkMedia::Loading() const {
  switch (player_->mediaStatus()) {
    case QMediaPlayer::LoadingMedia:
    case QMediaPlayer::StalledMedia:
      return true;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
      return player_->playbackState() == QMediaPlayer::PlayingState;  // its first frames still to come
    default:
      return false;
  }
}

void TSkMedia::SyncTrackBar() {
  if (!trackBar_ || player_->source().isEmpty()) return;
  trackBar_->setMaximum(static_cast<int>(player_->duration()));
}

void TSkMedia::Play() {
  timer_->start();
  paused_ = false;
  // At its end a clip starts again from the beginning.
  if (player_->mediaStatus() == QMediaPlayer::EndOfMedia) player_->setPosition(0);
  player_->play();
}

void TSkMedia::Pause() {
  timer_->stop();
  if (paused_) {
    paused_ = false;
    player_->play();
  } else {
    paused_ = true;
    player_->pause();
  }
}

void TSkMedia::Stop() {
  timer_->stop();
  paused_ = false;
  if (!player_->source().isEmpty()) {
    player_->pause();
    player_->setPosition(0);
  }
  if (trackBar_) trackBar_->setValue(0);
}

void TSkMedia::LinkTrackBar(TSkTrackBar* bar) {
  if (trackBar_) trackBar_->disconnect(this);
  trackBar_ = bar;
  if (!bar) return;
  connect(bar, &TSkTrackBar::LeftMouseDown, this, [this] {
    timer_->stop();
    player_->pause();
    Send("media_track_down*" + std::to_string(trackBar_->value()));
  });
  connect(bar, &TSkTrackBar::LeftMouseUp, this, [this] {
    player_->setPosition(trackBar_->value());
    timer_->start();
    paused_ = false;
    player_->play();
    Send("media_track_up*" + std::to_string(trackBar_->value()));
  });
  SyncTrackBar();
  if (player_->playbackState() == QMediaPlayer::PlayingState) timer_->start();
}

void TSkMedia::Send(const std::string& action) {
  if (OnAction) OnAction(action);
}

}  // namespace vedar
