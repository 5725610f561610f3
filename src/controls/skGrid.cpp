#include "skGrid.h"

namespace vedar {

TSkGrid::TSkGrid(QWidget* parent) : QTableWidget(parent) {}

}  // namespace vedar
