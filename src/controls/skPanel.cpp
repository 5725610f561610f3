/*
 * Implements the sizing and centring shared by both panels, along with their mouse handling. A
 * width or height text is read in one of two ways. A percentage is stored and applied against the
 * parent's client rectangle. Plain pixels are set directly, and the stored percentage drops to 0.
 * Centring moves the panel to the middle of the parent's free space on each axis that is switched
 * on. Both panel classes accept their presses and double clicks and re-emit them as signals.
 */
#include "skPanel.h"

#include <QMouseEvent>
#include <QPainter>

#include "uUtils.h"

namespace vedar {
namespace {

// Returns the percentage of a "N%" text, or sets the pixel size and returns 0.
int ReadSize(QWidget* self, const std::string& value, void (*setPixels)(QWidget*, int)) {
  // Only the digits before the first '%' are read, so "50%" gives 50 and leaves the size alone
  // until ApplyPercentSizes runs.
  const size_t percent = value.find('%');
  if (percent != std::string::npos) return StrToInt(std::string_view(value).substr(0, percent));
  setPixels(self, StrToInt(value));
  return 0;
}

}  // namespace

void TPanelPlacement::SetWidthText(const std::string& value) {
  WidthPercent = ReadSize(self_, value, &SetWidth);
  ApplyPercentSizes();
}

void TPanelPlacement::SetHeightText(const std::string& value) {
  HeightPercent = ReadSize(self_, value, &SetHeight);
  ApplyPercentSizes();
}

void TPanelPlacement::ApplyPercentSizes() {
  const QWidget* parent = self_->parentWidget();
  if (!parent) return;
  // With a client width of 250 and 40%, the width becomes 250/100*40 = 80 rather than 100. A
  // percentage of 0, a client of size 0 or a missing parent leaves that size unchanged.
  const QRect client = ClientRect(parent);
  // Dividing first keeps the sizes the structure files were drawn with.
  if (WidthPercent != 0 && client.width() != 0)
    SetWidth(self_, BoundedPlace(static_cast<long long>(client.width() / 100) * WidthPercent));
  if (HeightPercent != 0 && client.height() != 0)
    SetHeight(self_, BoundedPlace(static_cast<long long>(client.height() / 100) * HeightPercent));
}

void TPanelPlacement::SetCentreH(bool on) {
  CentreH = on;
  if (on) Centre();
}

void TPanelPlacement::SetCentreV(bool on) {
  CentreV = on;
  if (on) Centre();
}

void TPanelPlacement::Centre() {
  const QWidget* parent = self_->parentWidget();
  if (!parent) return;
  // Centring measures against the parent's full size, not its client rectangle, so a panel wider
  // than its parent gets a negative left.
  if (CentreH) SetLeft(self_, (parent->width() - self_->width()) / 2);
  if (CentreV) SetTop(self_, (parent->height() - self_->height()) / 2);
}

void TPanelPlacement::RecomputePercents() {
  const QWidget* parent = self_->parentWidget();
  if (!parent) return;
  // A percentage is recomputed only if one is set and the parent is at least 100 pixels. For
  // example, a 300-wide panel in a 650-wide parent gives 300/6 = 50.
  if (WidthPercent != 0 && parent->width() / 100 != 0)
    WidthPercent = self_->width() / (parent->width() / 100);
  if (HeightPercent != 0 && parent->height() / 100 != 0)
    HeightPercent = self_->height() / (parent->height() / 100);
}

TSkPanel::TSkPanel(QWidget* parent) : QFrame(parent), TPanelPlacement(this) {
  setFrameShape(QFrame::NoFrame);
}

void TSkPanel::SetCaption(const std::string& caption) {
  caption_ = caption;
  update();
}

void TSkPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  // Without a caption, only the frame's own painting is done.
  if (caption_.empty()) return;
  QPainter painter(this);
  painter.drawText(contentsRect(), Qt::AlignCenter, ToQString(caption_));
}

void TSkPanel::mousePressEvent(QMouseEvent* event) {
  QFrame::mousePressEvent(event);
  // Handled here: the parent must not start a second drag.
  event->accept();
  if (event->button() == Qt::LeftButton) emit LeftMouseDown();
}

void TSkPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  QFrame::mouseDoubleClickEvent(event);
  event->accept();
  // A double click is signalled for every button, while a press is signalled only for the left
  // one.
  emit DoubleClicked();
}

TParentPanel::TParentPanel(QWidget* parent) : QFrame(parent), TPanelPlacement(this) {
  setFrameShape(QFrame::NoFrame);
  // The panel starts at 100 by 50 until placement gives it another size.
  resize(100, 50);
}

void TParentPanel::SetColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
  // Auto-fill makes the Window colour actually paint behind the children.
  setAutoFillBackground(true);
  update();
}

void TParentPanel::mousePressEvent(QMouseEvent* event) {
  QFrame::mousePressEvent(event);
  // Handled here: the parent must not start a second drag.
  event->accept();
  if (event->button() == Qt::LeftButton) emit LeftMouseDown();
}

void TParentPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  QFrame::mouseDoubleClickEvent(event);
  event->accept();
  emit DoubleClicked();
}

}  // namespace vedar
