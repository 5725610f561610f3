#pragma once
// The Flash control: plays a Shockwave Flash movie inside its area, keeps a position bar in
// step with it and turns the movie's fscommands into the engine's actions. Objects of the
// structure file whose master is the control sit over the movie.
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "uFlashPlayer.h"

namespace vedar {

class TSkTrackBar;

class TSkFlash : public QWidget {
  Q_OBJECT
 public:
  explicit TSkFlash(QWidget* parent = nullptr);
  ~TSkFlash() override;

  std::string Action;  // kept; the control raises its actions through OnAction
  std::function<void(const std::string& action)> OnAction;
  std::string MovieFile;  // the name last loaded, as given

  // The file must be on the disk (the player needs a real file): "Не найден файл " otherwise.
  void LoadMovie(const std::string& fileName);
  void LinkTrackBar(TSkTrackBar* bar);
  TSkTrackBar* TrackBar() const { return trackBar_; }
  // The external viewer of the registry's "ViewFlash", else the desktop's; never from a CD-ROM.
  void OpenInViewer();

  // The operations of the flash_* commands.
  void Play();
  void Stop();   // stops and goes to the first frame
  void Pause();  // stops a playing movie; resumes one frame back otherwise

  // The classic player's properties: frames count from 0.
  int FrameNum() const;
  void SetFrameNum(int frame) { GotoFrame(frame); }
  void GotoFrame(int frame);
  int TotalFrames() const;
  bool Playing() const;
  void SetLoop(bool loop);
  bool Loop() const { return loop_; }

  void HandleFSCommand(const std::string& command, const std::string& args);
  // Null until the first movie is loaded.
  TFlashPlayer* Player() const { return player_.get(); }
  QTimer* PositionTimer() const { return timer_; }

  // How the program's drive is asked whether it is a CD-ROM (tests stand in for one).
  static std::function<uint8_t()> DriveTypeProbe;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Send(const std::string& action);
  void SyncTrackBar();
  TFlashPlayer& MakePlayer();

  std::unique_ptr<TFlashPlayer> player_;
  TSkTrackBar* trackBar_ = nullptr;
  QTimer* timer_;
  bool loop_ = false;
  bool loaded_ = false;
};

}  // namespace vedar
