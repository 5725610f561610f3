#pragma once
// The animated picture control of structure files (type gif).
#include <QLabel>
#include <string>

class QBuffer;
class QMovie;

namespace vedar {

// An animated picture read through the archive lookup.
class TSkGif : public QLabel {
  Q_OBJECT
 public:
  explicit TSkGif(QWidget* parent = nullptr);

  // Loads and plays the file unless it is empty or already the loaded one. EPictureTooLarge (the
  // movie shown before stays) for a picture whose header claims too large a size.
  void Load(const std::string& file);
  const std::string& FileName() const { return fileName_; }
  QMovie* Movie() const { return movie_; }

 signals:
  void LeftMouseDown();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::string fileName_;
  QBuffer* buffer_ = nullptr;  // the movie reads from it while it plays
  QMovie* movie_ = nullptr;
};

}  // namespace vedar
