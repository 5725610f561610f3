#include "skListImg.h"

namespace vedar {

TListImg::TListImg(QWidget* parent) : QWidget(parent) {}

}  // namespace vedar
