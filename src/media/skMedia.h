#pragma once
// The media control: plays a sound or video file through the media system, the video inside the
// control's parent, and keeps a position bar (milliseconds) in step with it. The control itself
// is never seen; its parent is its display area. The media system comes with its first clip.
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "uMediaPlayer.h"

class QTemporaryDir;

namespace vedar {

class TSkTrackBar;

class TSkMedia : public QWidget {
  Q_OBJECT
 public:
  explicit TSkMedia(QWidget* parent = nullptr);
  ~TSkMedia() override;

  std::string Action;  // kept; the control raises its actions through OnAction
  std::function<void(const std::string& action)> OnAction;
  std::string FileName;  // the name last loaded, as given

  // Opens ProgramPath(name) and plays it. A file that is neither on the disk nor in the archive
  // raises EFOpenError; what the media system finds later (no decoder, a damaged file) is shown
  // as an error message when it finds it.
  void LoadFile(const std::string& fileName);
  void Play();
  void Pause();  // pauses, or resumes when paused; the position bar stays still either way
  void Stop();
  void LinkTrackBar(TSkTrackBar* bar);
  TSkTrackBar* TrackBar() const { return trackBar_; }

  // Null until the first clip is loaded.
  TMediaPlayer* Player() const { return player_.get(); }
  QTimer* PositionTimer() const { return timer_; }
  QWidget* Video() const { return video_; }
  bool Paused() const { return paused_; }
  // Whether its clip is still being opened by the media system, or playing before its first frames.
  bool Loading() const;
  // The control is never shown, whatever its keys say; the video is.
  void setVisible(bool) override { QWidget::setVisible(false); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Send(const std::string& action);
  void SyncTrackBar();
  void PlaceVideo();
  TMediaPlayer& MakePlayer();

  std::unique_ptr<TMediaPlayer> player_;
  QWidget* video_ = nullptr;
  QTimer* timer_;
  TSkTrackBar* trackBar_ = nullptr;
  std::unique_ptr<QTemporaryDir> extracted_;
  bool paused_ = false;
  bool errorShown_ = false;
};

}  // namespace vedar
