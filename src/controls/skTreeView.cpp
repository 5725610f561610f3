#include "skTreeView.h"

namespace vedar {

TSkTree::TSkTree(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
}

}  // namespace vedar
