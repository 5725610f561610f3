#pragma once
#include <QPointer>
#include <QWidget>
#include <string>

#include "skPlace.h"

namespace vedar {

// A bar that resizes its aligned neighbour when dragged.
class TSkSplitter : public QWidget {
  Q_OBJECT
 public:
  explicit TSkSplitter(QWidget* parent = nullptr);

  std::string Action;
  TRememberedPlace Remembered;

  void ToggleVisibleKeepPosition() { Remembered.ToggleVisible(this); }
  // Resizes the neighbour as a drag by `delta` pixels (along the splitter's axis) would.
  void DragBy(int delta);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool Vertical() const;  // top/bottom: resizes heights
  int Sign() const;
  void Resize(QWidget* neighbour, int size);
  QPointer<QWidget> neighbour_;
  int startSize_ = 0;
  int startPos_ = 0;
  bool dragging_ = false;
};

}  // namespace vedar
