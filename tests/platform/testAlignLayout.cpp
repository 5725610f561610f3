/*
 * Checks the alignment layout on plain widgets. Aligned children split the parent's client area,
 * anchors keep their distances on resize, places and sizes clamp to the widget limit, nested
 * panels follow their parent, and a splitter finds its neighbour. Child registers each widget and
 * sets its bounds and its align, and the tests expect the layout to place it straight away.
 */
#include <gtest/gtest.h>

#include <climits>

#include "uAlignLayout.h"

using namespace vedar;

namespace {

QWidget* Child(QWidget* parent, QRect r, TAlign align = TAlign::None) {
  auto* w = new QWidget(parent);
  RegisterControl(w);
  SetBounds(w, r);
  SetAlign(w, align);
  return w;
}

}  // namespace

TEST(AlignLayout, AlignedChildrenShareTheClientAreaInCreationOrder) {
  QWidget parent;  // never shown: the layout must not wait for it
  parent.resize(400, 300);
  QWidget* top1 = Child(&parent, {0, 50, 10, 40}, TAlign::Top);
  QWidget* top2 = Child(&parent, {0, 0, 10, 30}, TAlign::Top);
  QWidget* bottom = Child(&parent, {0, 0, 10, 20}, TAlign::Bottom);
  QWidget* left = Child(&parent, {0, 0, 60, 10}, TAlign::Left);
  QWidget* right = Child(&parent, {0, 0, 70, 10}, TAlign::Right);
  QWidget* client = Child(&parent, {5, 5, 5, 5}, TAlign::Client);
  QWidget* custom = Child(&parent, {7, 8, 9, 10}, TAlign::Custom);
  // Creation order decides over the given place: top1, made first, sits on top even though its y
  // was 50, and top2 goes below it at 40.
  EXPECT_EQ(top1->geometry(), QRect(0, 0, 400, 40));
  EXPECT_EQ(top2->geometry(), QRect(0, 40, 400, 30));
  EXPECT_EQ(bottom->geometry(), QRect(0, 280, 400, 20));
  // Left, right and client share the band between the tops (70) and the bottom (280), 210 high;
  // client gets 400 - 60 - 70 = 270 wide.
  EXPECT_EQ(left->geometry(), QRect(0, 70, 60, 210));
  EXPECT_EQ(right->geometry(), QRect(330, 70, 70, 210));
  EXPECT_EQ(client->geometry(), QRect(60, 70, 270, 210));
  EXPECT_EQ(custom->geometry(), QRect(7, 8, 9, 10));

  parent.resize(500, 400);
  ApplyLayout(&parent);
  // After the resize, client grows to 500 - 130 = 370 wide and 400 - 90 = 310 high.
  EXPECT_EQ(client->geometry(), QRect(60, 70, 370, 310));
  EXPECT_EQ(right->geometry(), QRect(430, 70, 70, 310));

  // A hidden aligned child gives its room to the others.
  top1->hide();
  ApplyLayout(&parent);
  EXPECT_EQ(top2->geometry(), QRect(0, 0, 500, 30));
}

TEST(AlignLayout, AnchorsKeepTheirDistances) {
  QWidget parent;
  parent.resize(300, 200);
  struct Case {
    TAnchors anchors;
    QRect after;
  } cases[] = {
      {akLeft | akTop, {10, 10, 100, 50}},
      {akLeft | akRight | akTop, {10, 10, 200, 50}},
      {akRight | akBottom, {110, 60, 100, 50}},
      {akLeft | akTop | akRight | akBottom, {10, 10, 200, 100}},
      {0, {30, 18, 100, 50}},  // centre kept in proportion: 60 of 300 -> 80 of 400
  };
  // With no anchors, y follows the same rule: the centre at 35 of 200 becomes 43.75 of 250, and
  // taking away half the height of 50 gives 18.
  for (const Case& c : cases) {
    parent.resize(300, 200);
    auto* w = Child(&parent, {10, 10, 100, 50});
    SetAnchors(w, c.anchors);
    parent.resize(400, 250);
    ApplyLayout(&parent);
    EXPECT_EQ(w->geometry(), c.after) << c.anchors;
    // Each child is deleted and the parent is reset to 300 by 200, so every case starts from the
    // same place.
    delete w;
  }
}

TEST(AlignLayout, PlacesAndSizesStayWithinTheLargestWidget) {
  // Structure files give any int; a place near its end plus a size would leave the range.
  QWidget parent;
  parent.resize(300, 200);
  auto* w = Child(&parent, {10, 10, 100, 50});
  SetLeft(w, INT_MAX);
  SetTop(w, INT_MIN);
  // INT_MAX and INT_MIN are clamped to plus and minus QWIDGETSIZE_MAX.
  EXPECT_EQ(w->pos(), QPoint(QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX));
  SetWidth(w, INT_MAX);
  SetHeight(w, INT_MAX);
  EXPECT_EQ(w->size(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  ApplyLayout(&parent);
  // BoundedPlace takes a 64-bit value, so a product past the int range still clamps, while
  // in-range values pass through unchanged.
  EXPECT_EQ(BoundedPlace(100LL * INT_MAX), QWIDGETSIZE_MAX);
  EXPECT_EQ(BoundedPlace(-5), -5);
}

TEST(AlignLayout, NestedContainersFollowTheirParent) {
  QWidget window;
  window.resize(300, 200);
  QWidget* panel = Child(&window, {0, 0, 300, 200}, TAlign::Client);
  QWidget* inner = Child(panel, {0, 0, 10, 25}, TAlign::Bottom);
  // The inner bar sits at the panel's bottom, 200 - 25 = 175; after the resize, one ApplyLayout on
  // the window also moves it.
  EXPECT_EQ(inner->geometry(), QRect(0, 175, 300, 25));
  window.resize(500, 300);
  ApplyLayout(&window);
  EXPECT_EQ(inner->geometry(), QRect(0, 275, 500, 25));
}

TEST(AlignLayout, SplitterNeighbourIsTheNearestEarlierSiblingOfTheSameAlign) {
  QWidget parent;
  parent.resize(300, 200);
  QWidget* a = Child(&parent, {0, 0, 50, 10}, TAlign::Left);
  QWidget* b = Child(&parent, {0, 0, 60, 10}, TAlign::Left);
  QWidget* split = Child(&parent, {0, 0, 4, 10}, TAlign::Left);
  Child(&parent, {0, 0, 10, 10}, TAlign::Client);
  // The client child is skipped because its align differs, and hiding b makes a the nearest
  // visible Left sibling.
  EXPECT_EQ(AlignedNeighbour(split), b);
  b->hide();
  EXPECT_EQ(AlignedNeighbour(split), a);
}
