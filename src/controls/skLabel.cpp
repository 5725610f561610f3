#include "skLabel.h"

#include <QApplication>
#include <QMouseEvent>

#include "uAlignLayout.h"

namespace vedar {

// Keeps the full caption in caption_ and shows it whole or cut at a word to fit the width.
// SetCaption, SetAutoSize and SetWordWrap go through ApplyCaption, which resizes the label to its
// text when auto-sizing is on and then calls ApplyShorten. A resize or a change of look calls
// ApplyShorten again, so the shown text always comes from the full caption, never from an earlier
// shortened one. Mouse presses and releases become the Clicked and LeftMouseDown signals.
TSkLabel::TSkLabel(QWidget* parent) : QLabel(parent) {
  // Captions are plain text: a '<' must not turn one into markup.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TSkLabel::SetCaption(const std::string& caption) {
  // The full text; what setText shows may be a shortened copy of it.
  caption_ = caption;
  ApplyCaption();
}

void TSkLabel::SetShorten(bool on) {
  shorten_ = on;
  ApplyShorten();
}

void TSkLabel::SetAutoSize(bool on) {
  autoSize_ = on;
  ApplyCaption();
}

void TSkLabel::ApplyCaption() {
  if (autoSize_) {
    setText(ToQString(caption_));
    // Wrapped text keeps its width and takes the height it needs.
    const QSize size = wordWrap() ? QSize(width(), heightForWidth(width())) : sizeHint();
    if (size != this->size()) SetBounds(this, QRect(pos(), size));
  }
  ApplyShorten();
}

void TSkLabel::ApplyShorten() {
  const QFontMetrics metrics = fontMetrics();
  const int room = contentsRect().width();
  const auto advance = [&](const std::string& s) {
    return metrics.horizontalAdvance(ToQString(s));
  };
  // Shown whole when there is nothing to cut, shortening is off, or the whole caption already
  // fits.
  if (caption_.empty() || !shorten_ || advance(caption_) <= room) {
    setText(ToQString(caption_));
    return;
  }
  std::string rest = caption_;
  // Drops one word from the end per pass: for "one two three" the first pass tries "one two...",
  // the next "one...". Once no blank is left, rest becomes empty and the loop stops.
  for (;;) {
    const size_t blank = rest.rfind(' ');
    rest.resize(blank == std::string::npos ? 0 : blank);
    if (rest.empty() || advance(rest + "...") <= room) break;
  }
  // Not even the dots fit: the shown caption stays as it is.
  if (advance(rest + "...") <= room) setText(ToQString(rest + "..."));
}

void TSkLabel::SetUrlLook(bool on) {
  QFont f = font();
  f.setUnderline(on);
  setFont(f);
  QPalette p = palette();
  p.setColor(QPalette::WindowText,
             on ? QColor(0, 0, 255) : QApplication::palette(this).color(QPalette::WindowText));
  setPalette(p);
  if (on)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
  ApplyShorten();  // the font's width may have changed
}

void TSkLabel::SetTextAlignment(TTextAlignment alignment) {
  Qt::Alignment h = Qt::AlignLeft;
  if (alignment == TTextAlignment::Right) h = Qt::AlignRight;
  if (alignment == TTextAlignment::Center) h = Qt::AlignHCenter;
  // Only the horizontal part changes; the vertical alignment the label already has is kept.
  setAlignment(h | (this->alignment() & Qt::AlignVertical_Mask));
}

void TSkLabel::SetWordWrap(bool on) {
  setWordWrap(on);
  if (autoSize_) ApplyCaption();
}

void TSkLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  ApplyShorten();
}

void TSkLabel::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // Accepted so that the press does not reach the parent.
  event->accept();
  pressed_ = true;
  emit LeftMouseDown();
}

void TSkLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // pressed_ makes a click need both the press and the release on this label; a release that
  // started elsewhere is ignored.
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  if (rect().contains(event->position().toPoint())) emit Clicked();
}

}  // namespace vedar
