#include "skHtmlGrid.h"

namespace vedar {

TskHtmlGrid::TskHtmlGrid(QWidget* parent) : QWidget(parent) {}

}  // namespace vedar
