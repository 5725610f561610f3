/*
 * Plays one clip at a time through a TMediaPlayer that MakePlayer creates on the first LoadFile
 * and keeps for the control's life. The video widget it draws into belongs to the parent, and the
 * control follows the parent's resizes to keep the video covering it. While playing, a 300 ms
 * timer copies the player's position into the linked track bar, whose maximum SyncTrackBar sets
 * from the duration, both in milliseconds. Presses on the bar pause and seek the player and are
 * reported through OnAction.
 */
#include "skMedia.h"

#include <QEvent>
#include <QTemporaryDir>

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

// NoMediaSystem is the only kind that carries the detail, wrapped in parentheses; kinds not listed
// get the general text.
std::string MediaErrorText(TMediaError error, const QString& detail) {
  switch (error) {
    case TMediaError::Resource:
      return T1251("файл не читается или повреждён");
    case TMediaError::Format:
      return T1251("нет декодера для формата этого файла");
    case TMediaError::Network:
      return T1251("ошибка сети");
    case TMediaError::AccessDenied:
      return T1251("нет прав на чтение файла");
    case TMediaError::NoMediaSystem:
      return T1251("система воспроизведения не загружается (") + FromQString(detail) + ")";
    default:
      return T1251("ошибка системы воспроизведения");
  }
}

}  // namespace

TSkMedia::TSkMedia(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  timer_ = new QTimer(this);
  timer_->setInterval(300);
  // A tick with no bar or no player does nothing, so the timer may run before the first clip.
  connect(timer_, &QTimer::timeout, this, [this] {
    if (trackBar_ && player_) trackBar_->setValue(static_cast<int>(player_->Position()));
  });
  // The video is a child of the parent, not of this control, so only the parent's resizes tell it
  // to move.
  if (parent) parent->installEventFilter(this);
}

TSkMedia::~TSkMedia() {
  timer_->stop();
  player_.reset();  // before the video it paints into
  delete video_;    // it lives in the parent, not in this control
}

// The media system starts with the first clip: a window whose clips wait costs nothing for them.
TMediaPlayer& TSkMedia::MakePlayer() {
  // Later calls return the same player, so its handlers are set once.
  if (player_) return *player_;
  player_ = CreateMediaPlayer();
  player_->OnDurationChanged = [this] { SyncTrackBar(); };
  player_->OnHasVideoChanged = [this](bool video) {
    if (video_) video_->setVisible(video);
  };
  player_->OnError = [this](TMediaError error, const QString& detail) {
    if (errorShown_) return;
    errorShown_ = true;  // once per file: the media system may repeat itself
    timer_->stop();
    ShowMessage(Message{MessageKind::Error, {},
                        T1251("Не удалось воспроизвести файл ") + ShownPath(ProgramPath(FileName)) + ": " +
                            MediaErrorText(error, detail)});
  };
  return *player_;
}

bool TSkMedia::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) PlaceVideo();
  // False leaves the resize to the parent as well.
  return false;
}

void TSkMedia::PlaceVideo() {
  if (video_ && parentWidget()) video_->setGeometry(parentWidget()->rect());
}

void TSkMedia::LoadFile(const std::string& fileName) {
  // An empty name is ignored and FileName keeps the last one.
  if (fileName.empty()) return;
  FileName = fileName;
  timer_->stop();
  // The old clip is dropped before the existence check, so a missing file throws with nothing left
  // playing.
  if (player_) {
    player_->Stop();
    player_->SetSource({});
  }
  const std::string path = ProgramPath(fileName);
  if (!OsFileExists(path) && !PackFileExists(path))
    throw EFOpenError(T1251("Не удалось открыть файл ") + ShownPath(path) + T1251(": файл не найден"));
  // A course that runs from its archive alone: the clip is taken out to a file of our own.
  QString file = DiskFileOf(path, extracted_);
  if (file.isEmpty()) file = OsPath(path);  // the player says what it cannot read
  TMediaPlayer& player = MakePlayer();
  // The video output is made once, on the first load that has a parent, and stays hidden until
  // OnHasVideoChanged reports a picture.
  if (!video_ && parentWidget()) {
    video_ = player.MakeVideoOutput(parentWidget());
    if (video_) {
      video_->setObjectName(objectName() + QStringLiteral("_video"));
      video_->hide();
      PlaceVideo();
    }
  }
  // Cleared for each file, so the new file's first error is shown.
  errorShown_ = false;
  paused_ = false;
  player.SetSource(file);
  // The duration is usually still 0 here; OnDurationChanged sets the maximum when it is known.
  SyncTrackBar();
  Play();
}

bool TSkMedia::Loading() const {
  if (!player_) return false;
  switch (player_->Status()) {
    case TMediaStatus::Loading:
    case TMediaStatus::Stalled:
      return true;
    case TMediaStatus::Loaded:
    case TMediaStatus::Buffering:
      // A clip asked to play that has not started yet still counts as loading.
      return player_->State() == TMediaState::Playing;  // its first frames still to come
    default:
      return false;
  }
}

void TSkMedia::SyncTrackBar() {
  // Without a source the bar keeps its old maximum.
  if (!trackBar_ || !player_ || !player_->HasSource()) return;
  trackBar_->setMaximum(static_cast<int>(player_->Duration()));
}

void TSkMedia::Play() {
  timer_->start();
  paused_ = false;
  if (!player_) return;
  // At its end a clip starts again from the beginning.
  if (player_->Status() == TMediaStatus::End) player_->SetPosition(0);
  player_->Play();
}

void TSkMedia::Pause() {
  timer_->stop();
  // A toggle: the first call pauses, the second resumes. The timer stops both times, so the bar
  // stays where it is until Play or a bar release.
  paused_ = !paused_;
  if (!player_) return;
  if (paused_)
    player_->Pause();
  else
    player_->Play();
}

void TSkMedia::Stop() {
  timer_->stop();
  paused_ = false;
  // Pause and a seek to 0, not the player's Stop, so the source stays set.
  if (player_ && player_->HasSource()) {
    player_->Pause();
    player_->SetPosition(0);
  }
  if (trackBar_) trackBar_->setValue(0);
}

void TSkMedia::LinkTrackBar(TSkTrackBar* bar) {
  // Drops every connection from the old bar to this control.
  if (trackBar_) trackBar_->disconnect(this);
  trackBar_ = bar;
  if (!bar) return;
  connect(bar, &TSkTrackBar::LeftMouseDown, this, [this] {
    timer_->stop();
    if (player_) player_->Pause();
    // For a bar at 1500 this sends "media_track_down*1500".
    Send("media_track_down*" + std::to_string(trackBar_->value()));
  });
  // On release the clip plays from the bar's value even if it was paused, and paused_ is cleared.
  connect(bar, &TSkTrackBar::LeftMouseUp, this, [this] {
    timer_->start();
    paused_ = false;
    if (player_) {
      player_->SetPosition(trackBar_->value());
      player_->Play();
    }
    Send("media_track_up*" + std::to_string(trackBar_->value()));
  });
  SyncTrackBar();
  // A bar linked while a clip plays starts following it at once.
  if (player_ && player_->State() == TMediaState::Playing) timer_->start();
}

void TSkMedia::Send(const std::string& action) {
  // With no handler the action is dropped.
  if (OnAction) OnAction(action);
}

}  // namespace vedar
