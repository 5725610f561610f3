#pragma once
// The go-to-page dialog of the print preview.
#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

namespace vedar {

class TGoPageForm : public QDialog {
  Q_OBJECT
 public:
  explicit TGoPageForm(QWidget* parent = nullptr);

  QLabel* lbIMessage;
  QSpinBox* PageNum;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace vedar
