/*
 * Constructs the media widget as a plain QWidget child of parent.
 */
#include "skMedia.h"

namespace vedar {

TSkMedia::TSkMedia(QWidget* parent) : QWidget(parent) {}

}  // namespace vedar
