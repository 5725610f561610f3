#pragma once
#include <QLineEdit>
#include <QPointer>
#include <string>

namespace vedar {

// A one-line input that can be limited to digits.
class TSkEditBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TSkEditBox(QWidget* parent = nullptr);

  std::string Action;
  bool OnlyNumber = false;  // typed characters other than 0-9 are discarded
  int Minimum = 0;
  QPointer<TSkEditBox> MinLink;  // not owned

  // The text as a number when OnlyNumber is on; 0 for an empty or unreadable text.
  int Value() const;
  // Kept only when that box takes digits only.
  void SetMinLink(TSkEditBox* box);
  void SetHint(const std::string& hint);

 signals:
  // Qt::Key_Return and Qt::Key_Enter both mean Enter.
  void KeyReleased(int key);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace vedar
