#include "skImage.h"

namespace vedar {

TSkImage::TSkImage(QWidget* parent) : QLabel(parent) {}

}  // namespace vedar
