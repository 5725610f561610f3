#include "skFlash.h"

#include <QResizeEvent>

#include "skTrackBar.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "uRegistry.h"
#include "uSwfMovie.h"
#include "uText.h"
#include "uUtils.h"

namespace vedar {

std::function<uint8_t()> TSkFlash::DriveTypeProbe = [] { return ProgramDriveType(); };

TSkFlash::TSkFlash(QWidget* parent) : QWidget(parent) {
  timer_ = new QTimer(this);
  timer_->setInterval(600);
  connect(timer_, &QTimer::timeout, this, [this] {
    if (trackBar_ && trackBar_->isEnabled() && player_) trackBar_->setValue(player_->CurrentFrame());
  });
}

// The player (the web engine, when there is one) comes with the first movie: a window whose Flash
// controls have nothing to play yet starts no web engine.
TFlashPlayer& TSkFlash::MakePlayer() {
  if (player_) return *player_;
  player_ = CreateFlashPlayer(this);
  player_->SetLoop(loop_);
  player_->OnCommand = [this](const std::string& command, const std::string& args) { HandleFSCommand(command, args); };
  player_->Widget()->setGeometry(rect());
  player_->Widget()->lower();  // under the objects that sit over the movie
  player_->Widget()->show();
  return *player_;
}

TSkFlash::~TSkFlash() {
  timer_->stop();
  player_.reset();
}

void TSkFlash::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (player_) player_->Widget()->setGeometry(rect());
}

void TSkFlash::LoadMovie(const std::string& fileName) {
  if (fileName.empty()) return;
  if (!OsFileExists(fileName)) {
    ShowMessage(T1251("Не найден файл ") + ShownPath(fileName));
    return;
  }
  TSwfMovie movie;
  if (!movie.Read(ReadOsFile(fileName))) {
    ShowMessage(Message{MessageKind::Error, {}, T1251("Не удалось открыть Flash-ролик ") + ShownPath(fileName) + ": " + movie.Error()});
    return;
  }
  MovieFile = fileName;
  TFlashPlayer& player = MakePlayer();
  player.SetLoop(loop_);
  player.Load(ProgramPath(fileName), movie);
  loaded_ = true;
  SyncTrackBar();
}

void TSkFlash::SyncTrackBar() {
  if (!trackBar_ || !loaded_) return;
  trackBar_->setMaximum(TotalFrames());
  // A movie whose frames cannot be known (ActionScript 3) leaves its bar still and disabled.
  // (A movie is loaded, so there is a player.)
  trackBar_->setEnabled(player_->CanSeek());
  timer_->start();
}

void TSkFlash::LinkTrackBar(TSkTrackBar* bar) {
  if (trackBar_) trackBar_->disconnect(this);
  trackBar_ = bar;
  if (!bar) return;
  connect(bar, &TSkTrackBar::LeftMouseDown, this, [this] {
    timer_->stop();
    if (player_) player_->Stop();
  });
  connect(bar, &TSkTrackBar::LeftMouseUp, this, [this] {
    GotoFrame(trackBar_->value() - 1);
    timer_->start();
    if (player_) player_->Play();
    Send("flash_track*" + std::to_string(FrameNum()));
  });
  // Keys in any order: a bar linked after the load still follows the movie.
  SyncTrackBar();
}

void TSkFlash::OpenInViewer() {
  if (DriveTypeProbe() == kDriveCdRom) return;
  const std::string key = "\\Software\\Varnel\\Pelmora";
  if (RegValueExists(key, "ViewFlash"))
    ShellOpen(RegReadString(key, "ViewFlash"), "\"" + MovieFile + "\" \"" + std::to_string(FrameNum()) + "\"", "open");
  else
    ShellOpen(MovieFile, "", "open");
}

// Before the first movie there is no player, and nothing to play, stop or go to.
void TSkFlash::Play() {
  if (player_) player_->Play();
}

void TSkFlash::Stop() {
  if (!player_) return;
  player_->Stop();
  SetFrameNum(0);
}

void TSkFlash::Pause() {
  if (!player_) return;
  if (Playing()) {
    player_->Stop();
  } else {
    GotoFrame(FrameNum() - 1);
    player_->Play();
  }
}

int TSkFlash::FrameNum() const { return player_ ? player_->CurrentFrame() : 0; }

void TSkFlash::GotoFrame(int frame) {
  if (TotalFrames() > 0) player_->GotoFrame(std::clamp(frame, 0, TotalFrames() - 1));
}

int TSkFlash::TotalFrames() const { return player_ ? player_->TotalFrames() : 0; }

bool TSkFlash::Playing() const { return player_ && player_->Playing(); }

void TSkFlash::SetLoop(bool loop) {
  loop_ = loop;
  if (player_) player_->SetLoop(loop);
}

void TSkFlash::HandleFSCommand(const std::string& command, const std::string& args) {
  Send(command + "*" + args);
}

void TSkFlash::Send(const std::string& action) {
  if (OnAction) OnAction(action);
}

}  // namespace vedar
