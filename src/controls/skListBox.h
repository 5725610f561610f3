#pragma once
#include <QListWidget>
#include <string>

namespace vedar {

// A list whose items each carry a value besides the shown text.
class TSkListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TSkListBox(QWidget* parent = nullptr);

  std::string Action;

  void AddItem(const std::string& text, const std::string& value);
  // Lines "text#;#value" (a line without "#;#" is all text); an empty or missing file leaves
  // the list as it is.
  void Load(const std::string& file);
  // Empty for an index out of range.
  std::string ValueAt(int index) const;
  std::string CurrentActionValue() const { return ValueAt(currentRow()); }
  void SetMultiSelect(bool on);

 signals:
  void ItemDoubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vedar
