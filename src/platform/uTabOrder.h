#pragma once
// The order in which Tab goes through a window's controls: the order a person reads them where
// they stand at the moment, whatever order they were made in.
#include <QRect>
#include <cstddef>
#include <vector>

class QWidget;

namespace vedar {

// Indices of `boxes` in reading order. The boxes are cut into rows from top to bottom: boxes whose
// vertical extents overlap strongly (by at least half of the smaller extent) form one row, and a
// row grows by each box it takes, so a tall box takes the lines beside it. A row is cut into
// columns from left to right where no boxes overlap horizontally, a column into rows again, and so
// on while a cut divides something: a toolbar is read across, a stack of buttons beside a tall page
// down and then the page, a form beside a list line by line. A set that neither way divides is one
// row, read from left to right. O(n log n).
std::vector<size_t> ReadingOrder(const std::vector<QRect>& boxes);

// The places Tab stops at inside `root`, in reading order: shown, enabled widgets of a size that
// take the focus by Tab. A widget that takes the focus is one stop with everything inside it (a
// page with its form controls, a combo box with its editor, a spin box with its field); a scroll
// box is a container whose contents are stops of their own, and a stop itself only when it holds
// none. Other windows (menus) are not inside.
std::vector<QWidget*> TabStops(QWidget* root);

// The stop that Tab (`next`) or Shift+Tab moves to from `focus`, going round; null when `root`
// holds no stop. Tab goes to the stop after the one holding `focus`. Shift+Tab from a control
// inside a stop (the first form control of a page) goes to that stop itself, which comes before
// its controls, as a person tabbing forward met it; from the stop itself, to the one before.
// A focus in no stop goes to the first stop, or with Shift+Tab the last.
QWidget* NextTabStop(QWidget* root, QWidget* focus, bool next);

// Moves the window's focus on from its focus widget and brings the new one into view in the
// scroll boxes around it; false when `root` holds no stop.
bool MoveTabFocus(QWidget* root, bool next);

}  // namespace vedar
