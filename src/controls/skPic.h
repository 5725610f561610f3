/*
 * Declares the picture label whose left presses are signalled as LeftMouseDown.
 */
#pragma once
#include <QLabel>

class QImage;

namespace vedar {

class TSkPic : public QLabel {
  Q_OBJECT
 public:
  explicit TSkPic(QWidget* parent = nullptr);
  void SetPicture(const QImage& picture);

 signals:
  void LeftMouseDown();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace vedar
