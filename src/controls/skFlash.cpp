/*
 * Constructs an empty container widget with the given parent.
 */
#include "skFlash.h"

namespace vedar {

TSkFlash::TSkFlash(QWidget* parent) : QWidget(parent) {}

}  // namespace vedar
