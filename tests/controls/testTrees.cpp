// The two tree controls on their own: placement of the contents lines, look-ups, check boxes,
// the one open branch, visible-order moves, the simple tree's history and open block.
#include <gtest/gtest.h>

#include <QTest>

#include "skTreeView.h"
#include "skTreeViewEx.h"
#include "testSupport.h"

namespace vedar {
namespace {

// Caption of every node in tree order, each indented by its level, parent checked on the way.
std::string Shape(const TTreeModel& m) {
  std::string out;
  for (int i = 0; i < m.Count(); ++i) {
    const TTreeNode& n = m.Node(i);
    EXPECT_EQ(n.Level, n.Parent < 0 ? 0 : m.Node(n.Parent).Level + 1) << i;
    out += std::string(static_cast<size_t>(n.Level), '.') + FromQString(n.Caption) +
           (n.Value.empty() ? "" : "=" + n.Value) + " ";
  }
  return out;
}

std::unique_ptr<TTreeModel> Loaded(const TStringList& lines, bool withRaise = false) {
  auto m = std::make_unique<TTreeModel>();
  m->Load(lines, withRaise);
  return m;
}

TEST(TreePlacement, LinesBecomeNodesByTheirIndentation) {
  struct Case {
    const char* what;
    TStringList lines;
    const char* shape;
  } cases[] = {
      {"child, grandchild, back to the top", {"A", "\tB;b", "\t\tC;c", "D"}, "A .B=b ..C=c D "},
      {"tabs and blanks count alike", {"A", " B", "\t C", "  D"}, "A .B ..C ..D "},
      {"up two levels to a sibling of the middle", {"A", " B", "  C", " D"}, "A .B ..C .D "},
      {"the first line is top-level however indented", {"   A;a", "B"}, "A=a B "},
      {"a deep jump is a child of the line before", {"A", "\t\t\tB;b", "C"}, "A .B=b C "},
      {"and the next deep line climbs one more", {"A", "\t\tB", "\t\tC", "\t\tD"}, "A .B ..C ..D "},
      {"blank lines make no node", {"A", "", "  \t", " B"}, "A .B "},
      {"value after the first ';', blanks off", {"A ; x;y ", "B;"}, "A=x;y B "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Shape(*Loaded(c.lines)), c.shape);
  }
}

TEST(TreePlacement, SimpleTreeLinesMayCarryTheRaiseNumber) {
  const auto loaded = Loaded({"A;a.htm;1", "B;;1", "C;x;y", "D;p.htm"}, true);
  const TTreeModel& m = *loaded;
  ASSERT_EQ(m.Count(), 4);
  EXPECT_EQ(m.Node(0).Value, "a.htm");
  EXPECT_EQ(m.Node(0).Raise, 1);
  EXPECT_EQ(m.Node(1).Value, "");
  EXPECT_EQ(m.Node(1).Raise, 1);
  EXPECT_EQ(m.Node(2).Value, "x;y");  // not a number: part of the value
  EXPECT_EQ(m.Node(3).Raise, 0);
}

TEST(TreePlacement, AHugeCaptionIsShownOnlyAsFarAsAScreenCanShowIt) {
  const std::string huge(2'000'000, 'x');
  const auto m = Loaded({huge + ";page.htm", "short;s.htm"});
  const QModelIndex first = m->index(0, 0);
  const QString shown = m->data(first, Qt::DisplayRole).toString();
  EXPECT_EQ(shown.size(), 1001);
  EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
  EXPECT_EQ(m->data(first, Qt::ToolTipRole).toString(), shown);
  EXPECT_EQ(m->Node(0).Caption.size(), 2'000'000);  // kept whole for the favourites
  EXPECT_EQ(m->data(m->index(1, 0), Qt::DisplayRole).toString(), "short");
}

TEST(TreeLookups, ValuesAreFoundIgnoringCaseAndSlashes) {
  const auto loaded = Loaded({T1251("Глава;Book\\Глава1.htm"), T1251("Дубль;book/глава1.HTM"), T1251("Пусто")});
  const TTreeModel& m = *loaded;
  EXPECT_EQ(m.FindValue(T1251("BOOK\\ГЛАВА1.htm")), 0);
  EXPECT_EQ(m.FindValue(T1251("book/глава1.htm")), 0);
  EXPECT_EQ(m.FindValue(""), -1);
  EXPECT_EQ(m.FindValue("none"), -1);
  EXPECT_EQ(TTreeModel().FindValue("x"), -1);
}

// What a person's double-click sends: a press and release, then the double-click and release.
void DoubleClick(QWidget* w, QPoint at) {
  QTest::mouseClick(w, Qt::LeftButton, {}, at);
  QTest::mouseDClick(w, Qt::LeftButton, {}, at);
}

class TreeFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& utf8) {
    dir.Write("tree.txt", T1251(utf8));
    return dir.Name() + "tree.txt";
  }
  test::TempDir dir;
};

const char* kContents =
    "Глава 1;c1.htm\n"
    "\tТема 1.1;t11.htm\n"
    "\tТема 1.2;t12.htm\n"
    "Глава 2;c2.htm\n"
    "\tТема 2.1;t21.htm\n"
    "Приложение\n";

TEST_F(TreeFile, HugeJumpsAndManyLinesStayATreeOfBoundedDepth) {
  std::string text;
  // A run of lines far to the right climbs one level a line, up to the limit; then jumps.
  for (int i = 0; i < 20000; ++i)
    text += std::string(static_cast<size_t>(i < 100 ? 250 : (i * 7919) % 300), '\t') + "n" + std::to_string(i) + ";p" +
            std::to_string(i % 3000) + ".htm\n";
  TSkTree tree;
  tree.Load(Write(text));
  const TTreeModel& m = *tree.Model();
  ASSERT_EQ(m.Count(), 20000);
  int deepest = 0;
  for (int i = 0; i < m.Count(); ++i) deepest = std::max(deepest, m.Node(i).Level);
  EXPECT_EQ(deepest, TTreeModel::kMaxLevel);
  EXPECT_EQ(tree.FindByName("P2999.HTM"), 2999);  // the first of the equal values
  // The view can open and show all of it.
  tree.resize(300, 400);
  tree.ExpandAll();
  tree.GoToName("p2999.htm");
  EXPECT_EQ(tree.SelectedNode(), 2999);
  EXPECT_TRUE(tree.Next());
}

TEST_F(TreeFile, OneTopLevelBranchIsOpenAtATime) {
  TSkTreeEx tree;
  tree.Load(Write(kContents));
  TTreeModel* m = tree.Model();
  tree.expand(m->IndexOf(0));
  tree.expand(m->IndexOf(1));  // an inner branch may open beside it
  EXPECT_TRUE(tree.isExpanded(m->IndexOf(0)));
  tree.expand(m->IndexOf(3));
  EXPECT_TRUE(tree.isExpanded(m->IndexOf(3)));
  EXPECT_FALSE(tree.isExpanded(m->IndexOf(0)));
  // Choosing an item opens its branch (and so closes the other one).
  tree.GoToValue("c1.htm");
  EXPECT_TRUE(tree.isExpanded(m->IndexOf(0)));
  EXPECT_FALSE(tree.isExpanded(m->IndexOf(3)));
}

TEST_F(TreeFile, ExtendedTreeMovesThroughVisibleItemsAndRaisesEachStep) {
  TSkTreeEx tree;
  tree.Load(Write(kContents));
  int raised = 0;
  QObject::connect(&tree, &TSkTreeEx::Activated, [&] { ++raised; });
  EXPECT_FALSE(tree.Next());  // nothing focused yet
  tree.FollowValue("T12.HTM");  // quietly, with its branch opened
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(tree.ClickValue(), "t12.htm");
  EXPECT_TRUE(tree.Next());
  EXPECT_EQ(tree.ClickValue(), "c2.htm");
  EXPECT_FALSE(tree.isExpanded(tree.Model()->IndexOf(3)));  // a step opens nothing
  EXPECT_TRUE(tree.Next());
  EXPECT_EQ(tree.CurrentNode(), 5);  // Глава 2 stays shut: its topic is not visible
  EXPECT_EQ(tree.ClickValue(), "");
  EXPECT_FALSE(tree.Next());
  EXPECT_TRUE(tree.Previous());
  EXPECT_EQ(raised, 3);
  // A page that is not in the contents leaves nothing focused.
  tree.FollowValue("other.htm");
  EXPECT_EQ(tree.CurrentNode(), -1);
  EXPECT_EQ(tree.FavoriteEntry(), "");
  tree.GoToValue("t21.htm");
  EXPECT_EQ(tree.FavoriteEntry(), T1251("Тема 2.1=t21.htm"));
}

TEST_F(TreeFile, CheckBoxesTickByDoubleClickPressAndAll) {
  TSkTreeEx tree;
  tree.Load(Write(kContents));
  tree.SetCheckBoxes(true);  // after loading, too
  TTreeModel* m = tree.Model();
  EXPECT_FALSE(m->Node(5).Checkable);  // no value, no box
  tree.resize(300, 300);
  tree.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
  const QRect row = tree.visualRect(m->IndexOf(3));
  DoubleClick(tree.viewport(), QPoint(row.right() - 10, row.center().y()));
  EXPECT_TRUE(m->Node(3).Checked);
  EXPECT_EQ(tree.CurrentNode(), 3);
  // A press on the box ticks it and leaves the selection where it is.
  const QRect first = tree.visualRect(m->IndexOf(0));
  QStyleOptionViewItem option;
  option.initFrom(tree.viewport());
  option.rect = first;
  option.widget = &tree;
  const QRect box = tree.Delegate()->CheckBoxRect(option, m->IndexOf(0));
  ASSERT_FALSE(box.isEmpty());
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box.center());
  EXPECT_TRUE(m->Node(0).Checked);
  EXPECT_EQ(tree.CurrentNode(), 3);
  tree.CheckAll(true);
  for (int i = 0; i < m->Count(); ++i) EXPECT_EQ(m->Node(i).Checked, m->Node(i).Checkable) << i;
  tree.CheckAll(false);
  for (int i = 0; i < m->Count(); ++i) EXPECT_FALSE(m->Node(i).Checked) << i;
}

TEST_F(TreeFile, SimpleTreeHistoryKeepsTheLastTwenty) {
  std::string text;
  for (int i = 0; i < 25; ++i) text += "n" + std::to_string(i) + ";p" + std::to_string(i) + ".htm\n";
  TSkTree tree;
  tree.Load(Write(text));
  for (int i = 0; i < 25; ++i) tree.GoToName("p" + std::to_string(i) + ".htm");
  ASSERT_EQ(tree.HistoryNodes.size(), 20u);
  ASSERT_EQ(tree.HistoryCaptions.size(), 20u);
  EXPECT_EQ(tree.HistoryEntry(0), 24);
  EXPECT_EQ(tree.HistoryEntry(19), 5);
  EXPECT_EQ(tree.HistoryCaptions.front(), "n24");
  EXPECT_EQ(tree.HistoryCaptions.back(), "n5");
  EXPECT_EQ(tree.HistoryEntry(20), -1);
  EXPECT_EQ(tree.HistoryEntry(-1), -1);
  // A history step records nothing; the end of the history is the end.
  EXPECT_TRUE(tree.GoHistory(19));
  EXPECT_EQ(tree.SelectedNode(), 5);
  EXPECT_EQ(tree.HistoryPosition, 19);
  EXPECT_EQ(tree.HistoryNodes.size(), 20u);
  EXPECT_FALSE(tree.GoHistory(tree.HistoryPosition + 1));
  EXPECT_EQ(tree.SelectedNode(), 5);
  EXPECT_EQ(tree.HistoryPosition, 19);
  // A new choice starts again from the newest entry.
  tree.GoToName("p0.htm");
  EXPECT_EQ(tree.HistoryPosition, 0);
  EXPECT_EQ(tree.HistoryEntry(0), 0);
  EXPECT_EQ(tree.HistoryEntry(19), 6);
}

TEST_F(TreeFile, SimpleTreeOpenBlockDoubleClickAndSize) {
  TSkTree tree;
  tree.SetKey("max_height", "300");
  tree.resize(500, 900);
  EXPECT_EQ(tree.height(), 300);
  EXPECT_EQ(tree.width(), 500);
  tree.SetOpenBlock(true);
  tree.Load(Write(kContents));
  TTreeModel* m = tree.Model();
  EXPECT_TRUE(tree.isExpanded(m->IndexOf(0)));
  EXPECT_TRUE(tree.isExpanded(m->IndexOf(3)));
  tree.SetOpenBlock(false);
  tree.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
  tree.GoToName("c1.htm");
  const QPoint at = tree.visualRect(m->IndexOf(0)).center();
  DoubleClick(tree.viewport(), at);
  EXPECT_FALSE(tree.isExpanded(m->IndexOf(0)));
  DoubleClick(tree.viewport(), at);
  EXPECT_TRUE(tree.isExpanded(m->IndexOf(0)));
  tree.CollapseAll();
  EXPECT_FALSE(tree.isExpanded(m->IndexOf(0)));
  tree.GoToName("t21.htm");
  tree.CollapseAll();
  tree.ExpandAll();
  EXPECT_TRUE(tree.isExpanded(m->IndexOf(3)));
  EXPECT_TRUE(tree.viewport()->rect().intersects(tree.visualRect(m->IndexOf(4))));
}

TEST_F(TreeFile, SimpleTreeKeysRaiseTheClickOnRelease) {
  TSkTree tree;
  tree.SetOpenBlock(true);
  tree.Load(Write(kContents));
  tree.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
  tree.GoToName("c1.htm");
  int clicks = 0;
  QObject::connect(&tree, &TSkTree::Clicked, [&] { ++clicks; });
  QTest::keyClick(&tree, Qt::Key_Down);
  EXPECT_EQ(tree.ClickValue(), "t11.htm");
  EXPECT_EQ(clicks, 1);
  QTest::keyClick(&tree, Qt::Key_M, Qt::ControlModifier);  // a hot key's letter
  EXPECT_EQ(clicks, 1);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(tree.Model()->IndexOf(3)).center());
  EXPECT_EQ(tree.ClickValue(), "c2.htm");
  EXPECT_EQ(clicks, 2);
}

TEST(TreeLoad, AMissingFileIsReportedAndLeavesNoNodes) {
  test::MessageRecorder messages;
  TSkTreeEx tree;
  tree.Load("no_such_contents.txt");
  EXPECT_EQ(tree.Model()->Count(), 0);
  EXPECT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(tree.FindByValue("x"), -1);
  tree.GoToValue("x");
  EXPECT_EQ(tree.CurrentNode(), -1);
}

}  // namespace
}  // namespace vedar
