// The reading order of boxes that Tab follows, and the stops a widget tree gives it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <algorithm>
#include <random>
#include <string>

#include "uTabOrder.h"

using namespace vedar;

namespace {

struct Named {
  const char* name;
  QRect box;
};

std::string OrderOf(const std::vector<Named>& boxes) {
  std::vector<QRect> rects;
  for (const Named& b : boxes) rects.push_back(b.box);
  std::string out;
  for (size_t i : ReadingOrder(rects)) out += std::string(out.empty() ? "" : " ") + boxes[i].name;
  return out;
}

TEST(TabOrder, ReadingOrderOfLayouts) {
  struct Case {
    const char* what;
    std::vector<Named> boxes;
    const char* order;
  };
  const Case cases[] = {
      {"a line of buttons, declared right to left",
       {{"c", {200, 10, 80, 24}}, {"b", {100, 10, 80, 24}}, {"a", {0, 10, 80, 24}}},
       "a b c"},
      {"two lines whose boxes are not quite level, and a box a little higher at the right",
       {{"d", {100, 44, 80, 24}}, {"b", {100, 8, 80, 24}}, {"c", {0, 40, 80, 30}}, {"a", {0, 12, 80, 20}}},
       "a b c d"},
      {"buttons stacked beside a tall page are read down before the page",
       {{"page", {120, 0, 400, 300}}, {"b2", {0, 40, 100, 30}}, {"b1", {0, 0, 100, 30}}, {"b3", {2, 80, 100, 30}}},
       "b1 b2 b3 page"},
      {"a stack whose left edges wander a little stays one column",
       {{"list", {0, 0, 100, 200}}, {"e2", {118, 40, 200, 22}}, {"e1", {122, 10, 200, 22}}, {"e3", {120, 70, 200, 22}}},
       "list e1 e2 e3"},
      {"a toolbar, a page with its contents tree, buttons at the foot",
       {{"ok", {300, 420, 80, 30}}, {"page", {150, 40, 350, 370}}, {"tree", {0, 40, 140, 370}},
        {"back", {0, 0, 30, 30}}, {"cancel", {200, 420, 80, 30}}, {"next", {30, 0, 30, 30}}},
       "back next tree page cancel ok"},
      {"a label-high box beside a tall one joins its row only by half its height",
       {{"low", {200, 90, 80, 24}}, {"tall", {0, 0, 100, 100}}, {"below", {200, 101, 80, 24}}},
       "tall low below"},
      {"a form beside a list is read line by line, though its check boxes reach under its fields",
       {{"start", {658, 503, 170, 34}}, {"about", {498, 503, 150, 34}}, {"slider", {425, 284, 260, 26}},
        {"r2", {259, 250, 220, 22}}, {"r1", {259, 224, 220, 22}}, {"spin", {465, 184, 80, 26}},
        {"check", {259, 186, 200, 22}}, {"combo", {425, 144, 260, 26}}, {"edit", {425, 106, 260, 26}},
        {"list", {0, 72, 230, 485}}},
       "list edit combo check spin r1 r2 slider about start"},
      {"buttons of a line that overlap by a pixel, the right one a pixel higher",
       {{"b2", {80, 10, 80, 24}}, {"b1", {0, 11, 82, 24}}},
       "b1 b2"},
      {"a grid of buttons beside a tall list is read down its columns",
       {{"b22", {240, 40, 100, 30}}, {"b12", {240, 0, 100, 30}}, {"b21", {120, 40, 100, 30}},
        {"b11", {120, 0, 100, 30}}, {"list", {0, 0, 100, 200}}},
       "list b11 b21 b12 b22"},
      {"equal boxes keep their given order", {{"x", {5, 5, 10, 10}}, {"y", {5, 5, 10, 10}}}, "x y"},
      {"boxes of no size still have a place",
       {{"b", {50, 0, 0, 0}}, {"a", {0, 0, 0, 0}}, {"c", {0, 30, 10, 0}}},
       "a b c"},
      {"nothing", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(OrderOf(c.boxes), c.order) << c.what;
}

// The order is a function of where the boxes stand, not of the order they are given in: no
// comparison that depends on the sort's path, also where rows and columns touch and chain.
TEST(TabOrder, ReadingOrderDoesNotDependOnTheOrderGiven) {
  std::mt19937 random(7);
  // Crowded, so that boxes share edges and corners.
  std::uniform_int_distribution<int> place(0, 60), size(1, 40);
  std::vector<QRect> boxes;
  for (int i = 0; i < 400; ++i) {
    const QRect r(place(random) * 5, place(random) * 5, size(random) * 3, size(random));
    if (std::find(boxes.begin(), boxes.end(), r) == boxes.end()) boxes.push_back(r);
  }
  auto places = [](const std::vector<QRect>& given) {
    std::vector<QRect> out;
    const std::vector<size_t> order = ReadingOrder(given);
    for (size_t i : order) out.push_back(given[i]);
    std::vector<size_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i], i) << "each box once";
    return out;
  };
  const std::vector<QRect> first = places(boxes);
  for (int round = 0; round < 3; ++round) {
    std::shuffle(boxes.begin(), boxes.end(), random);
    EXPECT_EQ(places(boxes), first);
  }
}

TEST(TabOrder, StopsOfAWidgetTree) {
  QWidget root;
  root.resize(400, 300);
  auto* combo = new QComboBox(&root);
  combo->setObjectName("combo");
  combo->setEditable(true);
  combo->setGeometry(10, 10, 100, 24);
  auto* spin = new QSpinBox(&root);
  spin->setObjectName("spin");
  spin->setGeometry(120, 10, 60, 24);
  auto* label = new QLabel("x", &root);
  label->setGeometry(190, 10, 60, 24);
  auto* off = new QPushButton(&root);
  off->setGeometry(260, 10, 60, 24);
  off->setEnabled(false);
  auto* hidden = new QPushButton(&root);
  hidden->setGeometry(330, 10, 60, 24);
  hidden->hide();
  auto* flat = new QPushButton(&root);
  flat->setGeometry(330, 40, 0, 24);
  // A scroll box holds stops of its own; an empty one is a stop itself.
  auto* box = new QScrollArea(&root);
  box->setObjectName("box");
  box->setGeometry(10, 50, 200, 100);
  auto* inside = new QWidget;
  inside->resize(180, 400);
  auto* deep = new QPushButton(inside);
  deep->setObjectName("deep");
  deep->setGeometry(0, 300, 80, 24);
  auto* shallow = new QPushButton(inside);
  shallow->setObjectName("shallow");
  shallow->setGeometry(0, 0, 80, 24);
  box->setWidget(inside);
  auto* empty = new QScrollArea(&root);
  empty->setObjectName("empty");
  empty->setGeometry(220, 50, 100, 100);
  root.show();

  std::string names;
  for (QWidget* w : TabStops(&root)) names += w->objectName().toStdString() + " ";
  // The scroll box's far button is scrolled out of sight below: it comes last.
  EXPECT_EQ(names, "combo spin shallow empty deep ");

  // The combo box's editor is the combo box: Shift+Tab leaves it for the stop before, going round.
  EXPECT_EQ(NextTabStop(&root, combo->lineEdit(), false), deep);
  EXPECT_EQ(NextTabStop(&root, spin, false), combo);
  EXPECT_EQ(NextTabStop(&root, combo->lineEdit(), true), spin);
  // Focus in no stop starts from either end.
  EXPECT_EQ(NextTabStop(&root, label, true), combo);
  EXPECT_EQ(NextTabStop(&root, nullptr, false), deep);

  // Tab into the scroll box's hidden part scrolls it there.
  empty->setFocus();
  ASSERT_TRUE(MoveTabFocus(&root, true));
  EXPECT_EQ(root.focusWidget(), deep);
  EXPECT_GT(box->verticalScrollBar()->value(), 0);
}

}  // namespace
