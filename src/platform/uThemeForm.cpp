/*
 * Builds a frameless top-level window that lays out its own caption row and client area by hand,
 * and does its own moving, resizing, maximising and show animation. Relayout is the hub: it places
 * the caption and the client from EffectiveFrame and CaptionHeight, it runs after every change of
 * frame, caption, border mode, window state or size, and it emits ClientResized only when the
 * client's size really changes. Presses on the frame edge or on the caption first ask the window
 * system for a move or resize. When it refuses, BeginManualDrag installs an application-wide
 * filter that feeds FollowDrag until EndDrag removes it. During a geometric show animation the
 * minimum size is parked in savedMinimumSize_ and the client keeps the final size animEnd_, and
 * EndAnimation puts both back.
 */
#include "uThemeForm.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <functional>

namespace vedar {
namespace {

// Palette defaults for the caption bar and the frame; a style sheet rule on the object names can
// paint over them.
const QColor kCaptionColour(0x3a, 0x6e, 0xa5);
const QColor kFrameColour(0x2f, 0x5b, 0x8a);
// Corners grab further along the edges than the frame is wide.
constexpr int kCornerGrip = 12;

// UpdateMaximizeGlyph swaps these on the maximise button after each window state change.
const QString kMaximizeGlyph = QStringLiteral("\u25a1");  // □
const QString kRestoreGlyph = QStringLiteral("\u2750");   // ❐

}  // namespace

// Follows the mouse through the whole application during a drag that the window system does not
// do for us. A filter of its own, because an application filter of the window itself may already
// be installed (and would be removed with ours).
class TThemeFormDragFilter : public QObject {
 public:
  explicit TThemeFormDragFilter(QObject* parent) : QObject(parent) {}
  // Set by the form's constructor to FollowDrag and EndDrag before BeginManualDrag can ever
  // install the filter.
  std::function<void(QPoint)> follow;
  std::function<void()> end;

  // Installed on qApp, so it sees events for every object; only events delivered to widgets are
  // followed. It never consumes an event, so the widgets under the mouse still get them.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!watched->isWidgetType()) return false;
    if (e->type() == QEvent::MouseMove) {
      const auto* m = static_cast<QMouseEvent*>(e);
      // A move without a button means the release went elsewhere.
      if (m->buttons() == Qt::NoButton)
        end();
      else
        follow(m->globalPosition().toPoint());
    } else if (e->type() == QEvent::MouseButtonRelease) {
      // Letting go of one of two held buttons keeps the drag going; only a release that leaves no
      // button held ends it.
      if (static_cast<QMouseEvent*>(e)->buttons() == Qt::NoButton) end();
    }
    return false;
  }
};

// The caption row and the client area are direct children with no layout on the form itself;
// Relayout places them by hand, leaving the form's own background visible only as the frame around
// them.
TThemeForm::TThemeForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("themeFrame"));
  setMaximumSize(kMaxWindowSide, kMaxWindowSide);
  // A style sheet rule for "themeFrame" paints over the default colour.
  setAttribute(Qt::WA_StyledBackground);
  // Tracking lets mouseMoveEvent see moves with no button held, which is when the edge cursor is
  // chosen.
  setMouseTracking(true);
  QPalette framePalette;
  framePalette.setColor(QPalette::Window, kFrameColour);
  setPalette(framePalette);

  caption_ = new QWidget(this);
  caption_->setObjectName(QStringLiteral("themeCaption"));
  caption_->setAutoFillBackground(true);
  QPalette captionPalette;
  captionPalette.setColor(QPalette::Window, kCaptionColour);
  captionPalette.setColor(QPalette::Button, kCaptionColour);
  captionPalette.setColor(QPalette::WindowText, Qt::white);
  captionPalette.setColor(QPalette::ButtonText, Qt::white);
  caption_->setPalette(captionPalette);
  // The row's size hint feeds CaptionHeight, so fonts, margins and shown buttons decide the
  // caption's height.
  auto* row = new QHBoxLayout(caption_);
  row->setContentsMargins(4, 2, 2, 2);
  row->setSpacing(2);

  icon_ = new QLabel(caption_);
  icon_->setObjectName(QStringLiteral("themeIcon"));
  icon_->setMinimumSize(16, 16);
  icon_->setAlignment(Qt::AlignCenter);
  row->addWidget(icon_);

  captionText_ = new QLabel(caption_);
  captionText_->setObjectName(QStringLiteral("themeCaptionText"));
  captionText_->setTextFormat(Qt::PlainText);
  // A long caption is cut off rather than widening the window.
  captionText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QFont bold = captionText_->font();
  bold.setBold(true);
  captionText_->setFont(bold);
  // Stretch 1 gives the text all spare width and pushes the buttons to the right end.
  row->addWidget(captionText_, 1);

  // NoFocus keeps a click on a caption button from taking focus away from the content.
  auto makeButton = [&](const char* name, const QString& glyph, const QString& tip) {
    auto* b = new QToolButton(caption_);
    b->setObjectName(QLatin1String(name));
    b->setText(glyph);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    row->addWidget(b);
    return b;
  };
  helpButton_ = makeButton("themeButtonHelp", QStringLiteral("?"), tr("Help"));
  minButton_ = makeButton("themeButtonMin", QStringLiteral("_"), tr("Minimize"));
  maxButton_ = makeButton("themeButtonMax", kMaximizeGlyph, tr("Maximize"));
  closeButton_ = makeButton("themeButtonClose", QStringLiteral("\u00d7"), tr("Close"));
  // Hidden until SetHelpButton(true).
  helpButton_->hide();

  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("themeClient"));
  client_->setAutoFillBackground(true);
  PinClientBackground();

  // The position below the button lets a listener pop up a menu there.
  connect(helpButton_, &QToolButton::clicked, this, [this] {
    emit HelpClicked(helpButton_->mapToGlobal(helpButton_->rect().bottomLeft()));
  });
  connect(minButton_, &QToolButton::clicked, this, &TThemeForm::Minimize);
  connect(maxButton_, &QToolButton::clicked, this, &TThemeForm::ToggleMaximize);
  // CloseRequested goes out while the window is still open, before close() runs.
  connect(closeButton_, &QToolButton::clicked, this, [this] {
    emit CloseRequested();
    close();
  });

  // The icon opens the system menu, the caption handles moves, double clicks and the context menu,
  // and Enter on the caption or the client clears the edge cursor.
  caption_->installEventFilter(this);
  icon_->installEventFilter(this);
  client_->installEventFilter(this);

  menuShortcut_ = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
  menuShortcut_->setContext(Qt::WindowShortcut);
  // Stays off until SetSystemMenu is given a menu.
  menuShortcut_->setEnabled(false);
  connect(menuShortcut_, &QShortcut::activated, this, [this] {
    // A borderless window shows no icon, so the menu opens at the window's top-left corner
    // instead.
    PopupSystemMenu(borderNone_ ? mapToGlobal(QPoint(0, 0))
                                : icon_->mapToGlobal(icon_->rect().bottomLeft()));
  });

  // A child of the form, but installed on the application only while a manual drag runs.
  dragFilter_ = new TThemeFormDragFilter(this);
  dragFilter_->follow = [this](QPoint p) { FollowDrag(p); };
  dragFilter_->end = [this] { EndDrag(); };

  // The animated property is chosen anew on each show by PlayShowAnimation.
  animation_ = new QPropertyAnimation(this);
  animation_->setTargetObject(this);
  connect(animation_, &QPropertyAnimation::finished, this, &TThemeForm::EndAnimation);

  Relayout();
}

// Removes the application filter if a drag is still running; clearing animating_ and the
// connection first keeps EndAnimation from touching the geometry during destruction.
TThemeForm::~TThemeForm() {
  EndDrag();
  animating_ = false;
  animation_->disconnect(this);
  animation_->stop();
}

int TThemeForm::EffectiveFrame() const {
  // Maximised and full-screen windows have no frame, so nothing can be grabbed at the edge and the
  // caption starts at 0,0.
  if (borderNone_ || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return 0;
  return frameWidth_;
}

int TThemeForm::CaptionHeight() const {
  // The largest of the set minimum, the row's hint and its minimum; e.g. a set 20 with a hint of
  // 24 gives 24.
  return std::max({captionMinHeight_, caption_->sizeHint().height(), caption_->minimumHeight()});
}

void TThemeForm::SetCaptionHeight(int height) {
  // Negative heights count as 0, that is, no minimum.
  captionMinHeight_ = std::max(0, height);
  UpdateMinimumSize();
  Relayout();
}

void TThemeForm::SetFrameWidth(int width) {
  frameWidth_ = std::max(0, width);
  UpdateMinimumSize();
  Relayout();
}

// E.g. frame 4, caption 24 and a 400x300 window give QRect(4, 28, 392, 268); widths and heights
// stop at 0 for tiny windows.
QRect TThemeForm::ClientRectFor(QSize windowSize) const {
  if (borderNone_) return QRect(QPoint(0, 0), windowSize);
  const int f = EffectiveFrame();
  const int top = f + CaptionHeight();
  return QRect(f, top, std::max(0, windowSize.width() - 2 * f),
               std::max(0, windowSize.height() - top - f));
}

QSize TThemeForm::ClientSize() const {
  // Style sheets may change the frame and caption; they apply on polishing.
  ensurePolished();
  // During a geometric animation the size reported is the final one in animEnd_, not the growing
  // or sliding geometry.
  return ClientRectFor(animatingGeometry_ ? animEnd_.size() : size()).size();
}

void TThemeForm::SetClientSize(int width, int height) {
  ensurePolished();
  // The frame and caption overhead at the present size; e.g. a 400x300 window with a 392x268
  // client gives 8x32, so SetClientSize(500, 400) resizes to 508x432.
  const QSize frame = size() - ClientRectFor(size()).size();
  resize(width + frame.width(), height + frame.height());
}

void TThemeForm::Relayout() {
  // A borderless window's caption is hidden and needs no place.
  if (!borderNone_) {
    const int f = EffectiveFrame();
    caption_->setGeometry(f, f, std::max(0, width() - 2 * f), CaptionHeight());
  }
  // While the window grows or slides in, the content keeps its final size.
  client_->setGeometry(ClientRectFor(animatingGeometry_ ? animEnd_.size() : size()));
  const QSize s = client_->size();
  // lastClientSize_ filters out relayouts that leave the client's size as it was.
  if (s != lastClientSize_) {
    lastClientSize_ = s;
    emit ClientResized(s.width(), s.height());
  }
}

void TThemeForm::ApplyMinimumSize(QSize s) {
  // Both sides are capped at kMaxWindowSide.
  s = s.boundedTo(QSize(kMaxWindowSide, kMaxWindowSide));
  // A geometric animation has set the minimum to 0x0 for its own sake.
  if (animatingGeometry_)
    savedMinimumSize_ = s;  // the animation puts it in place when it ends
  else
    setMinimumSize(s);
}

void TThemeForm::UpdateMinimumSize() {
  // Only a minimum given for the client area is recomputed; one given for the whole window stays
  // as set.
  if (!minClientSize_.isValid()) return;
  // frameWidth_ rather than EffectiveFrame, so the minimum does not shrink while maximised; e.g. a
  // 200x100 client, frame 4 and caption 24 give 208x132.
  const int f = borderNone_ ? 0 : frameWidth_;
  const int caption = borderNone_ ? 0 : CaptionHeight();
  ApplyMinimumSize(minClientSize_ + QSize(2 * f, 2 * f + caption));
}

void TThemeForm::SetMinSize(int width, int height) {
  // Clearing the client minimum keeps later frame or caption changes from overwriting this
  // whole-window minimum.
  minClientSize_ = QSize();
  ApplyMinimumSize(QSize(std::max(0, width), std::max(0, height)));
}

void TThemeForm::SetMinimumClientSize(int width, int height) {
  minClientSize_ = QSize(std::max(0, width), std::max(0, height));
  UpdateMinimumSize();
}

void TThemeForm::SetCaption(const QString& caption) {
  setWindowTitle(caption);
  // changeEvent copies a title set elsewhere into the caption as well.
  captionText_->setText(caption);
}

void TThemeForm::SetResizable(bool on) {
  resizable_ = on;
  // Clears an edge cursor that may be showing, since EdgesAt now finds no edges.
  if (!on) ShowEdgeCursor({});
}

void TThemeForm::SetMinimizeButton(bool on) { minButton_->setHidden(!on); }

void TThemeForm::SetMaximizeButton(bool on) {
  // maximizable_ also decides whether a double click on the caption maximises.
  maximizable_ = on;
  maxButton_->setHidden(!on);
}

void TThemeForm::SetHelpButton(bool on) { helpButton_->setHidden(!on); }

void TThemeForm::SetCloseButton(bool on) { closeButton_->setHidden(!on); }

void TThemeForm::SetBorderNone(bool on) {
  borderNone_ = on;
  caption_->setHidden(on);
  // The frame the cursor may have pointed at is gone or back; either way the next mouse move picks
  // the cursor again.
  ShowEdgeCursor({});
  UpdateMinimumSize();
  Relayout();
}

void TThemeForm::SetSystemMenu(QMenu* menu) {
  // systemMenu_ is a QPointer, so a menu deleted elsewhere reads as null here.
  systemMenu_ = menu;
  // Without a menu Alt+Space stays with the focused control.
  menuShortcut_->setEnabled(menu != nullptr);
}

QMenu* TThemeForm::SystemMenu() const { return systemMenu_; }

void TThemeForm::PopupSystemMenu(QPoint globalPos) {
  // Nothing happens while no menu is set.
  if (systemMenu_) systemMenu_->popup(globalPos);
}

bool TThemeForm::IsMaximized() const { return windowState() & Qt::WindowMaximized; }

void TThemeForm::ToggleMaximize() {
  // A running drag or show animation is finished first so that it does not fight the state change.
  EndDrag();
  EndAnimation();
  emit BeforeMaximize();
  // Restoring also clears a minimised flag, and maximising replaces one.
  if (IsMaximized())
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
  else
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void TThemeForm::Minimize() {
  EndDrag();
  // The active flag is cleared along with setting minimised.
  setWindowState((windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
}

void TThemeForm::SetPaintingEnabled(bool on) { setUpdatesEnabled(on); }

bool TThemeForm::PaintingEnabled() const { return updatesEnabled(); }

void TThemeForm::SetThemeObject(const QString& name) {
  // A dynamic property, which style sheet selectors like [themeObject="..."] can test.
  setProperty("themeObject", name);
  // Selectors naming the property match only after the parts are polished again.
  style()->unpolish(this);
  style()->polish(this);
  // Every descendant is repolished too, since their selectors may name the form's property.
  for (QWidget* w : findChildren<QWidget*>()) {
    w->style()->unpolish(w);
    w->style()->polish(w);
  }
  // New style rules may change the frame width, the caption's height or fonts.
  UpdateMinimumSize();
  Relayout();
  update();
}

QString TThemeForm::ThemeObject() const { return property("themeObject").toString(); }

void TThemeForm::SetAnimation(const QString& effect, int ms) {
  // Takes effect at the next show; an animation already running is left as it is.
  animEffect_ = effect;
  animMs_ = ms;
}

void TThemeForm::UpdateMaximizeGlyph() {
  const bool maximized = IsMaximized();
  maxButton_->setText(maximized ? kRestoreGlyph : kMaximizeGlyph);
  maxButton_->setToolTip(maximized ? tr("Restore") : tr("Maximize"));
}

void TThemeForm::UpdateIcon() {
  const QIcon icon = windowIcon();
  // A window without an icon gets an empty label.
  icon_->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(16, 16));
}

void TThemeForm::PinClientBackground() {
  // The frame colour is the window's own background; the content must not inherit it.
  pinnedClientColour_ = QApplication::palette(client_).color(QPalette::Window);
  QPalette p;
  p.setColor(QPalette::Window, pinnedClientColour_);
  client_->setPalette(p);
}

// --- events ---

bool TThemeForm::event(QEvent* e) {
  // The caption's content changed its size (a style sheet, a font, a button shown).
  if (e->type() == QEvent::LayoutRequest) {
    // The caption's new height changes both the minimum window size and where the client starts.
    UpdateMinimumSize();
    Relayout();
  }
  return QWidget::event(e);
}

void TThemeForm::changeEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::WindowTitleChange:
      captionText_->setText(windowTitle());
      break;
    case QEvent::WindowIconChange:
      UpdateIcon();
      break;
    case QEvent::WindowStateChange:
      // Maximised windows have no frame to resize by.
      EndDrag();
      ShowEdgeCursor({});
      // The maximise glyph, tooltip and EffectiveFrame all depend on the new state.
      UpdateMaximizeGlyph();
      Relayout();
      break;
    case QEvent::ApplicationPaletteChange:
      // Unless the caller has given the content a colour of its own.
      if (client_->palette().color(QPalette::Window) == pinnedClientColour_) PinClientBackground();
      break;
    default:
      break;
  }
  QWidget::changeEvent(e);
}

void TThemeForm::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // After the base class, so the caption and client follow the new size.
  Relayout();
}

void TThemeForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  UpdateIcon();
  // Spontaneous shows are restores from the task bar, which play nothing.
  if (!e->spontaneous()) PlayShowAnimation();
  // Runs after the animation has started, so a geometric show lays the client out for animEnd_ at
  // once.
  Relayout();
}

void TThemeForm::hideEvent(QHideEvent* e) {
  // A hidden window can neither be dragged nor keep playing its animation, and the edge cursor
  // goes away.
  EndDrag();
  EndAnimation();
  ShowEdgeCursor({});
  QWidget::hideEvent(e);
}

Qt::Edges TThemeForm::EdgesAt(QPoint pos) const {
  const int f = EffectiveFrame();
  // Empty when resizing is off, there is no frame (borderless, maximised or full screen), or the
  // point is outside the window.
  if (!resizable_ || f <= 0 || !rect().contains(pos)) return {};
  const int w = width(), h = height();
  // Points in the interior are not on any edge.
  if (pos.x() >= f && pos.y() >= f && pos.x() < w - f && pos.y() < h - f) return {};
  // Frame 4 and window 400x300: (2,150) is Left only; (5,2) is Left|Top, because corners reach 12
  // px along the edges; (300,8) is Top only.
  const int grip = std::max(f, kCornerGrip);
  Qt::Edges edges;
  if (pos.x() < grip) edges |= Qt::LeftEdge;
  else if (pos.x() >= w - grip) edges |= Qt::RightEdge;
  if (pos.y() < grip) edges |= Qt::TopEdge;
  else if (pos.y() >= h - grip) edges |= Qt::BottomEdge;
  return edges;
}

void TThemeForm::ShowEdgeCursor(Qt::Edges edges) {
  if (!edges) {
    // Nothing to undo when no edge cursor is showing.
    if (!edgeCursorShown_) return;
    edgeCursorShown_ = false;
    if (hadOwnCursor_)
      setCursor(ownCursor_);
    else
      unsetCursor();
    return;
  }
  if (!edgeCursorShown_) {
    // The caller's own cursor for the window comes back once the mouse leaves the edge.
    hadOwnCursor_ = testAttribute(Qt::WA_SetCursor);
    if (hadOwnCursor_) ownCursor_ = cursor();
    edgeCursorShown_ = true;
  }
  const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
  const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
  Qt::CursorShape shape = horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
  if (horizontal && vertical) {
    const bool mainDiagonal = edges == (Qt::LeftEdge | Qt::TopEdge) ||
                              edges == (Qt::RightEdge | Qt::BottomEdge);
    shape = mainDiagonal ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
  }
  setCursor(shape);
}

void TThemeForm::mousePressEvent(QMouseEvent* e) {
  // Presses that reach here from the interior find no edges and go to QWidget.
  if (e->button() == Qt::LeftButton && drag_ == DragKind::None) {
    if (const Qt::Edges edges = EdgesAt(e->position().toPoint())) {
      QWindow* w = windowHandle();
      // Platforms without a system resize make the form follow the mouse itself.
      if (!(w && w->startSystemResize(edges)))
        BeginManualDrag(DragKind::Resize, edges, e->globalPosition().toPoint());
      e->accept();
      return;
    }
  }
  QWidget::mousePressEvent(e);
}

void TThemeForm::mouseMoveEvent(QMouseEvent* e) {
  // While a button is held or a drag runs, the cursor chosen at the press stays.
  if (drag_ == DragKind::None && e->buttons() == Qt::NoButton)
    ShowEdgeCursor(EdgesAt(e->position().toPoint()));
  QWidget::mouseMoveEvent(e);
}

void TThemeForm::leaveEvent(QEvent* e) {
  // During a drag the mouse may leave the window while the resize cursor must stay.
  if (drag_ == DragKind::None) ShowEdgeCursor({});
  QWidget::leaveEvent(e);
}

bool TThemeForm::eventFilter(QObject* watched, QEvent* e) {
  // A left press on the icon opens the system menu and is consumed; all other icon events pass on.
  if (watched == icon_) {
    if (e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      PopupSystemMenu(icon_->mapToGlobal(icon_->rect().bottomLeft()));
      return true;
    }
    return false;
  }
  // Enter is not consumed, so the children still get it.
  if ((watched == caption_ || watched == client_) && e->type() == QEvent::Enter) {
    // The mouse has left the frame for the inside.
    if (drag_ == DragKind::None) ShowEdgeCursor({});
    return false;
  }
  // While a drag runs, caption events go their normal way.
  if (watched != caption_ || drag_ != DragKind::None) return QWidget::eventFilter(watched, e);

  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      const auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() != Qt::LeftButton) return false;
      // Only arms a move and consumes the press; nothing moves yet.
      captionArmed_ = true;
      captionPressGlobal_ = m->globalPosition().toPoint();
      return true;
    }
    case QEvent::MouseMove: {
      const auto* m = static_cast<QMouseEvent*>(e);
      const QPoint global = m->globalPosition().toPoint();
      // A move only once the mouse has travelled, so that a double click still maximises.
      if (!captionArmed_ || !(m->buttons() & Qt::LeftButton) ||
          (global - captionPressGlobal_).manhattanLength() < QApplication::startDragDistance())
        return false;
      // Disarmed at once, so one press starts at most one move.
      captionArmed_ = false;
      // A maximised window is not moved, but the move event is still consumed.
      if (IsMaximized()) return true;
      QWindow* w = windowHandle();
      if (!(w && w->startSystemMove())) {
        // Starting from the press point and then following to the present point moves the window
        // by the full distance already travelled.
        BeginManualDrag(DragKind::Move, {}, captionPressGlobal_);
        FollowDrag(global);
      }
      return true;
    }
    case QEvent::MouseButtonRelease:
      captionArmed_ = false;
      return false;
    case QEvent::MouseButtonDblClick:
      captionArmed_ = false;
      if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
      // The double click is consumed even when maximising is off.
      if (maximizable_) ToggleMaximize();
      return true;
    case QEvent::ContextMenu:
      PopupSystemMenu(static_cast<QContextMenuEvent*>(e)->globalPos());
      return true;
    default:
      return false;
  }
}

// --- dragging ---

void TThemeForm::StartDragMove() {
  // Does nothing when maximised, hidden or already dragging.
  if (IsMaximized() || !isVisible() || drag_ != DragKind::None) return;
  captionArmed_ = false;
  QWindow* w = windowHandle();
  if (w && w->startSystemMove()) return;
  // The cursor's present position is the drag's origin.
  BeginManualDrag(DragKind::Move, {}, QCursor::pos());
}

void TThemeForm::BeginManualDrag(DragKind kind, Qt::Edges edges, QPoint globalPos) {
  drag_ = kind;
  dragEdges_ = edges;
  dragStartGlobal_ = globalPos;
  // FollowDrag always works from this snapshot, not from the window's present geometry.
  dragStartGeometry_ = geometry();
  qApp->installEventFilter(dragFilter_);
}

void TThemeForm::FollowDrag(QPoint globalPos) {
  if (drag_ == DragKind::None) return;
  // Always from the start, so that the same mouse event seen twice does no harm.
  const QPoint d = globalPos - dragStartGlobal_;
  if (drag_ == DragKind::Move) {
    move(dragStartGeometry_.topLeft() + d);
    return;
  }
  // At least 2*frame+1 wide and 2*frame+caption+1 tall, e.g. 9x33 for frame 4 and caption 24, so
  // the frame and caption always fit.
  const QSize lo = minimumSize().expandedTo(
      QSize(2 * frameWidth_ + 1, 2 * frameWidth_ + (borderNone_ ? 0 : CaptionHeight()) + 1));
  const QSize hi = maximumSize();
  // If the maximum is below the minimum, the minimum wins.
  auto span = [](int v, int low, int high) { return std::clamp(v, low, std::max(low, high)); };
  QRect r = dragStartGeometry_;
  if (dragEdges_ & Qt::LeftEdge)
    r.setLeft(r.right() + 1 - span(r.width() - d.x(), lo.width(), hi.width()));
  else if (dragEdges_ & Qt::RightEdge)
    r.setWidth(span(r.width() + d.x(), lo.width(), hi.width()));
  if (dragEdges_ & Qt::TopEdge)
    r.setTop(r.bottom() + 1 - span(r.height() - d.y(), lo.height(), hi.height()));
  else if (dragEdges_ & Qt::BottomEdge)
    r.setHeight(span(r.height() + d.y(), lo.height(), hi.height()));
  setGeometry(r);
}

void TThemeForm::EndDrag() {
  // Safe to call again; only the first call removes the filter.
  if (drag_ == DragKind::None) return;
  drag_ = DragKind::None;
  qApp->removeEventFilter(dragFilter_);
}

// --- animation ---

void TThemeForm::PlayShowAnimation() {
  EndAnimation();
  // Effect names are compared trimmed and in lower case.
  const QString name = animEffect_.trimmed().toLower();
  if (animMs_ <= 0 || name.isEmpty() || name == QLatin1String("none")) return;

  animEnd_ = geometry();
  QRect start = animEnd_;
  if (name == QLatin1String("zoom") || name == QLatin1String("grow")) {
    // Starts at a tenth of the final size about the same centre, e.g. 40x30 for 400x300, never
    // below 1x1.
    start.setSize(QSize(std::max(1, animEnd_.width() / 10), std::max(1, animEnd_.height() / 10)));
    start.moveCenter(animEnd_.center());
  } else if (name == QLatin1String("slide_down")) {
    start.translate(0, -animEnd_.height());
  } else if (name == QLatin1String("slide_up")) {
    start.translate(0, animEnd_.height());
  } else if (name == QLatin1String("slide_left")) {
    start.translate(animEnd_.width(), 0);
  } else if (name == QLatin1String("slide_right")) {
    start.translate(-animEnd_.width(), 0);
  }
  // An unknown name leaves start equal to animEnd_, so it fades.
  const bool geometric = start != animEnd_;
  // The window system places maximised and full-screen windows; they only fade in.
  const bool placedBySystem = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen |
                                               Qt::WindowMinimized);
  // A geometric effect on such a window plays nothing at all; a fade still plays.
  if (geometric && placedBySystem) return;

  animation_->setDuration(animMs_);
  if (geometric) {
    // Parked here, and ApplyMinimumSize also writes here while the animation runs, so EndAnimation
    // restores the latest value.
    savedMinimumSize_ = minimumSize();
    animatingGeometry_ = true;
    setMinimumSize(0, 0);  // a zoom starts smaller than the window may be
    animation_->setPropertyName("geometry");
    animation_->setStartValue(start);
    animation_->setEndValue(animEnd_);
    // The window jumps to the start rect before the first frame, so it does not briefly show at
    // its final place.
    setGeometry(start);
  } else {
    animation_->setPropertyName("windowOpacity");
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    // Starts fully transparent before the first frame for the same reason.
    setWindowOpacity(0.0);
  }
  animating_ = true;
  animation_->start();
}

void TThemeForm::EndAnimation() {
  // Connected to finished and called before each state change, drag and hide; any call after the
  // first does nothing.
  if (!animating_) return;
  animating_ = false;
  animation_->stop();
  if (animatingGeometry_) {
    animatingGeometry_ = false;
    setMinimumSize(savedMinimumSize_);
    // Forces the final geometry or opacity even when the animation was cut short.
    setGeometry(animEnd_);
  } else {
    setWindowOpacity(1.0);
  }
  Relayout();
}

}  // namespace vedar
