/*
 * Checks the panel controls' sizing and placement rules against a real parent widget. Width and
 * height texts take either a pixel count or a percentage of the parent, and percentages are
 * recomputed from the present size. Centring truncates toward zero, and only on the axes that are
 * switched on. Hiding and showing a panel again returns it to where it was. Dragging a splitter
 * resizes the aligned neighbour beside it while the two stay touching.
 */
#include <gtest/gtest.h>

#include "skPanel.h"
#include "skSplitter.h"
#include "uErrors.h"

namespace vedar {
namespace {

struct PercentCase {
  int parentWidth;
  std::string text;
  int width;    // expected
  int percent;  // expected
};

TEST(PanelSize, WidthTextIsPercentOrPixels) {
  // Percent sizes are worked out in integers, parent / 100 first and then times the percent: 950 /
  // 100 = 9, and 9 * 50 = 450 rather than 475.
  const PercentCase cases[] = {
      {950, "50%", 450, 50},   // divides before it multiplies
      {1000, "30%", 300, 30},
      {0, "50%", 80, 50},      // no parent width yet: size kept, percentage kept
      {950, "120", 120, 0},
      {950, "2147483647%", QWIDGETSIZE_MAX, 2147483647},  // as wide as a widget goes
  };
  for (const PercentCase& c : cases) {
    SCOPED_TRACE(c.text + " of " + std::to_string(c.parentWidth));
    QWidget parent;
    parent.resize(c.parentWidth, 300);
    TSkPanel panel(&parent);
    panel.resize(80, 40);
    panel.SetWidthText(c.text);
    EXPECT_EQ(panel.width(), c.width);
    EXPECT_EQ(panel.WidthPercent, c.percent);
    EXPECT_EQ(panel.height(), 40);
  }
}

TEST(PanelSize, HeightPercentFollowsParentAndBadTextThrows) {
  QWidget parent;
  parent.resize(0, 0);
  TParentPanel panel(&parent);
  panel.SetHeightText("25%");
  // With a parent of zero height, the percentage is kept but the height keeps its old value.
  EXPECT_EQ(panel.height(), 50);
  parent.resize(400, 410);
  panel.ApplyPercentSizes();
  // The parent height of 410 gives 410 / 100 = 4, and 4 * 25 = 100.
  EXPECT_EQ(panel.height(), 100);
  EXPECT_EQ(panel.width(), 100);
  // Text that is neither a number nor a number followed by '%' throws.
  EXPECT_THROW(panel.SetHeightText("x%"), EConvertError);
  EXPECT_THROW(panel.SetWidthText("wide"), EConvertError);
}

TEST(PanelSize, RecomputePercentsFromPresentSize) {
  struct Case {
    int parentWidth, width, percent, expected;
  };
  // The percentage becomes width / (parent width / 100), so 450 / 9 = 50 and 500 / 20 = 25. Below
  // 100 px the divisor is 0, so the old value stays.
  const Case cases[] = {
      {950, 450, 50, 50},
      {2000, 500, 50, 25},
      {80, 40, 50, 50},    // narrower than 100 px: kept, no division by zero
      {1000, 500, 0, 0},   // not a percentage
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parentWidth);
    QWidget parent;
    parent.resize(c.parentWidth, 300);
    TParentPanel panel(&parent);
    panel.resize(c.width, 40);
    panel.WidthPercent = c.percent;
    panel.RecomputePercents();
    EXPECT_EQ(panel.WidthPercent, c.expected);
  }
}

TEST(PanelCentre, OnlyFlaggedAxesTruncatedTowardZero) {
  struct Case {
    bool h, v;
    int panelWidth;
    QPoint expected;
  };
  // The parent is 301 x 200 and the panel 50 high. Centring gives (301 - 100) / 2 = 100, (200 -
  // 50) / 2 = 75 and (301 - 352) / 2 = -25. An axis that is not switched on keeps 5 or 7.
  const Case cases[] = {
      {true, false, 100, {100, 7}},
      {false, true, 100, {5, 75}},
      {true, true, 352, {-25, 75}},  // wider than the parent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panelWidth);
    QWidget parent;
    parent.resize(301, 200);
    TSkPanel panel(&parent);
    panel.setGeometry(5, 7, c.panelWidth, 50);
    panel.SetCentreH(c.h);
    panel.SetCentreV(c.v);
    EXPECT_EQ(panel.pos(), c.expected);
  }
}

TEST(PanelVisibility, ReturnsToItsPlaceAfterBeingMoved) {
  QWidget parent;
  parent.resize(300, 300);
  TSkPanel panel(&parent);
  panel.setGeometry(10, 20, 50, 50);
  panel.ToggleVisibleKeepPosition();
  EXPECT_TRUE(panel.isHidden());
  // Moving the panel while it is hidden does not change where it reappears.
  SetBounds(&panel, QRect(70, 80, 50, 50));
  panel.ToggleVisibleKeepPosition();
  EXPECT_FALSE(panel.isHidden());
  EXPECT_EQ(panel.pos(), QPoint(10, 20));

  // Hidden from the start: nothing remembered, so it stays where it is.
  TSkPanel hidden(&parent);
  hidden.setGeometry(30, 40, 50, 50);
  hidden.hide();
  hidden.ToggleVisibleKeepPosition();
  EXPECT_EQ(hidden.pos(), QPoint(30, 40));
}

TEST(Splitter, DragResizesTheNeighbourOnItsSide) {
  struct Case {
    TAlign align;
    int delta, expected;
  };
  // Left and Top neighbours change by the delta, Right and Bottom ones by its negative: 100 + 30 =
  // 130, 100 - 30 = 70, 100 - 40 = 60 and 100 + 40 = 140.
  const Case cases[] = {
      {TAlign::Left, 30, 130},
      {TAlign::Right, 30, 70},  // dragged toward the neighbour: it shrinks
      {TAlign::Top, -40, 60},
      {TAlign::Bottom, -40, 140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    QWidget parent;
    parent.resize(400, 300);
    TSkPanel neighbour(&parent);
    neighbour.resize(100, 100);
    RegisterControl(&neighbour);
    SetAlign(&neighbour, c.align);
    TSkSplitter splitter(&parent);
    splitter.resize(3, 3);
    RegisterControl(&splitter);
    SetAlign(&splitter, c.align);
    splitter.DragBy(c.delta);
    const bool vertical = c.align == TAlign::Top || c.align == TAlign::Bottom;
    EXPECT_EQ(vertical ? neighbour.height() : neighbour.width(), c.expected);
    // The splitter stays against its neighbour.
    const QRect n = neighbour.geometry(), s = splitter.geometry();
    // QRect's right() and bottom() are the last pixel inside the rectangle, so touching edges
    // differ by one.
    switch (c.align) {
      case TAlign::Left: EXPECT_EQ(s.left(), n.right() + 1); break;
      case TAlign::Right: EXPECT_EQ(s.right() + 1, n.left()); break;
      case TAlign::Top: EXPECT_EQ(s.top(), n.bottom() + 1); break;
      default: EXPECT_EQ(s.bottom() + 1, n.top()); break;
    }
  }
}

}  // namespace
}  // namespace vedar
