/*
 * A QPushButton with a plain-text label laid over it, 4 pixels inside each side, which shows the
 * caption so it can be aligned and wrapped; the button paints its frame and then a focus ring.
 */
#include "skButton.h"

#include <QLabel>

#include "uFocusRing.h"

namespace vedar {
namespace {
constexpr int kCaptionMargin = 4;
}

TSkButton::TSkButton(QWidget* parent) : QPushButton(parent), label_(new QLabel(this)) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_AlwaysShowToolTips);
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignCenter);
  // Clicks belong to the button.
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  label_->setGeometry(rect().adjusted(kCaptionMargin, 0, -kCaptionMargin, 0));
}

// Shows a hidden button and hides a shown one.
void TSkButton::ToggleVisible() { setVisible(isHidden()); }

void TSkButton::SetTransparent(bool on) { setFlat(on); }

void TSkButton::SetTextAlignment(TTextAlignment alignment) {
  Qt::Alignment h = Qt::AlignHCenter;
  if (alignment == TTextAlignment::Left) h = Qt::AlignLeft;
  if (alignment == TTextAlignment::Right) h = Qt::AlignRight;
  // Vertical centering is kept whatever the horizontal choice.
  label_->setAlignment(h | Qt::AlignVCenter);
}

void TSkButton::SetWordWrap(bool on) { label_->setWordWrap(on); }

void TSkButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  label_->setText(ToQString(caption));
  // The button's own text is not set here, so assistive tools get the caption through the
  // accessible name.
  setAccessibleName(label_->text());
}

void TSkButton::SetHint(const std::string& hint) { setToolTip(ToQString(hint)); }

void TSkButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  // Drawn after the button so the ring lies on top.
  PaintFocusRing(*this);
}

void TSkButton::resizeEvent(QResizeEvent* event) {
  QPushButton::resizeEvent(event);
  // The label follows every size change so the caption stays within the margins.
  label_->setGeometry(rect().adjusted(kCaptionMargin, 0, -kCaptionMargin, 0));
}

}  // namespace vedar
