#include "skGif.h"

#include <QBuffer>
#include <QMouseEvent>
#include <QMovie>

#include "gPack.h"

namespace vedar {

TSkGif::TSkGif(QWidget* parent) : QLabel(parent) {}

void TSkGif::Load(const std::string& file) {
  if (file.empty() || file == fileName_) return;
  fileName_ = file;
  TPack pack(file);
  // The old movie goes before the buffer it reads.
  setMovie(nullptr);
  delete movie_;
  delete buffer_;
  buffer_ = new QBuffer(this);
  buffer_->setData(QByteArray::fromStdString(pack.Take()));
  buffer_->open(QIODevice::ReadOnly);
  movie_ = new QMovie(buffer_, QByteArray(), this);
  setMovie(movie_);
  movie_->start();
}

void TSkGif::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  event->accept();
  emit LeftMouseDown();
}

}  // namespace vedar
