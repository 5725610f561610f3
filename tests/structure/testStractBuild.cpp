// Building a window from a structure file: where each object goes, what it shows, how it is
// found again, and what the keys of its section do.
#include <QCheckBox>
#include <QProgressBar>

#include "skButton.h"
#include "skComboBox.h"
#include "skGrid.h"
#include "skLabel.h"
#include "skPanel.h"
#include "skSpeedButton.h"
#include "stractSupport.h"
#include "uAlignLayout.h"

using namespace vedar;
using namespace vedar::test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class Build : public StractTest {};

// gc names inner before inner's own section appears, and inner names outer. c2 names "Outer" in
// other letter case, so the test checks a forward reference through two levels and that a master
// name is matched without regard to case.
TEST_F(Build, ContainerFurtherDownTheFileReceivesItsChildren) {
  // gc's container (inner) is made inside outer while outer's children are being placed; c2,
  // the next child of outer, must not be skipped over by that.
  Pack({{"struct_x.txt",
         "[frm]\ntype=form\n"
         "[gc]\ntype=label\nmaster=inner\n"
         "[inner]\ntype=panel\nmaster=outer\n"
         "[c2]\ntype=label\nmaster=Outer\n"
         "[outer]\ntype=panel\n"}});
  Window w("struct_x.txt");
  // A section without master lands on the form's first page, which is named "Default".
  EXPECT_EQ(w.ParentOf("outer"), "Default");
  EXPECT_EQ(w.ParentOf("inner"), "outer");
  EXPECT_EQ(w.ParentOf("gc"), "inner");
  EXPECT_EQ(w.ParentOf("c2"), "outer");
}

// kid, x and y name box as their master, and a names the form by its section name in capitals.
TEST_F(Build, SiblingsAreCreatedInFileOrder) {
  // The form's own page is a container like any other: a and b come in this order even when a
  // container that is made first takes an earlier child out of the list.
  Pack({{"struct_x.txt",
         "[frm]\ntype=form\n"
         "[kid]\ntype=label\nmaster=box\n"
         "[box]\ntype=panel\nwidth=100\nheight=60\n"
         "[a]\ntype=label\nmaster=FRM\nalign=top\nheight=20\n"
         "[b]\ntype=label\nalign=top\nheight=30\n"
         "[x]\ntype=label\nmaster=box\nalign=top\nheight=10\n"
         "[y]\ntype=label\nmaster=box\nalign=top\nheight=15\n"}});
  Window w("struct_x.txt");
  EXPECT_EQ(w.ParentOf("a"), "Default");
  EXPECT_EQ(w.ParentOf("b"), "Default");
  // a and b are both top-aligned on the same page, so b stacks below a: a takes y 0 to 20 and b
  // starts at 20.
  EXPECT_EQ(w.Get<QWidget>("a")->y(), 0);
  EXPECT_EQ(w.Get<QWidget>("b")->y(), 20);
  // Inside the 100 by 60 box, x (height 10) sits at the top and y (height 15) stacks under it at
  // 10, each taking the box's full width of 100.
  EXPECT_EQ(w.Get<QWidget>("x")->geometry(), QRect(0, 0, 100, 10));
  EXPECT_EQ(w.Get<QWidget>("y")->geometry(), QRect(0, 10, 100, 15));
  std::vector<std::string> order;
  for (QObject* o : w.engine.Objects()) order.push_back(FromQString(o->objectName()));
  // box comes before kid although kid's section is earlier, because a container is made before
  // what it holds. Its children then follow in file order, and the page's own children a and b
  // come last, also in file order.
  EXPECT_THAT(order, ElementsAre("box", "kid", "x", "y", "a", "b"));
}

// Covers how a caption that is absent, equal to the name or different is shown for buttons, speed
// buttons and check boxes, and that hot_key and none sections make no object.
TEST_F(Build, CaptionsAndSectionsThatMakeNothing) {
  Pack({{"struct_x.txt",
         "[frm]\ntype=form\n"
         "[b1]\ntype=button\n"
         "[b2]\ntype=button\ncaption=B2\n"
         "[b3]\ntype=button\ncaption=Save\nmaster=FRM\n"
         "[ok]\ntype=button\ncaption=ok\n"
         "[sb]\ntype=sp_button\ncaption=sB\n"
         "[sp]\ntype=sp_button\ncaption=sp\n"
         "[cb]\ntype=check_box\n"
         "[cb2]\ntype=check_box\ncaption=Tick\n"
         "[keys]\ntype=hot_key\nk1=F5*nil\n"
         "[spare]\ntype=none\ncaption=x\n"}});
  Window w("struct_x.txt");
  // With no caption key, a button's text stays empty rather than showing its name.
  EXPECT_EQ(w.engine.GetButton("b1")->Caption(), "");
  // Only a caption exactly equal to the name is cleared.
  EXPECT_EQ(w.engine.GetButton("b2")->Caption(), "B2");
  EXPECT_EQ(w.engine.GetButton("b3")->Caption(), "Save");
  // caption=ok equals the section name ok, so it is cleared; the same goes for the speed button sp
  // below.
  EXPECT_EQ(w.engine.GetButton("ok")->Caption(), "");
  EXPECT_EQ(w.ParentOf("b3"), "Default");
  EXPECT_EQ(w.engine.GetSpeedButton("sb")->text(), "sB");
  EXPECT_EQ(w.engine.GetSpeedButton("sp")->text(), "");
  // A check box without a caption shows its section name, unlike the buttons above.
  EXPECT_EQ(w.Get<QCheckBox>("cb")->text(), "cb");
  EXPECT_EQ(w.Get<QCheckBox>("cb2")->text(), "Tick");
  std::vector<std::string> names;
  for (QObject* o : w.engine.Objects()) names.push_back(FromQString(o->objectName()));
  // The hot_key and none sections are absent: there are eight objects for the eight control
  // sections.
  EXPECT_THAT(names, ElementsAre("b1", "b2", "b3", "ok", "sb", "sp", "cb", "cb2"));
  // The single k1 line of the hot_key section becomes one hot key on the form.
  EXPECT_EQ(w.form.HotKeys.Count(), 1);
}

TEST_F(Build, UnknownTypeIsReportedAndWhatItWouldHoldIsNotPlaced) {
  Pack({{"struct_x.txt", "[frm]\ntype=form\n[u]\ntype=gizmo\n[inner]\ntype=label\nmaster=u\n"}});
  // u's type is unknown, so u is never made, and inner, which names u as its master, cannot be
  // placed. That gives two messages, one for each section, in file order.
  Window w("struct_x.txt");
  EXPECT_THAT(Messages(), ElementsAre(Report("struct_x.txt",
                                             "[u] type=gizmo: неизвестный тип объекта; исправьте type"),
                                      HasSubstr("[inner] master=u: объект не размещён")));
  // Neither u nor inner ends up in the object list.
  EXPECT_TRUE(w.engine.Objects().empty());
}

// Three cases: a red form colour with a label paints the page, the same colour with no object
// leaves it unpainted, and black with a label also leaves autoFillBackground off.
TEST_F(Build, FormColourPaintsThePageOnceItHoldsAnObject) {
  struct Case {
    const char* color;
    bool withObject;
    bool painted;
  };
  for (const Case c :
       {Case{"#FF0000", true, true}, Case{"#FF0000", false, false}, Case{"#000000", true, false}}) {
    SCOPED_TRACE(std::string(c.color) + (c.withObject ? " with object" : " empty"));
    Pack({{"struct_x.txt", std::string("[frm]\ntype=form\ncolor=") + c.color + "\n" +
                               (c.withObject ? "[l1]\ntype=label\n" : "")}});
    Window w("struct_x.txt");
    QWidget* page = w.form.Notebook->Page(0);
    EXPECT_EQ(page->autoFillBackground(), c.painted);
    // The page's Window palette entry is checked only where painting is expected.
    if (c.painted) {
      EXPECT_EQ(page->palette().color(QPalette::Window), QColor(255, 0, 0));
    }
  }
}

// A second TSkStract on the same form adds page 1, named "p1", makes it current and puts its
// objects there, while the first build's label stays on page 0.
TEST_F(Build, SecondBuildOnTheWindowFillsANewPage) {
  Pack({{"struct_a.txt", "[frm]\ntype=form\n[la]\ntype=label\n"},
        {"struct_b.txt", "[frm2]\ntype=form\n[lb]\ntype=label\n"}});
  Window w("struct_a.txt");
  TSkStract second(&w.form, "struct_b.txt");
  second.Build();
  TNotebook* book = w.form.Notebook;
  ASSERT_EQ(book->PageCount(), 2);
  EXPECT_EQ(book->Page(1)->objectName(), "p1");
  EXPECT_EQ(second.PageIndex, 1);
  EXPECT_EQ(book->CurrentIndex(), 1);
  EXPECT_EQ(second.GetLabel("lb")->parentWidget(), book->Page(1));
  EXPECT_EQ(w.engine.GetLabel("la")->parentWidget(), book->Page(0));
}

TEST_F(Build, FileWithoutSectionsSaysSo) {
  Pack({{"struct_empty.txt", "; nothing here\n"}});
  {
    // A file holding only a comment line has no section and yields exactly one message.
    Window w("struct_empty.txt");
    EXPECT_THAT(Messages(), ElementsAre("В файле struct_empty.txt нет ни одной секции: окно не из чего построить"));
  }
  // A missing file gives the not-found message and then the same no-sections message as an empty
  // file, in that order.
  Window w("struct_none.txt");
  EXPECT_THAT(Messages(), ElementsAre("Не найден файл \r\nstruct_none.txt",
                                      "В файле struct_none.txt нет ни одной секции: окно не из чего построить"));
}

TEST_F(Build, SplashBarStartsAtNothingAndStepsFromThere) {
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::white);
  // The splash picture is written into the test folder as a real BMP, and the splash parameters
  // then name it through dir.Name().
  ASSERT_TRUE(picture.save(dir.Os() + QStringLiteral("/splash.bmp"), "BMP"));
  Pack({{"struct_x.txt", "[frm]\ntype=form\n"}});
  Window w("struct_x.txt");
  w.engine.ShowSplash(dir.Name() + "splash.bmp*30*0*0*40*5");
  QProgressBar* bar = nullptr;
  // The splash is a top-level window of its own, so its progress bar is looked for among all
  // top-level widgets; the last one found is kept.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* b = top->findChild<QProgressBar*>()) bar = b;
  ASSERT_NE(bar, nullptr);
  std::vector<int> values;
  for (int i = 0; i < 4; ++i) {
    w.engine.StepSplash();
    values.push_back(bar->value());
  }
  // The bar starts at nothing, so the first step already shows 30; after 90 the next step comes
  // round to 30 again instead of going on to 120.
  EXPECT_THAT(values, ElementsAre(30, 60, 90, 30));
  w.engine.CloseSplash();
}

// ---------------------------------------------------------------- placement in a shown window

class Placement : public StractTest {};

// Both forms hold the same objects. One sets its size to 500 by 300; the other has no size and is
// expected at 783 by 540.
TEST_F(Placement, TopLevelObjectsFollowTheWindowSizeFromTheBuildOnAndAtEveryResize) {
  const char* objects =
      "[mid]\ntype=panel\nwidth=100\nheight=50\nanchor=* * * *\n"
      "[half]\ntype=parent_panel\nwidth=50%\nheight=20\n"
      // Centred with percentage sizes: placed by the size they take for the new room.
      "[boxed]\ntype=parent_panel\nwidth=50%\nheight=50%\nanchor=* * * *\n"
      "[inner]\ntype=parent_panel\nmaster=boxed\nwidth=40%\nheight=60%\nanchor=* * * *\n"
      "[pane]\ntype=panel\nwidth=30%\nheight=20%\nanchor=* * * *\n";
  Pack({{"struct_sized.txt", std::string("[frm]\ntype=form\nwidth=500\nheight=300\n") + objects},
        {"struct_plain.txt", std::string("[frm]\ntype=form\n") + objects}});
  struct Case {
    const char* file;
    QSize window;
  };
  for (const Case c : {Case{"struct_sized.txt", QSize(500, 300)}, Case{"struct_plain.txt", QSize(783, 540)}}) {
    SCOPED_TRACE(c.file);
    Window w(c.file);
    QWidget* page = w.form.Notebook->Page(0);
    // check runs after each change of window size and works out every expected rectangle again
    // from the page's current size.
    auto check = [&](const char* when) {
      SCOPED_TRACE(when);
      const QSize room = page->size();
      EXPECT_EQ(room, w.form.ClientSize());
      // mid has a fixed 100 by 50 size and anchor "* * * *", so it is expected centred: in a room
      // 500 wide and 300 high that is x 200, y 125.
      EXPECT_EQ(w.Get<QWidget>("mid")->geometry(),
                QRect((room.width() - 100) / 2, (room.height() - 50) / 2, 100, 50));
      // The percentage is applied after integer division by 100, so a room 783 wide gives 7 * 50 =
      // 350, not 391.
      EXPECT_EQ(w.Get<QWidget>("half")->width(), room.width() / 100 * 50);
      EXPECT_EQ(w.engine.GetParentPanel("half")->WidthPercent, 50);
      // centred takes the percentages of the panel's own parent, so inner is measured against
      // boxed rather than the page, and the result is set in the middle of that parent.
      auto centred = [](QWidget* panel, int widthPercent, int heightPercent) {
        const QSize room = panel->parentWidget()->size();
        const QSize size(room.width() / 100 * widthPercent, room.height() / 100 * heightPercent);
        EXPECT_EQ(panel->geometry(), QRect(QPoint((room.width() - size.width()) / 2, (room.height() - size.height()) / 2), size))
            << FromQString(panel->objectName());
      };
      centred(w.Get<QWidget>("boxed"), 50, 50);
      centred(w.Get<QWidget>("inner"), 40, 60);
      centred(w.Get<QWidget>("pane"), 30, 20);
    };
    // The window size is checked right after the build, before any show.
    EXPECT_EQ(w.form.size(), c.window);
    check("built");
    w.form.resize(c.window + QSize(60, 40));  // hidden: no resize event reaches the client area
    // The objects first see the hidden resize above once the window is shown and events are
    // processed.
    w.form.show();
    QCoreApplication::processEvents();
    check("shown");
    w.form.resize(700, 520);
    QCoreApplication::processEvents();
    check("larger");
    w.form.resize(420, 260);
    QCoreApplication::processEvents();
    check("smaller");
    // ToggleMaximize is called twice, to maximise and then to restore the 420 by 260 size; after
    // each call the objects must follow the new room.
    w.form.ToggleMaximize();  // the caption's button
    QCoreApplication::processEvents();
    check("maximised");
    w.form.ToggleMaximize();
    QCoreApplication::processEvents();
    check("restored");
  }
}

// ---------------------------------------------------------------- lookups

class Lookup : public StractTest {};

TEST_F(Lookup, NamesIgnoreCaseAndMissingOnesAreReportedUnlessSilenced) {
  Pack({{"struct_x.txt",
         "[frm]\ntype=form\n"
         "[Btn1]\ntype=button\n"
         "[l1]\ntype=label\n"
         "[cmb]\ntype=combo_box\naction=Show*insert\n"
         "[sp1]\ntype=sp_button\naction=html_load*html*a.htm\n"
         "[sp2]\ntype=sp_button\naction=html_load*html*b.htm\n"}});
  Window w("struct_x.txt");
  // Btn1 is looked up as BTN1, btn1 and bTn1, and all three give the same control.
  ASSERT_NE(w.engine.GetControl("BTN1"), nullptr);
  EXPECT_EQ(w.engine.GetControl("btn1"), w.engine.GetButton("bTn1"));
  EXPECT_NE(w.engine.GetLabel("L1"), nullptr);

  EXPECT_EQ(w.engine.GetControl("ghost"), nullptr);
  // l1 exists but is a label, so asking for it as a button fails with a different message from a
  // name that is missing altogether.
  EXPECT_EQ(w.engine.GetButton("l1"), nullptr);
  EXPECT_THAT(Messages(),
              ElementsAre(Report("struct_x.txt", "В окне нет объекта ghost; исправьте имя или добавьте его секцию"),
                          Report("struct_x.txt", "В окне нет объекта l1 нужного типа; исправьте имя или type его секции")));
  // With ShowErrors off, the same failed lookups still return null but add no message.
  w.engine.ShowErrors = false;
  EXPECT_EQ(w.engine.GetControl("ghost"), nullptr);
  EXPECT_EQ(w.engine.GetButton("l1"), nullptr);
  EXPECT_THAT(Messages(), ::testing::IsEmpty());

  // The combo is found by the first part of its action, Show, matched without regard to case.
  EXPECT_EQ(w.engine.FindComboByCommand("SHOW"), w.engine.GetComboBox("cmb"));
  EXPECT_EQ(w.engine.FindComboByCommand("hide"), nullptr);
  // A speed button is matched by command and by the rest of its action. An empty rest matches the
  // first button with that command, sp1, and a rest that no button has gives null.
  EXPECT_EQ(w.engine.FindSpeedButtonByAction("HTML_LOAD", "html*b.htm"),
            w.engine.GetSpeedButton("sp2"));
  EXPECT_EQ(w.engine.FindSpeedButtonByAction("html_load", ""), w.engine.GetSpeedButton("sp1"));
  EXPECT_EQ(w.engine.FindSpeedButtonByAction("html_load", "html*c.htm"), nullptr);
}

// ---------------------------------------------------------------- keys

class Keys : public StractTest {};

// inner's width=200 comes before its anchor, and the anchor decides: inside the 600 by 400 outer
// it is 10 from each edge, so 580 by 380.
TEST_F(Keys, AnchorsWinOverAnEarlierWidthAndKeepTheirDistances) {
  Pack({{"struct_x.txt",
         "[frm]\ntype=form\n"
         "[inner]\ntype=panel\nmaster=outer\nwidth=200\nanchor=10 10 10 10\n"
         "[outer]\ntype=panel\nwidth=600\nheight=400\n"}});
  Window w("struct_x.txt");
  ASSERT_EQ(w.ParentOf("inner"), "outer");
  auto* inner = w.Get<QWidget>("inner");
  EXPECT_EQ(inner->geometry(), QRect(10, 10, 580, 380));
  SetWidth(w.Get<QWidget>("outer"), 700);
  // Widening outer to 700 keeps the four distances, so inner grows to 680 wide while its height
  // stays 380.
  EXPECT_EQ(inner->geometry(), QRect(10, 10, 680, 380));
}

TEST_F(Keys, ValuesTakeEffect) {
  Pack({{"struct_x.txt",
         "[frm]\ntype=form\nesc_close=1\ndialog=0\nbut_max=a*b\nmessage_font=Arial*12*#FF0000*b\n"
         "[vis]\ntype=label\nvisible=yes\n"
         "[hid]\ntype=label\nvisible=0\n"
         "[fnt]\ntype=label\nfont=Arial*10**bi\n"
         "[cur1]\ntype=label\ncursor=crHandPoint\n"
         "[cur2]\ntype=label\ncursor=-21\n"
         "[box]\ntype=panel\nwidth=640\nheight=100\n"
         "[half]\ntype=panel\nmaster=box\nwidth=50%\n"
         "[fill]\ntype=panel\nmaster=box\nalign=Client\n"}});
  Window w("struct_x.txt");
  // visible=yes counts as true, and visible=0 hides the label.
  EXPECT_FALSE(w.Get<QWidget>("vis")->isHidden());
  EXPECT_TRUE(w.Get<QWidget>("hid")->isHidden());
  // In font=Arial*10**bi the empty third field is passed over, and the b and i flags give bold
  // italic.
  const QFont font = w.Get<QWidget>("fnt")->font();
  EXPECT_EQ(font.family(), "Arial");
  EXPECT_EQ(font.pointSize(), 10);
  EXPECT_TRUE(font.bold());
  EXPECT_TRUE(font.italic());
  // The named cursor and the number -21 both give the pointing hand.
  EXPECT_EQ(w.Get<QWidget>("cur1")->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(w.Get<QWidget>("cur2")->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(w.Get<QWidget>("half")->width(), 300);  // 640 / 100 * 50
  EXPECT_EQ(GetAlign(w.Get<QWidget>("fill")), TAlign::Client);
  // align=Client fills the whole 640 by 100 of box, whatever half takes up.
  EXPECT_EQ(w.Get<QWidget>("fill")->geometry(), QRect(0, 0, 640, 100));
  // With esc_close=1 and dialog=0 in the section, EscClose ends up off.
  EXPECT_FALSE(w.form.EscClose);
  // but_max=a*b is split at the star, and each part gets a trailing semicolon.
  EXPECT_EQ(w.form.ButMax1, "a;");
  EXPECT_EQ(w.form.ButMax2, "b;");
  // message_font has the same star-separated form as font; its #FF0000 is kept apart in
  // MessageFontColor, where the red value sits in the low byte as 0x0000FF.
  EXPECT_EQ(w.form.MessageFont.family(), "Arial");
  EXPECT_TRUE(w.form.MessageFont.bold());
  EXPECT_EQ(w.form.MessageFontColor, 0x0000FFu);  // red, kept for the message window
}

// A grid's skin names the element of the window's skin it is drawn with, as for the other
// controls: its cells take the skin's colours.
TEST_F(Keys, GridIsDrawnWithTheSkinItNames) {
  // plain and skinned are both client-aligned grids; only skinned names the skin element paper.
  Pack({{"struct_x.txt",
         "[frm]\ntype=form\nwidth=400\nheight=300\n"
         "[plain]\ntype=grid\nalign=client\n"
         "[skinned]\ntype=grid\nalign=client\nskin=paper\n"}});
  Window w("struct_x.txt");
  // The rule selects TSkGrid objects whose themeObject property is paper, so it can reach only the
  // grid with skin=paper.
  w.form.setStyleSheet(QStringLiteral("vedar--TSkGrid[themeObject=\"paper\"] { background: #F0E0C0; }"));
  // cell grabs the grid's viewport and reads one pixel inside the cell at column 2, row 2, 20 and
  // 10 pixels in from its corner.
  auto cell = [](TSkGrid* grid) { return grid->viewport()->grab().toImage().pixelColor(grid->columnViewportPosition(2) + 20, grid->rowViewportPosition(2) + 10); };
  auto* skinned = w.Get<TSkGrid>("skinned");
  ASSERT_TRUE(skinned);
  EXPECT_EQ(skinned->property("themeObject").toString(), QStringLiteral("paper"));
  EXPECT_EQ(cell(skinned), QColor(0xF0, 0xE0, 0xC0));
  EXPECT_NE(cell(w.Get<TSkGrid>("plain")), QColor(0xF0, 0xE0, 0xC0));
}

TEST_F(Keys, TheWindowsPlaceStaysWithinTheLargestWidget) {
  // The largest and smallest 32-bit values are given as the window's place; they must end up
  // clamped to plus and minus QWIDGETSIZE_MAX.
  Pack({{"struct_x.txt", "[frm]\ntype=form\nleft=2147483647\ntop=-2147483648\n"}});
  Window w("struct_x.txt");
  EXPECT_EQ(w.form.pos(), QPoint(QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX));
}

TEST_F(Keys, BadValueIsReportedWithItsSectionAndKeyAndTheOtherKeysStillApply) {
  Pack({{"struct_x.txt",
         "[frm]\ntype=form\n"
         "[l1]\ntype=label\nwidth=abc\nheight=30\ncaption=Still\n"
         "[pp]\ntype=parent_panel\ncolor=clRed\nwidth=120\n"}});
  Window w("struct_x.txt");
  // Each bad value is reported with its section and key, in file order, and the build does not
  // stop at it.
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("[l1] width=abc"), HasSubstr("[pp] color=clRed")));
  // The keys around the bad width still apply: height 30 and the caption on l1, and width 120 on
  // pp.
  EXPECT_EQ(w.engine.GetLabel("l1")->height(), 30);
  EXPECT_EQ(w.engine.GetLabel("l1")->Caption(), "Still");
  EXPECT_EQ(w.engine.GetParentPanel("pp")->width(), 120);
}

}  // namespace
