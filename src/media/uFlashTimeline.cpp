#include "uFlashTimeline.h"

#include <QPainter>
#include <algorithm>

#include "uText.h"
#include "uUtils.h"

namespace vedar {

TFlashTimeline::TFlashTimeline(QWidget* parent) : QWidget(parent) {
  clock_.setTimerType(Qt::PreciseTimer);
  connect(&clock_, &QTimer::timeout, this, &TFlashTimeline::Tick);
}

void TFlashTimeline::Load(const std::string& file, const TSwfMovie& movie) {
  clock_.stop();
  file_ = file;
  actions_ = movie.FrameActions();
  version_ = movie.Version();
  // An ActionScript 3 movie's frames run code this core cannot read: it is shown as loaded and
  // counts its frames, no more.
  if (movie.ActionScript3()) actions_.clear();
  total_ = movie.TotalFrames();
  frame_ = 0;
  loaded_ = true;
  clock_.setInterval(std::max(1, static_cast<int>(1000 / movie.FrameRate())));
  playing_ = total_ > 0;
  RunFrame(0);
  if (playing_) clock_.start();
  update();
}

void TFlashTimeline::Play() {
  if (!loaded_ || total_ == 0) return;
  playing_ = true;
  clock_.start();
}

void TFlashTimeline::Stop() {
  playing_ = false;
  clock_.stop();
  update();
}

void TFlashTimeline::GotoFrame(int frame) {
  if (!loaded_ || total_ == 0) return;
  frame_ = std::clamp(frame, 0, total_ - 1);
  RunFrame(frame_);
  update();
}

void TFlashTimeline::Tick() {
  if (!playing_) {
    clock_.stop();
    return;
  }
  if (frame_ + 1 < total_) {
    ++frame_;
  } else if (loop_) {
    frame_ = 0;
  } else {
    Stop();  // the end of a movie that does not loop
    return;
  }
  RunFrame(frame_);
  update();
}

void TFlashTimeline::RunFrame(int frame) {
  if (frame < 0 || static_cast<size_t>(frame) >= actions_.size()) return;
  // A copy: a command may load another movie into this player.
  const std::vector<RSwfAction> list = actions_[static_cast<size_t>(frame)];
  for (const RSwfAction& a : list) {
    switch (a.kind) {
      case RSwfAction::Stop:
        playing_ = false;
        clock_.stop();
        break;
      case RSwfAction::Play:
        playing_ = true;
        clock_.start();
        break;
      case RSwfAction::GotoFrame:
        // The target's own actions wait for the next step, so two frames that go to each other
        // cannot run without end.
        frame_ = std::clamp(a.frame, 0, std::max(0, total_ - 1));
        break;
      case RSwfAction::FsCommand:
        if (OnCommand) OnCommand(SwfTextTo1251(a.command, version_), SwfTextTo1251(a.args, version_));
        break;
    }
  }
}

void TFlashTimeline::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0xEE, 0xEE, 0xEE));
  p.setPen(QColor(0x99, 0x99, 0x99));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setPen(QColor(0x44, 0x44, 0x44));
  QString text = ToQString(T1251("Flash-ролик"));
  if (loaded_) {
    text += QStringLiteral(" «%1»\n").arg(ToQString(ExtractFileName(file_)));
    text += ToQString(T1251("кадр ")) + QString::number(frame_ + 1) + ToQString(T1251(" из ")) +
            QString::number(total_);
  }
  text += ToQString(T1251("\nПроигрыватель Flash недоступен: ролик можно открыть в программе просмотра."));
  p.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, text);
}

}  // namespace vedar
