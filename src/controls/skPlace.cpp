/*
 * Implements the hide-and-show toggle that puts a control back at its remembered place.
 */
#include "skPlace.h"

#include <QWidget>

#include "uAlignLayout.h"

namespace vedar {

void TRememberedPlace::ToggleVisible(QWidget* control) {
  const bool wasVisible = !control->isHidden();
  if (wasVisible) {
    Left = control->x();
    Top = control->y();
    Known = true;
  }
  control->setVisible(!wasVisible);
  // Only a show that follows a hide through this method moves the control back, and its present
  // size is kept.
  if (!wasVisible && Known)
    SetBounds(control, QRect(Left, Top, control->width(), control->height()));
}

}  // namespace vedar
