/*
 * A label that shows a decoded image as its pixmap and reports left-button presses as a signal.
 */
#include "skPic.h"

#include <QImage>
#include <QMouseEvent>
#include <QPixmap>

namespace vedar {

TSkPic::TSkPic(QWidget* parent) : QLabel(parent) {}

void TSkPic::SetPicture(const QImage& picture) { setPixmap(QPixmap::fromImage(picture)); }

void TSkPic::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  // Other buttons get only the label's default handling and no signal.
  if (event->button() != Qt::LeftButton) return;
  event->accept();
  emit LeftMouseDown();
}

}  // namespace vedar
