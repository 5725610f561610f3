#pragma once
#include <QComboBox>
#include <string>

#include "uText.h"

namespace vedar {

// A drop-down list whose items each carry a value besides the shown text.
//
// Typing in the editable form changes only the edit line: with no insertion and no key
// handling of its own, the selection (and so currentIndexChanged) changes only when an item is
// chosen, and no connection is ever taken away while the person types.
class TSkComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TSkComboBox(QWidget* parent = nullptr);

  std::string Action;

  bool ReadOnly() const { return readOnly_; }
  // Read-only: a drop-down list that discards typed characters; otherwise editable.
  void SetReadOnly(bool on);
  // Empty text adds nothing and yields 0; otherwise the new number of items.
  int AddItem(const std::string& text, const std::string& value);
  // Replaces the items by lines "text;value".
  void FillFromLines(const TStringList& lines);
  // An empty or missing file leaves the items as they are.
  void Load(const std::string& file);
  // Empty when nothing is selected.
  std::string SelectedValue() const;
  std::string ValueAt(int index) const;
  std::string Text() const { return FromQString(currentText()); }
  void SetCountLine(int count) { setMaxVisibleItems(count); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Turning the wheel over the box must not change the choice by accident.
  void wheelEvent(QWheelEvent* event) override;

 private:
  bool readOnly_ = false;
};

}  // namespace vedar
