#pragma once
// The position bar: a horizontal slider that the media and Flash controls drive and listen to.
#include <QSlider>
#include <string>

namespace vedar {

class TSkTrackBar : public QSlider {
  Q_OBJECT
 public:
  explicit TSkTrackBar(QWidget* parent = nullptr);
  std::string Action;

 signals:
  // The left button went down or up over the bar; sent after the bar has moved for it, so the
  // position read then is the one the user chose.
  void LeftMouseDown();
  void LeftMouseUp();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace vedar
