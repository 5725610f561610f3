/*
 * A progress bar that starts empty on a 0 to 100 scale.
 */
#include "skProgressBar.h"

namespace vedar {

TSkProgressBar::TSkProgressBar(QWidget* parent) : QProgressBar(parent) {
  setRange(0, 100);
  setValue(0);
}

}  // namespace vedar
