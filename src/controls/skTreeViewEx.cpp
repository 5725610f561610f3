#include "skTreeViewEx.h"

namespace vedar {

TSkTreeEx::TSkTreeEx(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
}

}  // namespace vedar
