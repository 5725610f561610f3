/*
 * Stores each item's value string as its Qt item data and fills items from "text;value" lines or a
 * file. Read-only makes the box a non-editable list that drops typed printable keys.
 */
#include "skComboBox.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include "gPackUtils.h"

namespace vedar {

TSkComboBox::TSkComboBox(QWidget* parent) : QComboBox(parent) {
  SetReadOnly(false);
}

void TSkComboBox::SetReadOnly(bool on) {
  readOnly_ = on;
  setEditable(!on);
  // Typed text never becomes an item without a value.
  if (!on) setInsertPolicy(QComboBox::NoInsert);
}

int TSkComboBox::AddItem(const std::string& text, const std::string& value) {
  if (text.empty()) return 0;
  addItem(ToQString(text), QByteArray::fromStdString(value));
  // The count after adding is the new item's index plus one.
  return count();
}

void TSkComboBox::FillFromLines(const TStringList& lines) {
  clear();
  for (const std::string& line : lines) {
    // Only the first ";" splits, so "a;b;c" shows "a" with the value "b;c".
    const size_t at = line.find(';');
    if (at == std::string::npos)
      AddItem(line, std::string());
    else
      AddItem(line.substr(0, at), line.substr(at + 1));
  }
}

void TSkComboBox::Load(const std::string& file) {
  const std::unique_ptr<TStringList> lines = LoadStringList(file);
  if (!lines->empty()) FillFromLines(*lines);
}

std::string TSkComboBox::ValueAt(int index) const {
  if (index < 0 || index >= count()) return std::string();
  return itemData(index).toByteArray().toStdString();
}

std::string TSkComboBox::SelectedValue() const { return ValueAt(currentIndex()); }

void TSkComboBox::keyPressEvent(QKeyEvent* event) {
  // Only printable text is swallowed, so arrow keys, Enter and Escape still move through or open
  // the list.
  if (readOnly_ && !event->text().isEmpty() && event->text().at(0).isPrint()) {
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void TSkComboBox::wheelEvent(QWheelEvent* event) { event->accept(); }

}  // namespace vedar
