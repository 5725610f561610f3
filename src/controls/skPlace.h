#pragma once
// Where a control was before it was hidden, so that showing it again puts it back there even
// when the layout moved it meanwhile.
class QWidget;

namespace vedar {

struct TRememberedPlace {
  int Left = 0;
  int Top = 0;
  bool Known = false;  // nothing to restore before the control was hidden once this way

  // Remembers the place of a visible control, flips its visibility, and restores the place
  // when the control became visible.
  void ToggleVisible(QWidget* control);
};

}  // namespace vedar
