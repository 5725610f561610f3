#include "skHTML.h"

#include <QPalette>

namespace vedar {

TSkHtml::TSkHtml(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

}  // namespace vedar
