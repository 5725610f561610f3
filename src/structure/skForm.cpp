#include "skForm.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScreen>

#include "uHtmlViewer.h"
#include "uOsPath.h"
#include "uTabOrder.h"

namespace vedar {

// The window sees every key before the focused control does. The application's filter is an
// object of its own: the window itself also filters some of its parts, and would see their keys
// twice.
class TKeyPreview : public QObject {
 public:
  explicit TKeyPreview(TSkForm* form) : QObject(form), form_(form) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    return (t == QEvent::KeyPress || t == QEvent::KeyRelease) && form_->PreviewKey(watched, event);
  }

 private:
  TSkForm* form_;
};

TSkForm::TSkForm(QWidget* parent) : TThemeForm(parent) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  DefaultSystemMenu = new QMenu(this);
  SetSystemMenu(DefaultSystemMenu);
  keyPreview_ = new TKeyPreview(this);
  qApp->installEventFilter(keyPreview_);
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
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!now || now->window() != this) return;
    for (QWidget* w = now; w && w != this; w = w->parentWidget())
      if (auto* page = qobject_cast<THtmlViewer*>(w)) lastPage_ = page;
  });
}

TSkForm::~TSkForm() {
  // The children go after this part of the window, and their focus changes with them.
  disconnect(focusWatch_);
  qApp->removeEventFilter(keyPreview_);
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
  // The keys go to the window that blocks all others, also where no window manager hands it the
  // focus (a kiosk desktop).
  raise();
  activateWindow();
  QEventLoop loop;
  modalLoop_ = &loop;
  connect(this, &TSkForm::Closed, &loop, &QEventLoop::quit);
  loop.exec();
  modalLoop_ = nullptr;
  setWindowModality(Qt::NonModal);
  return ModalResult;
}

THtmlViewer* TSkForm::PagedViewer() const {
  if (lastPage_ && lastPage_->isVisible() && lastPage_->window() == this) return lastPage_;
  THtmlViewer* largest = nullptr;
  qint64 largestArea = -1;
  for (THtmlViewer* page : findChildren<THtmlViewer*>()) {
    if (!page->isVisible() || page->window() != this) continue;
    const qint64 area = qint64{page->width()} * page->height();
    if (area > largestArea) {
      largest = page;
      largestArea = area;
    }
  }
  return largest;
}

bool TSkForm::focusNextPrevChild(bool next) {
  // Shift+Tab into a page from after it goes to the page's last link or control, as in a browser.
  if (!next) {
    QWidget* focus = focusWidget();
    auto* page = qobject_cast<THtmlViewer*>(NextTabStop(ClientArea(), focus, false));
    if (page && focus != page && !page->isAncestorOf(focus)) {
      page->FocusLastStop();
      return true;
    }
  }
  return MoveTabFocus(ClientArea(), next) || TThemeForm::focusNextPrevChild(next);
}

namespace {

// Controls that the paging keys belong to: lists, trees, text, numbers, choices, sliders, pages
// and scroll boxes. A text field uses Home and End and still passes PageUp and PageDown on to its
// parents, and a list may do the same once it has moved.
bool UsesPagingKeys(const QWidget* w) {
  return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSlider*>(w);
}

}  // namespace

void TSkForm::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool paging = key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
  if (paging && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    const QWidget* from = focusWidget();
    if (!from || !UsesPagingKeys(from))
      if (THtmlViewer* page = PagedViewer(); page && page->ScrollKey(key)) {
        event->accept();
        return;
      }
  }
  TThemeForm::keyPressEvent(event);
}

void TSkForm::closeEvent(QCloseEvent* event) {
  TThemeForm::closeEvent(event);
  if (!event->isAccepted()) return;
  // The window it was opened over takes the keys back, with the control that had the focus
  // there: without a window manager (a kiosk desktop) nothing else would give them to it.
  if (isActiveWindow() && parentWidget())
    if (QWidget* below = parentWidget()->window(); below && below->isVisible()) below->activateWindow();
  emit Closed();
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

bool TSkForm::PreviewKey(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(watched);
    // A key that a child leaves to its parents reaches each of its ancestors in turn as the
    // same event: it is handled at the first. The platform and QTest make each press in the
    // same place in memory as the one before, so the address alone does not tell a new press:
    // a release comes between two presses of a person, and a press that started at a strict
    // ancestor of where the last one stopped would need the focus to have moved up meanwhile.
    const bool bubbling = event == lastKey_ && lastKeyWidget_ && w && w != lastKeyWidget_ &&
                          w->isAncestorOf(lastKeyWidget_);
    if (bubbling) {
      lastKeyWidget_ = w;
    } else if (w && w->window() == this) {
      lastKey_ = event;
      lastKeyWidget_ = w;
      auto* key = static_cast<QKeyEvent*>(event);
      // A key the window acted on goes no further: what it ran may have opened a modal window,
      // whose loop saw the key's release, and the press must not come back as a new one.
      return HandleKeyDown(key->key(), key->modifiers());
    }
  } else if (event->type() == QEvent::KeyRelease) {
    lastKey_ = nullptr;
  }
  return false;
}

bool TSkForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ClientArea() && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    DragMove();
  }
  return TThemeForm::eventFilter(watched, event);
}

bool TSkForm::HandleKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  if (OwnKey(key, modifiers)) return true;
  bool taken = false;
  const int index = HotKeys.Find(ShortCutOf(key, modifiers), Notebook ? Notebook->CurrentIndex() : -1);
  if (index >= 0 && ActionHandler) {
    RHelpAction a;
    a.Action = HotKeys.Action(index);
    ActionHandler(a);
    taken = true;
  }
  const Qt::KeyboardModifiers mods =
      modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (key == Qt::Key_Escape && EscClose) {
    close();
    taken = true;
  }
  if (mods == (Qt::ControlModifier | Qt::AltModifier)) {
    if (key == Qt::Key_Q) {
      QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
      QCoreApplication::exit(0);
      taken = true;
    } else if (key == Qt::Key_E && ProgramDriveType() != kDriveCdRom) {
      ShellOpen(StructFile, "", "open");
      taken = true;
    }
  }
  return taken;
}

}  // namespace vedar
