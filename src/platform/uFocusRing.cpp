/*
 * Draws a dark solid rectangle and a light dotted one, inset, over a widget while its owner has
 * the focus.
 */
#include "uFocusRing.h"

#include <QPainter>
#include <QPen>
#include <QWidget>

namespace vedar {

void PaintFocusRing(QWidget& widget) { PaintFocusRing(widget, widget); }

void PaintFocusRing(QWidget& surface, const QWidget& owner) {
  if (!owner.hasFocus()) return;
  QPainter p(&surface);
  const QRect r = surface.rect();
  // Under 8 pixels a side, there is no room for both inset rectangles.
  if (r.width() < 8 || r.height() < 8) return;
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x1A, 0x1A, 0x1A), 2));
  p.drawRect(QRectF(r).adjusted(2, 2, -2, -2));
  p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 1, Qt::DotLine));
  p.drawRect(QRectF(r).adjusted(3.5, 3.5, -3.5, -3.5));
}

}  // namespace vedar
