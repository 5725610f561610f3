#pragma once
// The window of every structure file: a themed frame with a hot-key table, the behaviours the
// structure files switch on (dragging, Escape, dialog mode, help button, opening effect) and the
// fields through which its structure engine drives it.
#include <QFont>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "skCommand.h"
#include "skHotKey.h"
#include "uNotebook.h"
#include "uText.h"
#include "uThemeForm.h"
#include "uUtils.h"

class QEventLoop;
class QMenu;

namespace vedar {

class THtmlViewer;
class TKeyPreview;

class TSkForm : public TThemeForm {
  Q_OBJECT
 public:
  explicit TSkForm(QWidget* parent = nullptr);
  ~TSkForm() override;

  std::string EffectName;
  bool EscClose = false;
  bool Moving = false;
  std::string StructFile;
  std::string InitAction;
  bool HelpButtonOn = false;
  bool DialogMode = false;
  std::function<void(const RHelpAction&)> ActionHandler;
  std::function<void(int, int)> ResizeHook;
  bool Sizeable = true;
  TStringList Constants;
  QMenu* DefaultSystemMenu = nullptr;  // owned through Qt
  QFont MessageFont;
  TColor MessageFontColor = 0;  // the colour part of message_font, for the message window
  std::string ButMax1;  // names followed by ";": shown while maximised
  std::string ButMax2;  // shown while not maximised
  TNotebook* Notebook = nullptr;  // created by the first Build
  TSkHotKey HotKeys;
  TColor PageColor = 0;  // 0: none
  std::string HelpAction;
  int ModalResult = 0;
  int Tag = 0;
  // The window was placed on purpose (left/top keys, a restored position): not centred at show.
  bool PositionSet = false;

  void AddHotKey(const std::string& text);
  void SetSizeable(bool on);
  void SetDialog(bool on);
  void SetHelpButton(bool on);
  // Moves the window with the mouse when `Moving` is on and it is not maximised.
  void DragMove();
  // Shows the window modally and returns its modal result once it is closed.
  int ShowModal();
  // The page that PageUp, PageDown, Home and End scroll when the control with the focus leaves
  // them to the window: the shown page that had the focus last, else the largest shown page.
  THtmlViewer* PagedViewer() const;

 signals:
  void Closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The window's own keys, seen before its hot keys wherever the focus is in the window; true when
  // the key was taken. Unlike a QShortcut this does not depend on the window being the platform's
  // active window (after a message box closes on a desktop without a window manager it is not).
  virtual bool OwnKey(int /*key*/, Qt::KeyboardModifiers /*modifiers*/) { return false; }
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Tab and Shift+Tab go through the controls in the order they stand on the window now.
  bool focusNextPrevChild(bool next) override;
  // A paging key that no control used scrolls the window's page.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class TKeyPreview;
  // Every key event of the application, once per widget it reaches.
  // True when the window acted on the key (it then goes no further).
  bool PreviewKey(QObject* watched, QEvent* event);
  bool HandleKeyDown(int key, Qt::KeyboardModifiers modifiers);

  bool shownOnce_ = false;
  const QEvent* lastKey_ = nullptr;
  QPointer<QWidget> lastKeyWidget_;
  QPointer<THtmlViewer> lastPage_;  // the page that had the focus last
  QMetaObject::Connection focusWatch_;
  TKeyPreview* keyPreview_ = nullptr;
  QEventLoop* modalLoop_ = nullptr;
};

}  // namespace vedar
