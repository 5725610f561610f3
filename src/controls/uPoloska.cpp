// The diagram's bar: its layout arithmetic and its drawing.
#include "uPoloska.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "uText.h"

namespace vedar {

// With 'g' and 15 significant digits, 0.1 prints as "0.1", not as a long binary expansion, and
// 1234567 prints with no separators.
std::string BarNumberText(double value) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return FromQString(locale.toString(value, 'g', 15));
}

TPoloska::TPoloska(QWidget* parent)
    : QWidget(parent),
      ownCaptionFont_(std::make_unique<QFont>(QStringLiteral("Verdana"))),
      ownNumberFont_(std::make_unique<QFont>(QStringLiteral("Verdana"))) {
  // The bar starts out pointing at the fonts it owns. Whoever repoints these must keep the new
  // fonts alive as long as the bar.
  CaptionFont = ownCaptionFont_.get();
  NumberFont = ownNumberFont_.get();
  resize(150, 20);
}

TPoloska::~TPoloska() = default;

void TPoloska::SetValue(double x) { value_ = x; }

void TPoloska::Layout(int w, int h) {
  // Example: w = 150, Margin 2, Maximum 100 gives Scale 1.46, so a value of 50 ends the bar at x =
  // 73. A zero maximum gives Scale 0, which leaves the bar empty.
  Scale = Maximum == 0 ? 0 : (w - 2.0 * Margin) / Maximum;
  // Halves go to the even neighbour. A negative value, or one past a lowered maximum, would
  // reach outside the bar's room: the coloured part stays between the margins.
  double right = std::nearbyint(Scale * value_);
  // A NaN or infinite product becomes 0, which the clamp then lifts to Margin, giving an empty
  // bar.
  if (!std::isfinite(right)) right = 0;
  // The max keeps the upper bound from falling below the lower one when w < 2 * Margin, as
  // std::clamp requires.
  right = std::clamp(right, static_cast<double>(Margin), std::max<double>(Margin, w - Margin));
  const int bottom = h - Margin - SeparatorHeight;
  BarRect = {Margin, Margin, static_cast<int>(right), bottom};
  TextRect = {Margin + 5, Margin, w - 2 * Margin, bottom};
  SeparatorRect = {0, h - SeparatorHeight, w, h};
  NumberText = BarNumberText(value_);
}

// SetValue does not lay out, so a changed value or Maximum shows only after this call or a resize.
void TPoloska::Refresh() {
  Layout(width(), height());
  update();
}

void TPoloska::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout(width(), height());
}

void TPoloska::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Background);
  if (value_ != 0) p.fillRect(BarRect.ToQRect(), BarColor);
  p.fillRect(SeparatorRect.ToQRect(), SeparatorColor);
  const QRect text = TextRect.ToQRect();
  const int flags = Qt::TextSingleLine | Qt::AlignVCenter;
  p.setFont(*CaptionFont);
  p.setPen(CaptionColor);
  p.drawText(text, flags | Qt::AlignLeft, ToQString(Caption));
  p.setFont(*NumberFont);
  p.setPen(NumberColor);
  p.drawText(text, flags | Qt::AlignRight, ToQString(NumberText));
}

}  // namespace vedar
