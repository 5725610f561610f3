#include "skForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QProcess>
#include <QScreen>

#include "uOsPath.h"

namespace vedar {

TSkForm::TSkForm(QWidget* parent) : TThemeForm(parent) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  DefaultSystemMenu = new QMenu(this);
  SetSystemMenu(DefaultSystemMenu);
  // The window sees every key before the focused control does.
  qApp->installEventFilter(this);
  ClientArea()->installEventFilter(this);
  connect(this, &TThemeForm::ClientResized, this, [this](int w, int h) {
    if (ResizeHook) ResizeHook(w, h);
  });
  connect(this, &TThemeForm::HelpClicked, this, [this](QPoint pos) {
    if (!ActionHandler) return;
    RHelpAction a;
    a.Action = HelpAction;
    a.X = pos.x();
    a.Y = pos.y();
    ActionHandler(a);
  });
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TSkForm::~TSkForm() {
  qApp->removeEventFilter(this);
  if (modalLoop_) modalLoop_->quit();
}

void TSkForm::AddHotKey(const std::string& text) {
  HotKeys.Add(text, Notebook ? Notebook->CurrentIndex() : -1);
}

void TSkForm::SetSizeable(bool on) {
  SetResizable(on);
  SetMaximizeButton(on);
  Sizeable = on;
}

void TSkForm::SetDialog(bool on) {
  SetResizable(!on);
  SetMaximizeButton(!on);
  SetMinimizeButton(!on);
  DialogMode = on;
  EscClose = on;
}

void TSkForm::SetHelpButton(bool on) {
  TThemeForm::SetHelpButton(on);
  HelpButtonOn = on;
}

void TSkForm::DragMove() {
  if (Moving && !IsMaximized()) StartDragMove();
}

int TSkForm::ShowModal() {
  ModalResult = 0;
  setWindowModality(Qt::ApplicationModal);
  show();
  QEventLoop loop;
  modalLoop_ = &loop;
  connect(this, &TSkForm::Closed, &loop, &QEventLoop::quit);
  loop.exec();
  modalLoop_ = nullptr;
  setWindowModality(Qt::NonModal);
  return ModalResult;
}

void TSkForm::closeEvent(QCloseEvent* event) {
  TThemeForm::closeEvent(event);
  if (event->isAccepted()) emit Closed();
}

void TSkForm::showEvent(QShowEvent* event) {
  // Centred with the size its structure gave it, unless it was placed on purpose.
  if (!shownOnce_ && !PositionSet)
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - rect().center());
  shownOnce_ = true;
  if (!EffectName.empty()) SetAnimation(ToQString(EffectName), 500);
  TThemeForm::showEvent(event);
}

bool TSkForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(watched);
    // A key that a child leaves to its parents arrives again as the same event at an ancestor:
    // it is handled once. A new press may reuse the address, but not at an ancestor.
    const bool bubbling = event == lastKey_ && lastKeyWidget_ && w && w->isAncestorOf(lastKeyWidget_);
    if (w && w->window() == this && !bubbling) {
      lastKey_ = event;
      lastKeyWidget_ = w;
      auto* key = static_cast<QKeyEvent*>(event);
      HandleKeyDown(key->key(), key->modifiers());
    } else if (bubbling) {
      lastKeyWidget_ = w;
    }
  } else if (watched == ClientArea() && event->type() == QEvent::MouseButtonPress &&
             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    DragMove();
  }
  return TThemeForm::eventFilter(watched, event);
}

void TSkForm::HandleKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  const int index = HotKeys.Find(ShortCutOf(key, modifiers), Notebook ? Notebook->CurrentIndex() : -1);
  if (index >= 0 && ActionHandler) {
    RHelpAction a;
    a.Action = HotKeys.Action(index);
    ActionHandler(a);
  }
  const Qt::KeyboardModifiers mods =
      modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (key == Qt::Key_Escape && EscClose) close();
  if (mods == (Qt::ControlModifier | Qt::AltModifier)) {
    if (key == Qt::Key_Q) {
      QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
      QCoreApplication::exit(0);
    } else if (key == Qt::Key_E && ProgramDriveType() != kDriveCdRom) {
      ShellOpen(StructFile, "", "open");
    }
  }
}

}  // namespace vedar
