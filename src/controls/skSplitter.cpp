/*
 * Implements the splitter bar that resizes the neighbour given by AlignedNeighbour. It changes
 * heights for a top or bottom align and widths otherwise. A drag keeps the neighbour's size and
 * the pointer position from the press. It then applies the pointer's movement, multiplied by the
 * align's sign, and reapplies the parent's layout.
 */
#include "skSplitter.h"

#include <QMouseEvent>
#include <algorithm>

#include "uAlignLayout.h"

namespace vedar {

TSkSplitter::TSkSplitter(QWidget* parent) : QWidget(parent) {
  resize(3, 100);
  setCursor(Qt::SplitHCursor);
}

bool TSkSplitter::Vertical() const {
  const TAlign a = GetAlign(this);
  return a == TAlign::Top || a == TAlign::Bottom;
}

int TSkSplitter::Sign() const {
  // The splitter follows the pointer: a right or bottom neighbour lies on the far side.
  const TAlign a = GetAlign(this);
  return a == TAlign::Right || a == TAlign::Bottom ? -1 : 1;
}

void TSkSplitter::Resize(QWidget* n, int size) {
  // The size never goes below the neighbour's minimum on that axis.
  if (Vertical())
    SetHeight(n, std::max(size, n->minimumHeight()));
  else
    SetWidth(n, std::max(size, n->minimumWidth()));
  if (QWidget* parent = parentWidget()) ApplyLayout(parent);
}

void TSkSplitter::DragBy(int delta) {
  if (QWidget* n = AlignedNeighbour(this))
    Resize(n, (Vertical() ? n->height() : n->width()) + Sign() * delta);
}

void TSkSplitter::enterEvent(QEnterEvent* event) {
  // The align arrives after construction.
  setCursor(Vertical() ? Qt::SplitVCursor : Qt::SplitHCursor);
  QWidget::enterEvent(event);
}

void TSkSplitter::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  neighbour_ = AlignedNeighbour(this);
  // Without a neighbour, no drag starts.
  if (!neighbour_) return;
  dragging_ = true;
  const QPoint p = event->globalPosition().toPoint();
  startPos_ = Vertical() ? p.y() : p.x();
  startSize_ = Vertical() ? neighbour_->height() : neighbour_->width();
}

void TSkSplitter::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !neighbour_) return;
  const QPoint p = event->globalPosition().toPoint();
  // For a right-aligned splitter the sign is -1, so moving the pointer 20 pixels left makes a
  // 200-wide neighbour 220 wide.
  Resize(neighbour_, startSize_ + Sign() * ((Vertical() ? p.y() : p.x()) - startPos_));
}

void TSkSplitter::mouseReleaseEvent(QMouseEvent* event) {
  dragging_ = false;
  neighbour_ = nullptr;
  QWidget::mouseReleaseEvent(event);
}

}  // namespace vedar
