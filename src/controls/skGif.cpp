// The animated picture control.
#include "skGif.h"

#include <QBuffer>
#include <QMouseEvent>
#include <QMovie>

#include "gPack.h"
#include "uPicture.h"

namespace vedar {

TSkGif::TSkGif(QWidget* parent) : QLabel(parent) {}

void TSkGif::Load(const std::string& file) {
  if (file.empty() || file == fileName_) return;
  fileName_ = file;
  TPack pack(file);
  // Every frame is as large as the header claims: a hostile one is refused before it plays.
  const QSize claimed = PictureSize(pack.Bytes());
  if (claimed.isValid() && !PictureSizeAllowed(claimed)) CheckPictureSize(pack.Bytes(), file);
  // The old movie goes before the buffer it reads.
  setMovie(nullptr);
  delete movie_;
  delete buffer_;
  buffer_ = new QBuffer(this);
  const QByteArray format = PictureFormat(pack.Bytes());
  buffer_->setData(QByteArray::fromStdString(pack.Take()));
  buffer_->open(QIODevice::ReadOnly);
  movie_ = new QMovie(buffer_, format, this);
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
