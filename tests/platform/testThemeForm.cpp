/*
 * Exercises TThemeForm, a window that lays out its own frame, caption and caption buttons around a
 * client area. The tests drive it with synthetic mouse and context-menu events and read back
 * geometry, cursors, signals and pixels. Frame width, caption height and the border-none switch
 * decide where the client lies and what minimum size the window has. Mouse events on the frame
 * resize the window, and those on the caption move or maximize it. A show animation changes
 * geometry and opacity until it ends.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <functional>

#include "uThemeForm.h"

using namespace vedar;

namespace {

// Sends the event straight to w, with no real pointer involved. buttons is the state after the
// event, which is why a release passes NoButton.
void SendMouse(QWidget* w, QEvent::Type type, QPoint local, QPoint global,
               Qt::MouseButton button = Qt::LeftButton, Qt::MouseButtons buttons = Qt::LeftButton) {
  QMouseEvent e(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// A press at `local`, a move by `delta` with the button held, a release.
void Drag(QWidget* w, QPoint local, QPoint delta) {
  // The local and global points are both shifted by delta, so handlers reading either one see the
  // same movement.
  const QPoint global = w->mapToGlobal(local);
  SendMouse(w, QEvent::MouseButtonPress, local, global);
  SendMouse(w, QEvent::MouseMove, local + delta, global + delta);
  SendMouse(w, QEvent::MouseButtonRelease, local + delta, global + delta, Qt::LeftButton,
            Qt::NoButton);
}

void ProcessEventsUntil(const std::function<bool()>& done) {
  // Processes events in 20 ms slices until done returns true or 10 seconds pass, so a stuck
  // animation ends the wait instead of hanging the run.
  QDeadlineTimer deadline(10000);
  while (!done() && !deadline.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

QToolButton* Button(TThemeForm& form, const char* name) {
  return form.findChild<QToolButton*>(QLatin1String(name));
}

QWidget* Caption(TThemeForm& form) { return form.findChild<QWidget*>("themeCaption"); }

// Shown at a known place, with nothing animated.
struct ShownForm {
  explicit ShownForm(QSize size = QSize(300, 200)) {
    form.setGeometry(QRect(QPoint(100, 100), size));
    form.show();
  }
  TThemeForm form;
};

}  // namespace

TEST(ThemeForm, ClientAreaLiesInsideFrameAndBelowCaptionOrFillsTheWindowWithoutBorder) {
  struct Case {
    bool borderNone;
    int frame;
  };
  for (const Case c : {Case{false, 4}, Case{false, 0}, Case{false, 9}, Case{true, 4}}) {
    ShownForm s;
    TThemeForm& form = s.form;
    form.SetFrameWidth(c.frame);
    form.SetBorderNone(c.borderNone);
    const int caption = Caption(form)->height();
    // With border none, the client fills the form. Otherwise it is inset by the frame on each side
    // and by the caption on top. For example, frame 4 with a caption of 24 gives 4, 28, 292 x 168.
    const QRect expected = c.borderNone ? form.rect()
                                        : QRect(c.frame, c.frame + caption, 300 - 2 * c.frame,
                                                200 - 2 * c.frame - caption);
    EXPECT_EQ(form.ClientArea()->geometry(), expected) << c.borderNone << " " << c.frame;
    EXPECT_EQ(form.ClientSize(), expected.size());
    EXPECT_EQ(Caption(form)->isVisible(), !c.borderNone);
    if (!c.borderNone) {
      EXPECT_GT(caption, 0);
      EXPECT_EQ(Caption(form)->geometry(), QRect(c.frame, c.frame, 300 - 2 * c.frame, caption));
    }
    // SetClientSize must give the client exactly the requested size under every frame setting, so
    // the window grows by the frame and caption around it.
    form.SetClientSize(120, 80);
    EXPECT_EQ(form.ClientSize(), QSize(120, 80));
    EXPECT_EQ(form.ClientArea()->size(), QSize(120, 80));
  }
}

TEST(ThemeForm, ClientSizeFollowsTheWindowWhileHiddenAndMinimumClientSizeAddsTheFrame) {
  TThemeForm form;
  form.SetCaptionHeight(30);
  form.resize(400, 300);
  // While hidden, the default frame takes 4 pixels per side, so 8 comes off each dimension, and
  // the 30-pixel caption comes off the height.
  EXPECT_EQ(form.ClientSize(), QSize(400 - 8, 300 - 8 - 30));
  form.SetMinimumClientSize(100, 50);
  // The window minimum adds frame and caption to the client minimum: 100 + 8 = 108 and 50 + 8 + 30
  // = 88.
  EXPECT_EQ(form.minimumSize(), QSize(108, 88));
  form.SetBorderNone(true);
  EXPECT_EQ(form.minimumSize(), QSize(100, 50));
  EXPECT_EQ(form.ClientSize(), QSize(400, 300));
  form.SetMinSize(10, 20);
  EXPECT_EQ(form.minimumSize(), QSize(10, 20));
}

TEST(ThemeForm, NoWindowGrowsPastTheLargestSide) {
  // A structure file's min_width=640105 once asked for a picture of the window of 1.6 GB.
  TThemeForm form;
  form.SetMinSize(640105, 100);
  EXPECT_EQ(form.minimumSize(), QSize(kMaxWindowSide, 100));
  // The requested client height exceeds the limit on its own, so the window minimum is capped at
  // kMaxWindowSide rather than 1000000 plus frame and caption.
  form.SetMinimumClientSize(100, 1000000);
  EXPECT_EQ(form.minimumSize(), QSize(108, kMaxWindowSide));
  // A resize is capped too, and the earlier minimum height already forces that side to the limit.
  form.resize(2000000, 300);
  EXPECT_EQ(form.size(), QSize(kMaxWindowSide, kMaxWindowSide));
}

TEST(ThemeForm, CaptionButtonsFollowTheirSwitches) {
  TThemeForm form;
  EXPECT_TRUE(Button(form, "themeButtonHelp")->isHidden());
  const std::pair<const char*, void (TThemeForm::*)(bool)> switches[] = {
      {"themeButtonHelp", &TThemeForm::SetHelpButton},
      {"themeButtonMin", &TThemeForm::SetMinimizeButton},
      {"themeButtonMax", &TThemeForm::SetMaximizeButton},
      {"themeButtonClose", &TThemeForm::SetCloseButton},
  };
  for (const auto& [name, set] : switches) {
    (form.*set)(false);
    EXPECT_TRUE(Button(form, name)->isHidden()) << name;
    (form.*set)(true);
    EXPECT_FALSE(Button(form, name)->isHidden()) << name;
  }
}

TEST(ThemeForm, BeforeMaximizeComesBeforeTheStateChangesBothWays) {
  const std::pair<const char*, std::function<void(TThemeForm&)>> ways[] = {
      {"button", [](TThemeForm& f) { Button(f, "themeButtonMax")->click(); }},
      {"double click",
       [](TThemeForm& f) {
         QWidget* c = Caption(f);
         SendMouse(c, QEvent::MouseButtonDblClick, QPoint(40, 5), c->mapToGlobal(QPoint(40, 5)));
       }},
      {"call", [](TThemeForm& f) { f.ToggleMaximize(); }},
  };
  for (const auto& [way, toggle] : ways) {
    ShownForm s;
    std::vector<bool> maximizedWhenSignalled;
    QObject::connect(&s.form, &TThemeForm::BeforeMaximize,
                     [&] { maximizedWhenSignalled.push_back(s.form.IsMaximized()); });
    toggle(s.form);
    EXPECT_TRUE(s.form.IsMaximized()) << way;
    toggle(s.form);
    EXPECT_FALSE(s.form.IsMaximized()) << way;
    EXPECT_EQ(maximizedWhenSignalled, (std::vector<bool>{false, true})) << way;
  }
}

TEST(ThemeForm, DoubleClickOnCaptionDoesNotMaximizeWithoutMaximizeButton) {
  ShownForm s;
  s.form.SetMaximizeButton(false);
  QWidget* c = Caption(s.form);
  // The double click uses the same caption point as the test above, so only the missing maximize
  // button differs.
  SendMouse(c, QEvent::MouseButtonDblClick, QPoint(40, 5), c->mapToGlobal(QPoint(40, 5)));
  EXPECT_FALSE(s.form.IsMaximized());
}

TEST(ThemeForm, ClientResizedReportsTheNewClientSize) {
  ShownForm s;
  std::vector<QSize> reported;
  QObject::connect(&s.form, &TThemeForm::ClientResized,
                   [&](int w, int h) { reported.emplace_back(w, h); });
  s.form.resize(350, 260);
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back(), s.form.ClientSize());
  EXPECT_EQ(reported.back(), s.form.ClientArea()->size());
  // Removing the border makes the client the whole 350 x 260 window, and that size is reported.
  s.form.SetBorderNone(true);
  EXPECT_EQ(reported.back(), QSize(350, 260));
  const size_t count = reported.size();
  s.form.SetBorderNone(true);  // no change, no signal
  EXPECT_EQ(reported.size(), count);
}

TEST(ThemeForm, HelpButtonReportsWhereItIs) {
  ShownForm s;
  s.form.SetHelpButton(true);
  QToolButton* help = Button(s.form, "themeButtonHelp");
  ASSERT_TRUE(help->isVisible());
  std::vector<QPoint> clicks;
  QObject::connect(&s.form, &TThemeForm::HelpClicked, [&](QPoint p) { clicks.push_back(p); });
  help->click();
  // The reported point is the help button's bottom-left corner in global coordinates.
  EXPECT_EQ(clicks, std::vector<QPoint>{help->mapToGlobal(help->rect().bottomLeft())});
}

TEST(ThemeForm, SystemMenuOpensFromTheIconAndARightClickOnTheCaption) {
  const std::pair<const char*, std::function<void(TThemeForm&)>> ways[] = {
      {"icon",
       [](TThemeForm& f) {
         QLabel* icon = f.findChild<QLabel*>("themeIcon");
         SendMouse(icon, QEvent::MouseButtonPress, QPoint(2, 2), icon->mapToGlobal(QPoint(2, 2)));
       }},
      {"right click",
       [](TThemeForm& f) {
         QWidget* c = Caption(f);
         QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(80, 5), c->mapToGlobal(QPoint(80, 5)));
         QApplication::sendEvent(c, &e);
       }},
  };
  for (const auto& [way, open] : ways) {
    ShownForm s;
    open(s.form);  // no menu: nothing happens
    QMenu menu;
    menu.addAction("Close");
    s.form.SetSystemMenu(&menu);
    // SetSystemMenu takes a menu built outside the form, and hiding it afterwards keeps it from
    // staying open past its case.
    open(s.form);
    EXPECT_TRUE(menu.isVisible()) << way;
    menu.hide();
  }
}

TEST(ThemeForm, FrameEdgesResizeOnlyAResizableWindow) {
  struct Case {
    QPoint press;  // in a 300x200 window
    QPoint delta;
    QRect expected;  // geometry after the drag, the window starting at (100,100)
    Qt::CursorShape cursor;
  };
  // Presses 1 or 2 pixels from an edge pick that edge, and presses near a corner pick the
  // diagonal. For example, pressing at 1,100 and dragging by -20 moves the left edge to 80 and
  // widens the window to 320, while the right edge stays at 400.
  const Case cases[] = {
      {{298, 100}, {30, 5}, {100, 100, 330, 200}, Qt::SizeHorCursor},
      {{1, 100}, {-20, 0}, {80, 100, 320, 200}, Qt::SizeHorCursor},
      {{150, 198}, {0, 25}, {100, 100, 300, 225}, Qt::SizeVerCursor},
      {{150, 1}, {0, 10}, {100, 110, 300, 190}, Qt::SizeVerCursor},
      {{299, 199}, {10, 20}, {100, 100, 310, 220}, Qt::SizeFDiagCursor},
      {{5, 1}, {-10, -10}, {90, 90, 310, 210}, Qt::SizeFDiagCursor},
      {{295, 1}, {10, -10}, {100, 90, 310, 210}, Qt::SizeBDiagCursor},
      // Never below the minimum size.
      {{298, 100}, {-500, 0}, {100, 100, 150, 200}, Qt::SizeHorCursor},
  };
  for (const bool resizable : {true, false}) {
    for (const Case& c : cases) {
      ShownForm s;
      s.form.SetMinSize(150, 100);
      s.form.SetResizable(resizable);
      SendMouse(&s.form, QEvent::MouseMove, c.press, s.form.mapToGlobal(c.press), Qt::NoButton,
                Qt::NoButton);
      // A move with no button held sets the edge cursor. WA_SetCursor shows whether the form set a
      // cursor at all, which a fixed-size window must not do.
      EXPECT_EQ(s.form.testAttribute(Qt::WA_SetCursor), resizable) << c.press.x() << "," << c.press.y();
      if (resizable) {
        EXPECT_EQ(s.form.cursor().shape(), c.cursor) << c.press.x() << "," << c.press.y();
      }
      Drag(&s.form, c.press, c.delta);
      // A window that is not resizable keeps its geometry whatever the drag.
      EXPECT_EQ(s.form.geometry(), resizable ? c.expected : QRect(100, 100, 300, 200))
          << resizable << " " << c.press.x() << "," << c.press.y();
    }
  }
}

TEST(ThemeForm, EdgeCursorGivesWayToTheCallersCursorInside) {
  ShownForm s;
  s.form.setCursor(Qt::WaitCursor);
  SendMouse(&s.form, QEvent::MouseMove, {1, 100}, s.form.mapToGlobal(QPoint(1, 100)),
            Qt::NoButton, Qt::NoButton);
  // Near the edge, the resize cursor replaces the one the caller set, and Leave puts the caller's
  // WaitCursor back.
  EXPECT_EQ(s.form.cursor().shape(), Qt::SizeHorCursor);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&s.form, &leave);
  EXPECT_EQ(s.form.cursor().shape(), Qt::WaitCursor);
}

TEST(ThemeForm, DraggingTheCaptionMovesTheWindowUnlessMaximized) {
  for (const bool maximized : {false, true}) {
    ShownForm s;
    if (maximized) s.form.ToggleMaximize();
    const QRect before = s.form.geometry();
    // The drag starts at caption point 60,6 and moves by 40,25, and a maximized window must not
    // move.
    Drag(Caption(s.form), QPoint(60, 6), QPoint(40, 25));
    EXPECT_EQ(s.form.geometry(), maximized ? before : before.translated(40, 25)) << maximized;
  }
}

TEST(ThemeForm, StartDragMoveFollowsTheMouseUntilTheButtonIsReleased) {
  ShownForm s;
  QWidget* client = s.form.ClientArea();
  const QPoint start = client->mapToGlobal(QPoint(20, 20));
  QCursor::setPos(start);
  // The press in the client area comes first, because StartDragMove is called while the button is
  // down. From then on, moves of the global mouse position move the window.
  SendMouse(client, QEvent::MouseButtonPress, QPoint(20, 20), start);
  s.form.StartDragMove();
  SendMouse(client, QEvent::MouseMove, QPoint(20, 20), start + QPoint(15, -7));
  // The window moves by the mouse's movement of 15,-7, from 100,100 to 115,93.
  EXPECT_EQ(s.form.pos(), QPoint(115, 93));
  SendMouse(client, QEvent::MouseButtonRelease, QPoint(20, 20), start + QPoint(15, -7),
            Qt::LeftButton, Qt::NoButton);
  SendMouse(client, QEvent::MouseMove, QPoint(20, 20), start + QPoint(50, 50));
  EXPECT_EQ(s.form.pos(), QPoint(115, 93));
}

TEST(ThemeForm, EveryShowEffectPlaysAndEndsWithTheWindowInPlace) {
  // The list includes none, an empty name and an unknown name, and each is expected to end with
  // the window in place and fully opaque.
  const char* effects[] = {"fade", "zoom", "grow", "slide_down", "slide_up", "slide_left",
                           "slide_right", "none", "", "no such effect"};
  for (const char* effect : effects) {
    TThemeForm form;
    form.SetAnimation(QString::fromLatin1(effect), 40);
    EXPECT_EQ(form.AnimationEffect(), QString::fromLatin1(effect));
    EXPECT_EQ(form.AnimationDuration(), 40);
    const QRect place(100, 100, 300, 200);
    form.setGeometry(place);
    const QSize client = form.ClientSize();
    std::vector<QSize> reported;
    QObject::connect(&form, &TThemeForm::ClientResized,
                     [&](int w, int h) { reported.emplace_back(w, h); });
    form.show();
    // The content keeps its final size while the window moves in.
    EXPECT_EQ(form.ClientSize(), client) << effect;
    ProcessEventsUntil([&] { return form.geometry() == place && form.windowOpacity() == 1.0; });
    EXPECT_EQ(form.geometry(), place) << effect;
    EXPECT_EQ(form.windowOpacity(), 1.0) << effect;
    // Every ClientResized during the animation reports the final client size, so the content is
    // never laid out at a passing size.
    for (const QSize& r : reported) EXPECT_EQ(r, client) << effect;
    form.hide();
  }
}

TEST(ThemeForm, HidingEndsAnAnimationAtOnce) {
  TThemeForm form;
  form.SetMinSize(200, 150);
  // A 100-second zoom cannot finish during the test, so the window is still smaller when it is
  // checked just after show.
  form.SetAnimation("zoom", 100000);
  form.setGeometry(100, 100, 300, 200);
  form.show();
  EXPECT_LT(form.width(), 300);
  // A minimum set during the animation must survive hide, which ends the animation at the full 300
  // x 200 geometry.
  form.SetMinSize(250, 160);  // while zooming
  form.hide();
  EXPECT_EQ(form.geometry(), QRect(100, 100, 300, 200));
  EXPECT_EQ(form.minimumSize(), QSize(250, 160));
}

TEST(ThemeForm, StyleSheetsSkinThePartsByNameAndThemeObject) {
  struct AppStyleSheet {
    // Clears the application style sheet when the test ends, including on an early return from a
    // failed assertion.
    ~AppStyleSheet() { qApp->setStyleSheet(QString()); }
  } restore;
  ShownForm s;
  TThemeForm& form = s.form;
  auto pixel = [&](QPoint p) { return form.grab().toImage().pixelColor(p).name(); };
  const QString window = QApplication::palette().color(QPalette::Window).name();
  const QPoint frame(1, 100), caption(150, 5), client(150, 150);
  const QString captionDefault = pixel(caption);
  EXPECT_GT(QColor(captionDefault).blue(), QColor(captionDefault).red()) << "a blue caption";
  EXPECT_NE(pixel(frame), window);
  // The content does not take the frame's colour.
  EXPECT_EQ(pixel(client), window);

  // Qt style sheets write the namespace separator :: as --, so vedar--TThemeForm selects the form
  // class, and the attribute selector matches its themeObject property.
  qApp->setStyleSheet(
      "vedar--TThemeForm[themeObject=\"red\"] #themeCaption { background: #ff0000; }"
      "vedar--TThemeForm[themeObject=\"red\"] { background: #00ff00; }");
  // The rules match only forms whose themeObject is red, so this form looks the same until
  // SetThemeObject is called.
  EXPECT_EQ(pixel(caption), captionDefault);
  form.SetThemeObject("red");
  EXPECT_EQ(form.property("themeObject").toString(), "red");
  EXPECT_EQ(form.ThemeObject(), "red");
  EXPECT_EQ(pixel(caption), "#ff0000");
  EXPECT_EQ(pixel(frame), "#00ff00");
  EXPECT_EQ(pixel(client), window);
  form.SetThemeObject("blue");
  EXPECT_EQ(pixel(caption), captionDefault);

  // The frame's and caption's sizes are skinnable too.
  form.setStyleSheet("vedar--TThemeForm { qproperty-frameWidth: 7; qproperty-captionHeight: 40; }");
  EXPECT_EQ(form.FrameWidth(), 7);
  // With frame 7 and caption 40, the client starts at 7,47 and spans 300 - 14 by 200 - 14 - 40.
  EXPECT_EQ(form.ClientArea()->geometry(), QRect(7, 47, 300 - 14, 200 - 54));
}
