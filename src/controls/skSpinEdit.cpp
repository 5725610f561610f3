#include "skSpinEdit.h"

#include <climits>

namespace vedar {

TSkSpinEdit::TSkSpinEdit(QWidget* parent) : QSpinBox(parent) {
  // Qt's own range would clamp typed values silently; the own limits do it instead.
  setRange(INT_MIN, INT_MAX);
  setValue(0);
  connect(this, &QSpinBox::valueChanged, this, &TSkSpinEdit::Changed);
}

void TSkSpinEdit::SetMinimum(int min) {
  min_ = min;
  if (min_ > value()) setValue(min_);
}

void TSkSpinEdit::SetMaximum(int max) {
  max_ = max;
  if (value() > max_) setValue(max_);
}

void TSkSpinEdit::Changed(int value) {
  int clamped = value < min_ ? min_ : value;
  if (clamped > max_) clamped = max_;
  // The clamped value comes back through here and reports the change once.
  if (clamped != value) return setValue(clamped);
  if (OnChange) OnChange();
}

}  // namespace vedar
