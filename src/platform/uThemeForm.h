#pragma once
// The program's window frame. Every window is frameless and draws its own caption bar and frame,
// so that style sheets can skin each part by its object name; the content goes into ClientArea().
#include <QColor>
#include <QCursor>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QMenu;
class QPropertyAnimation;
class QShortcut;
class QToolButton;

namespace vedar {

// No window is made wider or taller than this, whatever a structure file asks of its size or its
// minimum size: no screen is that large, and the window's picture in memory grows with its area.
inline constexpr int kMaxWindowSide = 8192;

class TThemeFormDragFilter;

class TThemeForm : public QWidget {
  Q_OBJECT
  // Style sheets may set these too: qproperty-frameWidth, qproperty-captionHeight.
  Q_PROPERTY(int frameWidth READ FrameWidth WRITE SetFrameWidth)
  Q_PROPERTY(int captionHeight READ CaptionHeight WRITE SetCaptionHeight)

 public:
  explicit TThemeForm(QWidget* parent = nullptr);
  ~TThemeForm() override;

  // Inside the frame, below the caption bar. It has no layout: the caller places its children.
  QWidget* ClientArea() const { return client_; }
  // Follows the window's size at once, even while the window is hidden.
  QSize ClientSize() const;
  // Resizes the window so that the client area gets this size.
  void SetClientSize(int width, int height);
  // Puts the caption and the client area in place for the window's present size at once. A
  // hidden window gets no resize event for a size set meanwhile, so its client area would keep
  // the size it had until the window is shown.
  void SyncClientArea() { Relayout(); }

  void SetCaption(const QString& caption);  // also the window title
  QString Caption() const { return windowTitle(); }

  void SetResizable(bool on);
  bool Resizable() const { return resizable_; }
  void SetMinimizeButton(bool on);
  void SetMaximizeButton(bool on);  // also allows maximising by a double click on the caption
  void SetHelpButton(bool on);
  void SetCloseButton(bool on);
  // No caption bar and no frame: the client area fills the window.
  void SetBorderNone(bool on);
  bool BorderNone() const { return borderNone_; }
  // Not owned. Shown from the caption's icon, a right click on the caption and Alt+Space.
  void SetSystemMenu(QMenu* menu);
  QMenu* SystemMenu() const;

  // Minimum size of the whole window, or of the client area (plus frame and caption).
  void SetMinSize(int width, int height);
  void SetMinimumClientSize(int width, int height);

  int FrameWidth() const { return frameWidth_; }
  void SetFrameWidth(int width);
  // The caption's content decides, but it is never lower than the height set (0: no minimum).
  int CaptionHeight() const;
  void SetCaptionHeight(int height);

  // Played whenever the window is shown: "fade", "zoom"/"grow", "slide_down", "slide_up",
  // "slide_left", "slide_right"; "none" or "" play nothing, other names fade.
  void SetAnimation(const QString& effect, int ms = 500);
  QString AnimationEffect() const { return animEffect_; }
  int AnimationDuration() const { return animMs_; }

  bool IsMaximized() const;
  void ToggleMaximize();  // BeforeMaximize() first
  void Minimize();

  // Off while the engine builds the window's content.
  void SetPaintingEnabled(bool on);
  bool PaintingEnabled() const;

  // Moves the window with the mouse until the button is released; nothing when maximised.
  void StartDragMove();

  // Style sheet selectors can match the dynamic property "themeObject".
  void SetThemeObject(const QString& name);
  QString ThemeObject() const;

 signals:
  // Before the window state changes, both when maximising and when restoring.
  void BeforeMaximize();
  // The help button's bottom-left corner, in global coordinates.
  void HelpClicked(QPoint globalPos);
  void ClientResized(int width, int height);
  // The close button, just before the window is closed.
  void CloseRequested();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  enum class DragKind { None, Move, Resize };

  int EffectiveFrame() const;
  QRect ClientRectFor(QSize windowSize) const;
  void Relayout();
  void ApplyMinimumSize(QSize s);
  void UpdateMinimumSize();
  void UpdateMaximizeGlyph();
  void UpdateIcon();
  void PinClientBackground();

  Qt::Edges EdgesAt(QPoint pos) const;
  void ShowEdgeCursor(Qt::Edges edges);
  void BeginManualDrag(DragKind kind, Qt::Edges edges, QPoint globalPos);
  void FollowDrag(QPoint globalPos);
  void EndDrag();
  void PopupSystemMenu(QPoint globalPos);

  void PlayShowAnimation();
  void EndAnimation();

  QWidget* caption_ = nullptr;
  QLabel* icon_ = nullptr;
  QLabel* captionText_ = nullptr;
  QToolButton* helpButton_ = nullptr;
  QToolButton* minButton_ = nullptr;
  QToolButton* maxButton_ = nullptr;
  QToolButton* closeButton_ = nullptr;
  QWidget* client_ = nullptr;
  QShortcut* menuShortcut_ = nullptr;
  TThemeFormDragFilter* dragFilter_ = nullptr;
  QPointer<QMenu> systemMenu_;

  bool resizable_ = true;
  bool maximizable_ = true;
  bool borderNone_ = false;
  int frameWidth_ = 4;
  int captionMinHeight_ = 0;
  QSize minClientSize_;  // valid when the minimum is set for the client area
  QSize lastClientSize_;
  QColor pinnedClientColour_;

  // A press on the caption that becomes a move once the mouse travels far enough.
  bool captionArmed_ = false;
  QPoint captionPressGlobal_;
  DragKind drag_ = DragKind::None;
  Qt::Edges dragEdges_;
  QPoint dragStartGlobal_;
  QRect dragStartGeometry_;

  bool edgeCursorShown_ = false;
  bool hadOwnCursor_ = false;
  QCursor ownCursor_;

  QString animEffect_;
  int animMs_ = 500;
  QPropertyAnimation* animation_ = nullptr;
  bool animating_ = false;
  bool animatingGeometry_ = false;
  QRect animEnd_;
  QSize savedMinimumSize_;
};

}  // namespace vedar
