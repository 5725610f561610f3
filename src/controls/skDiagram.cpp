#include "skDiagram.h"

namespace vedar {

TskDiagram::TskDiagram(QWidget* parent) : QWidget(parent) {}

}  // namespace vedar
