/*
 * Constructs the menu entry; only the QAction base takes the parent.
 */
#include "skItem.h"

namespace vedar {

TSkItem::TSkItem(QObject* parent) : QAction(parent) {}

}  // namespace vedar
