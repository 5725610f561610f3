#include "skTrackBar.h"

namespace vedar {

TSkTrackBar::TSkTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setTickPosition(QSlider::NoTicks);
  setAttribute(Qt::WA_AlwaysShowToolTips);
}

}  // namespace vedar
