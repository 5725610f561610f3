/*
 * Keeps, for each shown item, a value stored in the item's Qt::UserRole data as raw bytes. AddItem
 * writes the value there and ValueAt reads it back. Load fills the list from "text#;#value" lines.
 * The focus ring is painted over the list after the base painting, and a double click is passed on
 * as ItemDoubleClicked.
 */
#include "skListBox.h"

#include "gPackUtils.h"
#include "uFocusRing.h"

namespace vedar {

void TSkListBox::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  // Over the skin, which shows no focus.
  PaintFocusRing(*viewport(), *this);
}
namespace {
// The value is held as a QByteArray, so the std::string's bytes come back unchanged.
constexpr int kValueRole = Qt::UserRole;
}

TSkListBox::TSkListBox(QWidget* parent) : QListWidget(parent) {
  // Re-emitted without the item; listeners read the current row.
  connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit ItemDoubleClicked(); });
}

void TSkListBox::AddItem(const std::string& text, const std::string& value) {
  auto* item = new QListWidgetItem(ToQString(text), this);
  item->setData(kValueRole, QByteArray::fromStdString(value));
}

void TSkListBox::Load(const std::string& file) {
  const std::unique_ptr<TStringList> lines = LoadStringList(file);
  if (lines->empty()) return;
  clear();
  static const std::string kSeparator = "#;#";
  for (const std::string& line : *lines) {
    // Only the first "#;#" splits the line: "Apple#;#a#;#b" gives the text "Apple" and the value
    // "a#;#b".
    const size_t at = line.find(kSeparator);
    if (at == std::string::npos)
      AddItem(line, std::string());
    else
      AddItem(line.substr(0, at), line.substr(at + kSeparator.size()));
  }
}

std::string TSkListBox::ValueAt(int index) const {
  const QListWidgetItem* it = item(index);
  return it ? it->data(kValueRole).toByteArray().toStdString() : std::string();
}

void TSkListBox::SetMultiSelect(bool on) {
  setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

}  // namespace vedar
