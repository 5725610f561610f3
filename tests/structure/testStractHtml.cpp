/*
 * Tests the HTML control of a window built from a structure file. The tests cover loading pages
 * through engine actions, the back and forward history and its pop menu, and the title label that
 * follows the page. They also cover how links are handled, how pictures are found relative to the
 * page's folder, and drag scrolling. Each test packs a structure file and its pages, builds a
 * Window from them, drives the control by engine actions or direct calls, then checks the viewer's
 * current file and the actions the window recorded.
 */
#include <QBuffer>
#include <QImage>
#include <QLabel>

#include "skHTML.h"
#include "skLabel.h"
#include "skPopMenu.h"
#include "stractSupport.h"

using namespace vedar;
using namespace vedar::test;

namespace {

// The form's own action loads p1.htm while the window is built, so each test using this file
// starts on p1. lbl_title is the label the control writes page titles into, and hist lists the
// control's back history.
const char* kWindow =
    "[w]\ntype=form\naction=html_load*html*p1.htm\n"
    "[lbl_title]\ntype=label\n"
    "[lbl]\ntype=label\n"
    "[hist]\ntype=pop_menu\nhistory_back=html\nglob_action=nil\n"
    "[html]\ntype=html\nalign=client\nlabel_title=lbl_title\n";

// The title becomes both the text of the title label and the caption of a history menu item.
std::string Page(const std::string& title, const std::string& body) {
  return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

class HtmlControl : public StractTest {
 protected:
  void SetUp() override {
    // p1 links to p2, so following its link has somewhere to go.
    Pack({{"struct_h.txt", kWindow},
          {"p1.htm", Page("Первая", "<a href='p2.htm'>дальше</a>")},
          {"p2.htm", Page("Вторая", "x")},
          {"p3.htm", Page("Третья", "y")}});
  }
};

}  // namespace

TEST_F(HtmlControl, PagesLoadFollowTheHistoryAndTitleTheLabel) {
  Window w("struct_h.txt");
  auto* html = w.Get<TSkHtml>("html");
  ASSERT_NE(html, nullptr);
  EXPECT_EQ(html->Viewer()->CurrentFile(), "p1.htm");
  EXPECT_EQ(FromQString(w.Get<QLabel>("lbl_title")->text()), T1251("Первая"));
  w.form.show();
  // The two loads joined by "//" run in order, which leaves p3 current with p2 and p1 behind it.
  w.engine.RunAction("html_load*html*p2.htm//html_load*html*p3.htm");
  EXPECT_EQ(FromQString(w.Get<QLabel>("lbl_title")->text()), T1251("Третья"));
  // The back history lists the older pages, newest first, and each item goes there.
  auto* menu = w.engine.GetPopMenu("hist");
  ASSERT_TRUE(w.engine.RefreshHistoryMenu(menu));
  // With p3 current, the back list holds p2 at index 0 and p1 at index 1.
  ASSERT_EQ(menu->Count(), 2);
  // The item steps one place back through html_go_history, then hands the page to the menu's
  // glob_action, which is nil here.
  EXPECT_EQ(menu->ItemAt(0)->Action, "html_go_history*html*1//nil*p2.htm");
  EXPECT_EQ(FromQString(menu->ItemAt(1)->text()), T1251("Первая"));
  // Back from p3 gives p2 and forward returns to p3. After that, going two steps back through the
  // history lands on p1.
  w.engine.RunAction("html_back*html");
  EXPECT_EQ(html->Viewer()->CurrentFile(), "p2.htm");
  w.engine.RunAction("html_forward*html");
  EXPECT_EQ(html->Viewer()->CurrentFile(), "p3.htm");
  w.engine.RunAction("html_go_history*html*2");
  EXPECT_EQ(html->Viewer()->CurrentFile(), "p1.htm");
  // Hidden, the control does not move in its history.
  html->hide();
  // p2 and p3 lie ahead of p1, yet a hidden control ignores the forward step.
  w.engine.RunAction("html_forward*html");
  EXPECT_EQ(html->Viewer()->CurrentFile(), "p1.htm");
}

// A page named with "/" between its folders (as the system names files) finds its pictures in
// its own folder.
TEST_F(HtmlControl, APageNamedWithForwardSlashesFindsItsPictures) {
  // A red 4x4 PNG goes into x/pic. The page names it with a backslash path and scales it to 8x8
  // with no body margin.
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  picture.save(&png, "PNG");
  dir.Write(QStringLiteral("x/pic/small.png"), png.data().toStdString());
  dir.Write(QStringLiteral("x/page.htm"),
            "<html><body style=\"margin:0\"><img src=\"pic\\small.png\" width=8 height=8></body></html>");
  Window w("struct_h.txt");
  w.form.show();
  const std::string page = Utf8ToCp1251((dir.Os() + QStringLiteral("/x/page.htm")).toStdString());
  // This guard makes sure the path really uses forward slashes, which is the case under test.
  ASSERT_EQ(page.find('\\'), std::string::npos);
  w.engine.RunAction("html_load*html*" + page);
  auto* html = w.Get<TSkHtml>("html");
  ASSERT_NE(html, nullptr);
  EXPECT_EQ(html->Viewer()->CurrentFile(), page);
  const QImage shot = html->Viewer()->RenderToImage(40);
  // With margin 0, the 8x8 picture covers pixel (2,2), so red there shows the picture was found.
  EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::red));
}

TEST_F(HtmlControl, HistoryAndSelectionWorkInTheWindowActionBeforeTheWindowIsShown) {
  // The window action loads p1, then p2, goes back and selects everything before the form is ever
  // shown. p1 must end up current with its text selected.
  Pack({{"struct_i.txt",
         "[w]\ntype=form\naction=html_load*html*p1.htm//html_load*html*p2.htm//html_back*html//"
         "html_sel_all*html\n[html]\ntype=html\nalign=client\n"},
        {"p1.htm", Page("Первая", "один")},
        {"p2.htm", Page("Вторая", "два")}});
  Window w("struct_i.txt");
  auto* html = w.Get<TSkHtml>("html");
  ASSERT_NE(html, nullptr);
  EXPECT_EQ(html->Viewer()->CurrentFile(), "p1.htm");
  EXPECT_EQ(html->Viewer()->SelectedText(), T1251("один"));
}

TEST_F(HtmlControl, CommandLinksRaiseTheActionWithTheCommand) {
  Window w("struct_h.txt");
  auto* html = w.Get<TSkHtml>("html");
  ASSERT_NE(html, nullptr);
  // handed is what the window should receive, or nullptr when nothing should reach it.
  struct Case {
    const char* action;
    const char* url;
    const char* handed;
  } cases[] = {
      {"", "$mycmd", "mycmd"},
      {"open", "$page7", "open*page7"},
      {"", "$label*lbl*done", nullptr},  // an engine command runs in the engine
  };
  // A link starting with "$" is a command. With an empty Action the command alone is handed over;
  // otherwise the result is Action*command. The label command runs in the engine instead, which
  // the caption check after the loop confirms.
  for (const Case& c : cases) {
    w.actions.clear();
    html->Action = c.action;
    EXPECT_TRUE(html->HandleLink(c.url)) << c.url;
    if (c.handed)
      EXPECT_EQ(w.actions, std::vector<std::string>{c.handed}) << c.url;
    else
      EXPECT_TRUE(w.actions.empty()) << c.url;
  }
  EXPECT_EQ(w.Get<TSkLabel>("lbl")->Caption(), T1251("done"));
  // Pages are left to the viewer; pictures are handled here.
  html->Action.clear();
  // An ordinary page link, even with an anchor, returns false so the viewer navigates itself.
  EXPECT_FALSE(html->HandleLink("p2.htm#part"));
  // With PicturesInWindow off, a picture link is claimed and handed to the window unchanged.
  html->PicturesInWindow = false;
  w.actions.clear();
  EXPECT_TRUE(html->HandleLink("pic.gif"));
  EXPECT_EQ(w.actions, std::vector<std::string>{"pic.gif"});
}

TEST_F(HtmlControl, DragScrollingMovesByATenthOfTheDistance) {
  // move_cursor=1 turns on drag scrolling. The 3000px page in a 300x200 window leaves room to
  // scroll sideways.
  Pack({{"struct_d.txt", "[w]\ntype=form\nwidth=300\nheight=200\n[html]\ntype=html\nalign=client\nmove_cursor=1\n"},
        {"wide.htm", "<body><div style='width:3000px;height:3000px'>x</div></body>"}});
  Window w("struct_d.txt");
  auto* html = w.Get<TSkHtml>("html");
  w.form.show();
  html->LoadFile("wide.htm");
  EXPECT_TRUE(html->Viewer()->NoSelect());
  QWidget* port = html->Viewer()->viewport();
  QMouseEvent down(QEvent::MouseButtonPress, QPointF(150, 100), port->mapToGlobal(QPointF(150, 100)),
                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(port, &down);
  // The press is at x=150 and both moves report x=50, a distance of 100. A tenth of that is 10 per
  // move, so two moves scroll to 20.
  for (int i = 0; i < 2; ++i) {
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 100), port->mapToGlobal(QPointF(50, 100)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &move);
  }
  EXPECT_EQ(html->Viewer()->HScrollPos(), 20);
  // The release ends the drag.
  QMouseEvent up(QEvent::MouseButtonRelease, QPointF(50, 100), port->mapToGlobal(QPointF(50, 100)),
                 Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(port, &up);
}
