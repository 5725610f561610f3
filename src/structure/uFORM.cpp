#include "uFORM.h"

#include <QGuiApplication>
#include <QScreen>

namespace vedar {

TfrmFORM::TfrmFORM(QWidget* parent) : TSkForm(parent) {
  // Its name keys the saved position of the sub-windows.
  setObjectName(QStringLiteral("frmFORM"));
  // The designed size of the plain sub-window; its structure file sets what it needs.
  setGeometry(200, 109, 783, 540);
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
}

}  // namespace vedar
