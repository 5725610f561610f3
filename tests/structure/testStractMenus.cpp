// Menus built from their sections, the favourites kept in them, and the registry values.
#include <QTest>

#include "skButton.h"
#include "skItem.h"
#include "skPopMenu.h"
#include "skSpeedButton.h"
#include "stractSupport.h"

using namespace vedar;
using namespace vedar::test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Each test gets a registry key of its own in SetUp. TearDown deletes the favourite and position
// values under that key before the base teardown runs.
class Menus : public StractTest {
 protected:
  // A registry key of this process and test alone: the registry file outlives the program and
  // is shared with test programs running beside it.
  void SetUp() override {
    // For example, process 1234 running FavouritesKeepTheNewestTwenty uses
    // Software\VedarTests\1234\FavouritesKeepTheNewestTwenty.
    key = "Software\\VedarTests\\" + std::to_string(QCoreApplication::applicationPid()) + "\\" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  void TearDown() override {
    ClearRegistry();
    StractTest::TearDown();
  }
  void ClearRegistry() {
    // favorite_0 through favorite_21 are deleted, which is more names than the twenty favourites
    // kept. pos_frmTest is the value written by the position test.
    for (int n = 0; n <= 21; ++n) RegDeleteValue(key, "favorite_" + std::to_string(n));
    RegDeleteValue(key, "pos_frmTest");
  }
  // reg_dat points the form at this test's key. fav keeps the favourites between its fixed Add and
  // separator items and its closing Clear item, and globAction is the common action each favourite
  // item builds on.
  std::string MenuFile(const std::string& globAction) {
    return "[frm]\ntype=form\nreg_dat=" + key + "\n" +
           "[fav]\ntype=pop_menu\ncaption=Add;-\naction=fav_add;nil\nlast_caption=Clear\n"
           "last_action=fav_clear\nfavorite=1\nglob_action=" +
           globAction + "\n";
  }
  std::string key;
};

// The captions of the items between the fixed ones and the closing one.
std::vector<std::string> FavoriteItems(TSkPopMenu* menu) {
  std::vector<std::string> out;
  // The loop skips LeadingCount items at the top and TrailingCount at the bottom. An empty list
  // gives an empty result.
  for (int i = menu->LeadingCount; i < menu->Count() - menu->TrailingCount; ++i)
    out.push_back(FromQString(menu->ItemAt(i)->text()));
  return out;
}

std::vector<std::string> Captions(const TStringList& entries) {
  std::vector<std::string> out;
  // Each entry has the form caption=page. An entry without '=' is kept whole, because find returns
  // npos and substr then takes the rest.
  for (const std::string& e : entries) out.push_back(e.substr(0, e.find('=')));
  return out;
}

// A button that opens a menu is no longer under the mouse once the menu has closed away from it,
// whether the menu closed by a choice or by a click elsewhere; back over it, it is.
TEST_F(Menus, AButtonThatOpenedAMenuIsNotLeftHighlighted) {
  // A speed button and a plain button both open m through menu_show.
  Pack({{"struct_m.txt",
         "[frm]\ntype=form\nwidth=500\nheight=400\n"
         "[m]\ntype=pop_menu\ncaption=One;Two\naction=nil;nil\n"
         "[sp]\ntype=sp_button\nleft=10\ntop=10\nwidth=90\nheight=30\naction=menu_show*m\n"
         "[bt]\ntype=button\nleft=200\ntop=10\nwidth=90\nheight=30\naction=menu_show*m\n"}});
  Window w("struct_m.txt");
  w.form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.form));
  auto* menu = w.engine.GetPopMenu("m");
  struct Case {
    const char* opener;
    bool choose;  // close by choosing an item, else by a click outside the menu
  };
  // Four cases try each kind of button with each way of closing the menu.
  for (const Case c : {Case{"sp", true}, Case{"sp", false}, Case{"bt", true}, Case{"bt", false}}) {
    SCOPED_TRACE(std::string(c.opener) + (c.choose ? " choose" : " outside"));
    auto* button = w.Get<QWidget>(c.opener);
    ASSERT_TRUE(button);
    // The mouse is moved onto the button first, so the button starts out under the mouse.
    QTest::mouseMove(button, button->rect().center());
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    if (c.choose) {
      const QRect item = menu->actionGeometry(menu->ItemAt(1));
      QTest::mouseMove(menu, item.center());
      QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, item.center());
    } else {
      // Hiding the menu and moving the cursor to (250,300), below both buttons, stands for a click
      // outside the menu.
      menu->hide();
      QCursor::setPos(w.form.mapToGlobal(QPoint(250, 300)));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
    // The short wait lets pending enter and leave events arrive before the checks.
    QTest::qWait(20);
    EXPECT_FALSE(button->underMouse());
    EXPECT_FALSE(button->testAttribute(Qt::WA_UnderMouse));
  }
}

TEST_F(Menus, ItemsTakeTheirOwnOrTheCommonActionAndShortcutsBecomeHotKeys) {
  // Item B has an empty action, so it takes glob_action g. Ctrl+1 ends up bound to item A, whose
  // action is x*1. bare has only a length, so it gets reported.
  Pack({{"struct_m.txt",
         "[frm]\ntype=form\n"
         "[m]\ntype=pop_menu\ncaption=A;B;C\naction=x*1;;z*3\nglob_action=g\nkey=Ctrl+1\n"
         "[bare]\ntype=pop_menu\nlength=5\n"}});
  Window w("struct_m.txt");
  EXPECT_THAT(
      Messages(),
      ElementsAre("Для меню bare надо указать все параметры:\r\nCaption, Action и можно Key"));
  TSkPopMenu* menu = w.engine.GetPopMenu("m");
  ASSERT_EQ(menu->Count(), 3);
  std::vector<std::string> actions;
  for (int i = 0; i < menu->Count(); ++i) actions.push_back(menu->ItemAt(i)->Action);
  EXPECT_THAT(actions, ElementsAre("x*1", "g", "z*3"));
  EXPECT_EQ(menu->ItemAt(1)->text(), "B");

  // Triggering B records g. Ctrl+1 records x*1 only after the form is shown and events have been
  // processed.
  menu->ItemAt(1)->trigger();
  w.form.show();
  QCoreApplication::processEvents();
  Press(w.form.ClientArea(), Qt::Key_1, Qt::ControlModifier);
  EXPECT_THAT(w.actions, ElementsAre("g", "x*1"));
}

TEST_F(Menus, FavouritesKeepTheNewestTwenty) {
  Pack({{"struct_f.txt", MenuFile("html_load*html")}});
  Window w("struct_f.txt");
  // Favourites f0 to f20 are added, 21 in all. Only the newest twenty are kept, newest first, so
  // f0 drops out and f20..f1 remain.
  for (int n = 0; n <= 20; ++n)
    w.engine.AddFavorite("f" + std::to_string(n) + "=p" + std::to_string(n) + ".htm", true);
  std::vector<std::string> expected;
  for (int n = 20; n >= 1; --n) expected.push_back("f" + std::to_string(n));
  ASSERT_TRUE(w.engine.Favorites);
  EXPECT_EQ(Captions(*w.engine.Favorites), expected);
  TSkPopMenu* menu = w.engine.GetPopMenu("fav");
  EXPECT_EQ(FavoriteItems(menu), expected);
  // The fixed items stay at both ends around the favourites.
  EXPECT_EQ(menu->ItemAt(0)->text(), "Add");
  EXPECT_EQ(menu->ItemAt(menu->Count() - 1)->text(), "Clear");
}

TEST_F(Menus, SameEntryChangesNothingAndSamePageUnderNewCaptionReplacesTheOld) {
  struct Case {
    const char* first;
    const char* second;
    const char* kept;
  };
  // In the first case an identical entry changes nothing. In the second, the same page under a new
  // caption replaces the old entry.
  const Case cases[] = {
      {"Intro=ch1.htm", "Intro=ch1.htm", "Intro=ch1.htm"},
      {"Intro=ch1.htm", "Start=ch1.htm", "Start=ch1.htm"},
  };
  Pack({{"struct_f.txt", MenuFile("html_load*html")}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    // The registry is cleared and a fresh Window is built for each case, so favourites saved by
    // the previous window are not read back.
    ClearRegistry();
    Window w("struct_f.txt");
    w.engine.AddFavorite(c.first, true);
    w.engine.AddFavorite(c.second, true);
    EXPECT_THAT(*w.engine.Favorites, ElementsAre(c.kept));
    EXPECT_THAT(FavoriteItems(w.engine.GetPopMenu("fav")), ElementsAreArray(Captions({c.kept})));
  }
}

TEST_F(Menus, ReplacingInAFullListKeepsTwentyAndTheMenuInStep) {
  Pack({{"struct_f.txt", MenuFile("html_load*html")}});
  Window w("struct_f.txt");
  for (int n = 1; n <= 20; ++n)
    w.engine.AddFavorite("f" + std::to_string(n) + "=p" + std::to_string(n) + ".htm", true);
  // p5 is already present as f5. New=p5.htm takes its place at the front, which keeps the count at
  // 20 with f1 still last.
  w.engine.AddFavorite("New=p5.htm", true);
  const std::vector<std::string> captions = Captions(*w.engine.Favorites);
  EXPECT_EQ(captions.size(), 20u);
  EXPECT_EQ(captions.front(), "New");
  EXPECT_EQ(captions.back(), "f1");
  EXPECT_EQ(FavoriteItems(w.engine.GetPopMenu("fav")), captions);
}

TEST_F(Menus, AnEntryContainedInAnOlderOneCountsAsPresent) {
  Pack({{"struct_f.txt", MenuFile("html_load*html")}});
  Window w("struct_f.txt");
  w.engine.AddFavorite("Chapter 1=ch1.htm", true);
  // Caption 1 lies inside Chapter 1, and CH1.htm matches ch1.htm apart from case. The newer entry
  // therefore counts as present, and only the older one is kept.
  w.engine.AddFavorite("1=CH1.htm", true);
  EXPECT_THAT(*w.engine.Favorites, ElementsAre("Chapter 1=ch1.htm"));
  EXPECT_THAT(FavoriteItems(w.engine.GetPopMenu("fav")), ElementsAre("Chapter 1"));
}

TEST_F(Menus, FavouriteActionIsTheCommonActionWithThePage) {
  Pack({{"struct_a.txt", MenuFile("html_load*html")},
        {"struct_b.txt", MenuFile("html_load*html*insert")}});
  // In both files the item's action is html_load*html followed by the page. In struct_b the page
  // stands where insert was.
  for (const char* file : {"struct_a.txt", "struct_b.txt"}) {
    ClearRegistry();
    Window w(file);
    w.engine.AddFavorite("chapter1=ch1.htm", true);
    TSkPopMenu* menu = w.engine.GetPopMenu("fav");
    EXPECT_EQ(menu->ItemAt(menu->LeadingCount)->Action, "html_load*html*ch1.htm") << file;
  }
}

TEST_F(Menus, FavouritesAreSavedWhenTheWindowGoesAndReadByTheNextOne) {
  Pack({{"struct_f.txt", MenuFile("html_load*html")}});
  {
    Window w("struct_f.txt");
    w.engine.AddFavorite("a=pa.htm", true);
    w.engine.AddFavorite("b=pb.htm", true);
  }
  EXPECT_EQ(RegReadString(key, "favorite_0"), "b=pb.htm");
  EXPECT_EQ(RegReadString(key, "favorite_1"), "a=pa.htm");
  // Values written straight into the registry are read by the next window in index order after the
  // saved ones.
  for (int n = 2; n < 5; ++n)
    RegWriteString(key, "favorite_" + std::to_string(n),
                   "f" + std::to_string(n) + "=p" + std::to_string(n) + ".htm");
  {
    Window w("struct_f.txt");
    EXPECT_THAT(*w.engine.Favorites,
                ElementsAre("b=pb.htm", "a=pa.htm", "f2=p2.htm", "f3=p3.htm", "f4=p4.htm"));
    EXPECT_THAT(FavoriteItems(w.engine.GetPopMenu("fav")), ElementsAre("b", "a", "f2", "f3", "f4"));
    // menu_del_favore removes an entry by its page. Once the window goes, the three left are
    // rewritten as favorite_0 to favorite_2, and favorite_3 and favorite_4 disappear.
    w.engine.RunAction("menu_del_favore*p3.htm");
    w.engine.RunAction("menu_del_favore*pa.htm");
    EXPECT_THAT(FavoriteItems(w.engine.GetPopMenu("fav")), ElementsAre("b", "f2", "f4"));
  }
  EXPECT_EQ(RegReadString(key, "favorite_0"), "b=pb.htm");
  EXPECT_EQ(RegReadString(key, "favorite_1"), "f2=p2.htm");
  EXPECT_EQ(RegReadString(key, "favorite_2"), "f4=p4.htm");
  EXPECT_FALSE(RegValueExists(key, "favorite_3"));
  EXPECT_FALSE(RegValueExists(key, "favorite_4"));
}

TEST_F(Menus, PositionIsWrittenUnderTheWindowName) {
  Pack({{"struct_f.txt", MenuFile("html_load*html")}});
  Window w("struct_f.txt");
  w.form.setObjectName("frmTest");
  w.form.setGeometry(30, 40, 500, 300);
  w.engine.SavePosition();
  // Geometry (30,40,500,300) is stored top first, then left, width and height, followed by a final
  // 0.
  EXPECT_EQ(RegReadString(key, "pos_frmTest"), "40;30;500;300;0");
}

TEST_F(Menus, FavouritesAndRegistryNeedTheirPlaces) {
  // This file has no reg_dat and no favourite menu. Each of the two calls reports one message
  // naming the structure file, and Favorites stays null.
  Pack({{"struct_n.txt", "[frm]\ntype=form\n[m]\ntype=pop_menu\ncaption=A\naction=a\n"}});
  Window w("struct_n.txt");
  w.engine.AddFavorite("a=pa.htm", true);
  w.engine.WriteReg("x", "1");
  EXPECT_THAT(
      Messages(),
      ElementsAre(
          Report("struct_n.txt", "AddFavorite. Укажите меню которое хранит избранное (favorite)"),
          Report("struct_n.txt", "WriteReg. Укажите путь в реестре (reg_dat для form)")));
  EXPECT_FALSE(w.engine.Favorites);
}

}  // namespace
