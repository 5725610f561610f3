// The tree controls inside a window: their keys, the tree commands of the engine, the actions
// they raise, favourites, history menus and the HTML control following them and followed.
#include <QTest>

#include "skHTML.h"
#include "skLabel.h"
#include "skPopMenu.h"
#include "skSpeedButton.h"
#include "skTreeView.h"
#include "skTreeViewEx.h"
#include "stractSupport.h"

using namespace vedar;
using namespace vedar::test;

namespace {

const char* kContents =
    "Глава 1;book\\c1.htm\n"
    "\tТема 1.1;book\\t11.htm\n"
    "\tТема 1.2;book\\t12.htm\n"
    "Глава 2;book\\c2.htm\n"
    "\tТема 2.1;book\\t21.htm\n"
    "Приложение\n";

std::string Page(const std::string& title, const std::string& body) {
  return "<html><head><title>" + title + "</title></head><body style='margin:0'>" + body + "</body></html>";
}

class Trees : public StractTest {
 protected:
  void SetUp() override { ClearRegistry(); }
  // The window's structure file beside the contents files and the pages of the course.
  void PackWindow(const std::string& structure) {
    Pack({{"s.txt", structure},
          {"toc.txt", kContents},
          {"formulas.txt", "Механика\n\tСкорость;book\\t11.htm\n\tПуть;book\\t11.htm\nРаздел;;1\n"},
          {"book\\c1.htm", Page("Глава 1", "<a href='t12.htm'>Тема 1.2</a>")},
          {"book\\t11.htm", Page("Тема 1.1", "x")},
          {"book\\t12.htm", Page("Тема 1.2", "<a href='../book/c2.htm#a'>Глава 2</a>")},
          {"book\\c2.htm", Page("Глава 2", "y")},
          {"book\\t21.htm", Page("Тема 2.1", "z")}});
  }
  void TearDown() override {
    ClearRegistry();
    StractTest::TearDown();
  }
  static void ClearRegistry() {
    for (int n = 0; n <= 21; ++n) RegDeleteValue("\\Software\\VedarTest\\Trees", "favorite_" + std::to_string(n));
  }
  // Clicks the item of a node with the mouse.
  void ClickNode(TTreeBase* tree, int node) {
    tree->Reveal(node);
    const QRect r = tree->visualRect(tree->Model()->IndexOf(node));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 30, r.center().y()));
  }
};

TEST_F(Trees, TicksComeBackWhenTheWindowOpensAgain) {
  const std::string key = "Software\\VedarTests\\" + std::to_string(QCoreApplication::applicationPid()) + "\\Ticks";
  PackWindow("[w]\ntype=form\nreg_dat=" + key + "\n[toc]\ntype=tree_ex\nalign=client\nload=toc.txt\ncheck=1\naction=nil\n");
  {
    Window w("s.txt");
    auto* toc = w.Get<TSkTreeEx>("toc");
    ASSERT_NE(toc, nullptr);
    toc->Model()->SetChecked(1, true);
    toc->Model()->SetChecked(3, true);
  }
  EXPECT_EQ(RegReadString(key, "checked_toc"), "book\\t11.htm|book\\c2.htm");
  {
    Window w("s.txt");
    const TTreeModel& model = *w.Get<TSkTreeEx>("toc")->Model();
    for (int node = 0; node < model.Count(); ++node) EXPECT_EQ(model.Node(node).Checked, node == 1 || node == 3) << node;
    w.engine.RunAction("treeex_un_check_all*toc");
  }
  // Nothing ticked leaves nothing behind.
  EXPECT_FALSE(RegValueExists(key, "checked_toc"));
  // A page the contents no longer have is passed over.
  RegWriteString(key, "checked_toc", "book\\gone.htm|BOOK\\T21.HTM");
  {
    Window w("s.txt");
    EXPECT_TRUE(w.Get<TSkTreeEx>("toc")->Model()->Node(4).Checked);
  }
  RegDeleteValue(key, "checked_toc");
}

TEST_F(Trees, ExtendedTreeRaisesItsValueAndRunsItsCommands) {
  PackWindow(std::string(
         "[w]\ntype=form\nwidth=400\nheight=400\n"
         "[toc]\ntype=tree_ex\nalign=client\nload=toc.txt\ncheck=1\naction=show\n"
         "color_bg=#FFFFF0\ncolor_bg_select=#2B5797\ncolor_text_select=#FFFFFF\ncolor_track=#C00000\n"
         "color_scroll=#D5DDEA\nbordur=0\nskin=x*y\n"));
  Window w("s.txt");
  auto* toc = w.Get<TSkTreeEx>("toc");
  ASSERT_NE(toc, nullptr);
  w.form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.form));
  EXPECT_EQ(toc->Model()->Count(), 6);
  EXPECT_EQ(toc->frameShape(), QFrame::NoFrame);

  struct Step {
    const char* action;
    const char* raised;  // what the application receives; "" for nothing
    int current;
  } steps[] = {
      {"treeex_go*toc*BOOK\\T12.htm", "show*book\\t12.htm", 2},
      {"treeex_next*toc", "show*book\\c2.htm", 3},
      {"treeex_prev*toc", "show*book\\t12.htm", 2},
      {"treeex_go*toc*none.htm", "", -1},
      {"treeex_next*toc", "", -1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.action);
    w.actions.clear();
    w.engine.RunAction(s.action);
    EXPECT_EQ(w.actions, s.raised[0] ? std::vector<std::string>{s.raised} : std::vector<std::string>{});
    EXPECT_EQ(toc->CurrentNode(), s.current);
  }
  // A click raises the item's value once; an item without a value raises nothing.
  w.actions.clear();
  ClickNode(toc, 3);
  EXPECT_EQ(w.actions, std::vector<std::string>{"show*book\\c2.htm"});
  w.actions.clear();
  ClickNode(toc, 5);
  EXPECT_TRUE(w.actions.empty());

  // Space through the engine ticks an item with a box and leaves one without alone.
  Press(toc, Qt::Key_Space);
  EXPECT_FALSE(toc->Model()->Node(5).Checked);
  w.engine.RunAction("treeex_go*toc*book\\c1.htm");
  toc->setFocus();
  Press(toc, Qt::Key_Space);
  EXPECT_TRUE(toc->Model()->Node(0).Checked);
  Press(toc, Qt::Key_Space);
  EXPECT_FALSE(toc->Model()->Node(0).Checked);
  w.engine.RunAction("treeex_check_all*toc");
  EXPECT_TRUE(toc->Model()->Node(4).Checked);
  w.engine.RunAction("treeex_un_check_all*toc");
  EXPECT_FALSE(toc->Model()->Node(4).Checked);

  w.engine.RunAction("treeex_show_or_hide*toc");
  EXPECT_TRUE(toc->isHidden());
  w.engine.RunAction("treeex_show_or_hide*toc");
  EXPECT_FALSE(toc->isHidden());

  w.engine.RunAction("treeex_go*nothing*x");
  EXPECT_THAT(Messages(), ::testing::ElementsAre(Report("s.txt", "В окне нет объекта nothing нужного типа; исправьте имя или type его секции")));
}

TEST_F(Trees, SimpleTreeHistoryButtonsAndMenus) {
  PackWindow(std::string(
         "[w]\ntype=form\nwidth=400\nheight=400\n"
         "[hist_full]\ntype=pop_menu\nhistory_full=nav\nglob_action=nil\n"
         "[hist_back]\ntype=pop_menu\nhistory_back=nav\nglob_action=nil\n"
         "[hist_fwd]\ntype=pop_menu\nhistory_prev=nav\nglob_action=nil\n"
         "[bp]\ntype=sp_button\naction=tree_prev*nav\n"
         "[nav]\ntype=tree\nalign=client\nload=toc.txt\naction=show\nopen_block=1\nbut_prev=bp\n"
         "color_select=#2B5797\nfont_select=*11*#FFFF00*b\nfont=*10*#000080\ncolor=#FFFFFF\n"
         "[bn]\ntype=sp_button\naction=tree_next*nav\nbut_next_tree=nav\n"));
  Window w("s.txt");
  auto* nav = w.Get<TSkTree>("nav");
  auto* bn = w.Get<TSkSpeedButton>("bn");
  auto* bp = w.Get<TSkSpeedButton>("bp");
  ASSERT_TRUE(nav && bn && bp);
  EXPECT_EQ(nav->NextButton, bn);
  EXPECT_TRUE(nav->Delegate()->SelectedFont.bold());
  EXPECT_EQ(nav->Delegate()->SelectedText, QColor(0xFF, 0xFF, 0));

  w.engine.RunAction("tree_go*nav*book\\c1.htm");  // selects, raises nothing
  EXPECT_TRUE(w.actions.empty());
  EXPECT_FALSE(bp->isEnabled());
  EXPECT_TRUE(bn->isEnabled());
  // The buttons' own actions step through the tree and raise each node.
  for (int i = 0; i < 5; ++i) w.engine.RunAction("click_spbut*bn");
  // The last node has no value and no raise number: it raises nothing.
  EXPECT_EQ(w.actions, (std::vector<std::string>{"show*book\\t11.htm", "show*book\\t12.htm",
                                                 "show*book\\c2.htm", "show*book\\t21.htm"}));
  EXPECT_FALSE(bn->isEnabled());
  EXPECT_TRUE(bp->isEnabled());
  EXPECT_EQ(nav->HistoryNodes.size(), 6u);

  w.actions.clear();
  w.engine.RunAction("tree_back*nav//tree_back*nav");
  EXPECT_EQ(w.actions, (std::vector<std::string>{"show*book\\t21.htm", "show*book\\c2.htm"}));
  EXPECT_EQ(nav->HistoryPosition, 2);
  EXPECT_EQ(nav->HistoryNodes.size(), 6u);

  auto captions = [](TSkPopMenu* m) {
    std::vector<std::string> out;
    for (int i = 0; i < m->Count(); ++i)
      out.push_back(Cp1251ToUtf8(FromQString(m->ItemAt(i)->text())) + (m->ItemAt(i)->isChecked() ? "+" : ""));
    return out;
  };
  auto* full = w.engine.GetPopMenu("hist_full");
  ASSERT_TRUE(w.engine.RefreshHistoryMenu(full));
  EXPECT_THAT(captions(full), ::testing::ElementsAre("Приложение", "Тема 2.1", "Глава 2+", "Тема 1.2",
                                                     "Тема 1.1", "Глава 1"));
  EXPECT_EQ(full->ItemAt(4)->Action, "tree_go_history*nav*4");
  auto* back = w.engine.GetPopMenu("hist_back");
  ASSERT_TRUE(w.engine.RefreshHistoryMenu(back));
  EXPECT_THAT(captions(back), ::testing::ElementsAre("Тема 1.2", "Тема 1.1", "Глава 1"));
  auto* fwd = w.engine.GetPopMenu("hist_fwd");
  ASSERT_TRUE(w.engine.RefreshHistoryMenu(fwd));
  EXPECT_THAT(captions(fwd), ::testing::ElementsAre("Приложение", "Тема 2.1"));

  // Going to the oldest entry works; one step past it does nothing.
  w.actions.clear();
  w.engine.RunAction("tree_go_history*nav*5//tree_back*nav");
  EXPECT_EQ(w.actions, std::vector<std::string>{"show*book\\c1.htm"});
  EXPECT_EQ(nav->HistoryPosition, 5);
  w.engine.RunAction("tree_forward*nav");
  EXPECT_EQ(w.actions.back(), "show*book\\t11.htm");

  w.engine.RunAction("tree_collapse*nav");
  EXPECT_FALSE(nav->isExpanded(nav->Model()->IndexOf(0)));
  w.engine.RunAction("tree_expand*nav");
  EXPECT_TRUE(nav->isExpanded(nav->Model()->IndexOf(0)));
  w.engine.RunAction("tree_show_or_hide*nav");
  EXPECT_TRUE(nav->isHidden());
  w.engine.RunAction("tree_show_or_hide*nav");
  EXPECT_FALSE(nav->isHidden());
}

// Selecting the node the history stands at is no new step, and a node visited twice is ticked
// once in the full list: at the entry the history stands at.
TEST_F(Trees, SimpleTreeHistoryHoldsNoRepeatAndTicksOneEntry) {
  PackWindow(std::string(
      "[w]\ntype=form\nwidth=400\nheight=400\n"
      "[hist_full]\ntype=pop_menu\nhistory_full=nav\nglob_action=nil\n"
      "[nav]\ntype=tree\nalign=client\nload=toc.txt\naction=show\nopen_block=1\n"));
  Window w("s.txt");
  auto* nav = w.Get<TSkTree>("nav");
  ASSERT_TRUE(nav);
  for (const char* page : {"book\\c1.htm", "book\\c1.htm", "book\\t11.htm", "book\\c1.htm"})
    w.engine.RunAction(std::string("tree_go*nav*") + page);
  nav->Focus(nav->SelectedNode(), false);  // the page following back to the tree
  EXPECT_EQ(nav->HistoryNodes.size(), 3u);
  auto* full = w.engine.GetPopMenu("hist_full");
  ASSERT_TRUE(w.engine.RefreshHistoryMenu(full));
  std::vector<bool> ticks;
  for (int i = 0; i < full->Count(); ++i) ticks.push_back(full->ItemAt(i)->isChecked());
  EXPECT_EQ(ticks, (std::vector<bool>{true, false, false}));
}

TEST_F(Trees, FavouritesOfBothTreesSurviveTheWindow) {
  const char* window =
      "[w]\ntype=form\nreg_dat=\\Software\\VedarTest\\Trees\n"
      "[fav]\ntype=pop_menu\nfavorite=1\nglob_action=nil\nlast_caption=Выход\nlast_action=form_close*1\n"
      "[toc]\ntype=tree_ex\nload=toc.txt\naction=nil\n"
      "[nav]\ntype=tree\nload=formulas.txt\naction=tree_open*nav\nopen_block=1\n";
  PackWindow(window);
  {
    Window w("s.txt", false);
    w.engine.RunAction("tree_add_favorite*nav");  // nothing selected: nothing to add
    EXPECT_EQ(w.engine.GetPopMenu("fav")->Count(), 1);
    w.engine.RunAction("tree_go*nav*book\\t11.htm//tree_next*nav//tree_add_favorite*nav");
    w.engine.RunAction("treeex_go*toc*book\\t21.htm//treeex_add_favorite*toc");
    w.engine.RunAction("treeex_go*toc*book\\t12.htm//treeex_add_favorite*toc");
    w.engine.RunAction("treeex_go*toc*book\\t12.htm//treeex_add_favorite*toc");  // once is enough
    auto* fav = w.engine.GetPopMenu("fav");
    ASSERT_EQ(fav->Count(), 4);
    EXPECT_EQ(fav->ItemAt(0)->Action, "book\\t12.htm");
    EXPECT_EQ(fav->ItemAt(2)->Action, "tree_open*nav*2");  // the node's absolute index
    EXPECT_EQ(Cp1251ToUtf8(FromQString(fav->ItemAt(2)->text())), "Путь");
    w.engine.RunAction("treeex_go*toc*book\\t21.htm");
    w.engine.RunAction("tree_go*nav*book\\t11.htm//tree_del_favorite*nav");  // another node: kept
    EXPECT_EQ(fav->Count(), 4);
  }
  EXPECT_EQ(RegReadString("\\Software\\VedarTest\\Trees", "favorite_2"), T1251("Путь=tree_open*nav*2"));
  Window w("s.txt", false);
  auto* fav = w.engine.GetPopMenu("fav");
  ASSERT_EQ(fav->Count(), 4);
  // The favourite item selects its node, whose value names the page.
  auto* nav = w.Get<TSkTree>("nav");
  w.engine.ActivateControl(fav->ItemAt(2));
  EXPECT_EQ(nav->SelectedNode(), 2);
  w.engine.RunAction("tree_del_favorite*nav");
  EXPECT_EQ(fav->Count(), 3);
  EXPECT_EQ(fav->FindByAction("tree_open*nav*2"), nullptr);
}

TEST_F(Trees, PagesAndTreesFollowEachOther) {
  // The tree names the HTML control on its side; its page follows the tree and the tree the page.
  PackWindow(std::string(
         "[w]\ntype=form\nwidth=600\nheight=400\naction=html_load*html*book\\c1.htm\n"
         "[html]\ntype=html\nalign=client\n"
         "[toc]\ntype=tree_ex\nalign=left\nwidth=200\nload=toc.txt\nlink_html=html\n"));
  Window w("s.txt");
  auto* toc = w.Get<TSkTreeEx>("toc");
  auto* html = w.Get<TSkHtml>("html");
  ASSERT_TRUE(toc && html);
  w.form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.form));
  w.engine.RunAction("html_load*html*book\\c1.htm");
  EXPECT_EQ(toc->ClickValue(), "book\\c1.htm");
  // A link inside the page names a page of the same folder.
  QTest::mouseClick(html->Viewer()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(html->Viewer()->CurrentFile(), "book\\t12.htm");
  EXPECT_EQ(toc->ClickValue(), "book\\t12.htm");
  // With a parent folder and an anchor.
  QTest::mouseClick(html->Viewer()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(html->Viewer()->CurrentFile(), "book\\c2.htm");
  EXPECT_EQ(toc->ClickValue(), "book\\c2.htm");
  EXPECT_TRUE(toc->isExpanded(toc->Model()->IndexOf(3)));
  w.engine.RunAction("html_back*html");
  EXPECT_EQ(toc->ClickValue(), "book\\t12.htm");
  w.engine.RunAction("html_go_history*html*2");
  EXPECT_EQ(toc->ClickValue(), "book\\c1.htm");
  // A click in the tree shows its page.
  ClickNode(toc, 4);
  EXPECT_EQ(html->Viewer()->CurrentFile(), "book\\t21.htm");
  EXPECT_EQ(toc->ClickValue(), "book\\t21.htm");
  EXPECT_TRUE(w.actions.empty());
}

TEST_F(Trees, SimpleTreeFollowsThePageAndShowsItsNodes) {
  PackWindow(std::string(
         "[w]\ntype=form\nwidth=600\nheight=400\n"
         "[nav]\ntype=tree\nalign=left\nwidth=200\nload=formulas.txt\nopen_block=1\n"
         "[html]\ntype=html\nalign=client\nlink_tree=nav\n"));
  Window w("s.txt");
  auto* nav = w.Get<TSkTree>("nav");
  auto* html = w.Get<TSkHtml>("html");
  ASSERT_TRUE(nav && html);
  w.form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.form));
  w.engine.RunAction("html_load*html*book\\t11.htm");
  EXPECT_EQ(nav->SelectedNode(), 1);  // the first node of the page
  EXPECT_EQ(nav->HistoryNodes.size(), 1u);
  // A second node of the same page keeps its place when its page is shown.
  ClickNode(nav, 2);
  EXPECT_EQ(nav->SelectedNode(), 2);
  EXPECT_EQ(html->Viewer()->CurrentFile(), "book\\t11.htm");
  w.engine.RunAction("html_load*html*book\\c2.htm");
  EXPECT_EQ(nav->SelectedNode(), -1);
  EXPECT_TRUE(w.actions.empty());
}

}  // namespace
