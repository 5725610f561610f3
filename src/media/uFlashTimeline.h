#pragma once
// The timeline core of the Flash control: a frame clock at the movie's rate that runs the
// frames' own stop, play and go-to actions and sends the fscommands found in them at their
// frames, and loops or stops at the end. It draws no movie: its widget shows which movie plays
// and where, as the stand-in for a missing web engine, and it is what the engine-level tests
// play movies with.
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "uFlashPlayer.h"
#include "uSwfMovie.h"

namespace vedar {

class TFlashTimeline : public QWidget, public TFlashPlayer {
  Q_OBJECT
 public:
  explicit TFlashTimeline(QWidget* parent = nullptr);
  QWidget* Widget() override { return this; }
  void Load(const std::string& file, const TSwfMovie& movie) override;
  void Play() override;
  void Stop() override;
  void GotoFrame(int frame) override;
  int CurrentFrame() const override { return frame_; }
  int TotalFrames() const override { return total_; }
  bool Playing() const override { return playing_; }
  void SetLoop(bool loop) override { loop_ = loop; }
  bool CanSeek() const override { return total_ > 0; }

  // One step of the clock, as the timer makes it.
  void Tick();
  const QTimer& Clock() const { return clock_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void RunFrame(int frame);

  QTimer clock_;
  std::string file_;
  std::vector<std::vector<RSwfAction>> actions_;
  int version_ = 0;
  int frame_ = 0;
  int total_ = 0;
  bool playing_ = false;
  bool loop_ = false;
  bool loaded_ = false;
};

}  // namespace vedar
