// The go-to-page dialog.
#include "Gopage.h"

#include <QGuiApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

namespace vedar {

// A fixed-size dialog whose children are placed by absolute coordinates.
TGoPageForm::TGoPageForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Перейти на страницу"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(231, 138);
  auto* group = new QGroupBox(this);
  group->setGeometry(8, 8, 215, 81);
  lbIMessage = new QLabel(QStringLiteral("Перейти на страницу"), group);
  lbIMessage->setObjectName(QStringLiteral("lbIMessage"));
  lbIMessage->setGeometry(12, 14, 190, 20);
  // The message takes the parent's font when there is a parent.
  if (parent) lbIMessage->setFont(parent->font());
  PageNum = new QSpinBox(group);
  PageNum->setObjectName(QStringLiteral("PageNum"));
  PageNum->setGeometry(12, 40, 100, 24);
  // Pages start at 1; the maximum stays at QSpinBox's default unless a caller sets it.
  PageNum->setMinimum(1);
  PageNum->setValue(1);
  // The dialog filters the spin box's keys and focus to add its Enter and select-on-focus
  // handling.
  PageNum->installEventFilter(this);
  OKBtn = new QPushButton(QStringLiteral("Ok"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setGeometry(40, 100, 75, 27);
  CancelBtn = new QPushButton(QStringLiteral("Отмена"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setGeometry(124, 100, 75, 27);
  // Enter belongs to the spin edit's own handling below, not to a default button.
  OKBtn->setAutoDefault(false);
  CancelBtn->setAutoDefault(false);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  // Focusing the dialog focuses the spin box, so its number is selected at once.
  setFocusProxy(PageNum);
}

bool TGoPageForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PageNum) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Clicking OK runs the same accept() as a mouse click.
        OKBtn->click();
        return true;
      }
    } else if (event->type() == QEvent::FocusIn) {
      // Entering the field selects its number, so typing replaces it.
      QTimer::singleShot(0, PageNum, [spin = PageNum] { spin->selectAll(); });
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TGoPageForm::keyReleaseEvent(QKeyEvent* event) {
  // Escape is acted on when the key is released.
  if (event->key() == Qt::Key_Escape) reject();
  QDialog::keyReleaseEvent(event);
}

}  // namespace vedar
