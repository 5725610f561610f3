// Breaks, lists and small block faults of learning pages, against a browser's figures (headless
// Chromium, pages without a DOCTYPE).
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "htmlSupport.h"
#include "testSupport.h"
#include "uHtmlViewer.h"

namespace vedar {
namespace {

using test::Extent;

const QColor kRed(255, 0, 0);
const std::string kHead = "<html><head><meta charset=utf-8></head>";

class HtmlBlocksTest : public test::HtmlPageTest {
 protected:
  QImage Draw(const std::string& body) { return HtmlPageTest::Draw(body, kHead); }
  // Where a red bar put after the content starts.
  int Below(const std::string& body) {
    return Extent(Draw(body + "<div style='height:3px;background:#f00'></div>"), kRed).top();
  }
};

// A break ends its line; a line it ends with nothing else on it is as tall as the break's font.
TEST_F(HtmlBlocksTest, BreaksMakeEmptyLinesAsABrowserDoes) {
  const std::string floatLeft = "<img src='none.gif' width=60 height=40 align=left>";
  const struct {
    std::string html;
    int below;  // Chromium's
  } cases[] = {
      {"<p>Абзац один.</p><br clear=all><p>Абзац два.</p>", 102},
      {"<font size=2>Строка один<br><br>Строка два</font>", 48},
      {"<font size=2>a<br><br><br>b</font>", 64},
      {"<b>a</b><br><br><b>b</b>", 54},
      {"<i>a<br><br>b</i>", 54},
      {"<span>a<br><br>b</span>", 54},
      {"<font size=5>a<br></font><br>b", 63},  // the empty line has the font of the break ending it
      // Clearing breaks: after text one ends the line and clears; alone it ends an empty line first.
      {floatLeft + "beside<br clear=all><br>b", 76},
      {floatLeft + "beside<br><br clear=all>b", 58},
      {floatLeft + "<br clear=all>b", 58},
  };
  for (const auto& c : cases) EXPECT_EQ(Below(c.html), c.below) << c.html;
}

TEST_F(HtmlBlocksTest, BlocksTakeABrowsersRoom) {
  const struct {
    std::string html;
    int below;  // Chromium's
  } cases[] = {
      // An empty anchor makes no line: the paragraph's margin still falls at the top.
      {"<a name=top></a><p>Текст</p>", 34},
      {"<p>a</p><a name=x></a><p>b</p>", 68},
      // A cell drops the margins of a <pre> at its edges, as of a paragraph.
      {"<table><tr><td><pre>int x;</pre></td></tr></table>", 21},
      // Lists inside lists have no vertical margins, definition lists too.
      {"<dl><dt>Term<dd>Def<dl><dt>Sub<dd>subdef</dl></dl><p>after</p>", 122},
      {"<ul><li>a<dl><dt>Sub<dd>subdef</dl></ul><p>after</p>", 104},
  };
  for (const auto& c : cases) EXPECT_EQ(Below(c.html), c.below) << c.html;
}

TEST_F(HtmlBlocksTest, ATableOfItsOwnBorderColourHasFlatBorders) {
  const QImage image = Draw("<table border=4 bordercolor=#ff0000 cellspacing=4 cellpadding=10><tr><td>x</td></tr></table>");
  const QRect table = Extent(image, kRed, 10);
  ASSERT_GT(table.width(), 20);
  // Every edge of the table and of its cell in the one colour (Chromium).
  const int middle = table.center().y();
  for (const QPoint p : {QPoint(table.left() + 1, middle), QPoint(table.center().x(), table.top() + 1),
                         QPoint(table.right() - 1, middle), QPoint(table.center().x(), table.bottom() - 1),
                         QPoint(table.left() + 8, middle)})
    EXPECT_TRUE(test::Near(image.pixelColor(p), kRed, 10)) << p.x() << "," << p.y();
}

// The red item's marker lies where a browser draws it: its width tells "11." from "1.", "iii." from
// "3.".
TEST_F(HtmlBlocksTest, ListItemsAreNumberedAsABrowserNumbersThem) {
  const std::string red = "<li style='color:red'><font color=black>x</font>";
  const struct {
    std::string html;
    QRect marker;  // Chromium's
  } cases[] = {
      {"<ol><li>a<li value=11 style='color:red'><font color=black>x</font><li>b</ol>", {20, 21, 15, 11}},
      {"<ol><li>a<li value=11>b" + red + "</ol>", {18, 39, 17, 11}},  // 12.
      {"<ol start=0>" + red + "</ol>", {25, 3, 10, 11}},
      {"<ol start=-2 type=a>" + red + "</ol>", {20, 3, 15, 11}},  // -2.
      {"<ol type=a><li>a<li>b<li value=27 style='color:red'><font color=black>x</font></ol>", {19, 42, 16, 8}},  // aa.
      {"<ol><li>a<li>b<li type=i style='color:red'><font color=black>x</font></ol>", {20, 39, 15, 11}},  // iii.
      {"<ol type=I start=4>" + red + "</ol>", {19, 3, 16, 11}},  // IV.
      {"<ol start=8><div><li>a<li>b</div>" + red + "</ol>", {18, 39, 17, 11}},  // 10.: items in a div count
      {"<ol><li>a<ol><li>b<li>c</ol>" + red + "</ol>", {25, 57, 10, 11}},  // 2.
  };
  for (const auto& c : cases) {
    const QRect marker = Extent(Draw(c.html), kRed, 100);
    EXPECT_NEAR(marker.left(), c.marker.left(), 1) << c.html;
    EXPECT_NEAR(marker.top(), c.marker.top(), 1) << c.html;
    EXPECT_NEAR(marker.width(), c.marker.width(), 1) << c.html;
  }
}

// A list box is as wide as its widest choice and room for a scroll bar, scrolling or not.
TEST_F(HtmlBlocksTest, ListBoxesAreAsWideAsABrowsersLists) {
  const struct {
    std::string options;
    int width;  // Chromium's
  } cases[] = {
      {"<option>один<option>два", 51},
      {"<option>a<option>b", 28},
      {"<option>один<option>два<option>три<option>четыре<option>пять", 65},
      {"<option>Вариант ответа номер один<option>два", 193},
  };
  for (const auto& c : cases) {
    viewer_.LoadFromString(kHead + "<body><select size=4>" + c.options + "</select></body></html>", "");
    QCoreApplication::processEvents();
    ASSERT_EQ(viewer_.FormControls().size(), 1u);
    EXPECT_NEAR(viewer_.FormControls()[0]->Widget->width(), c.width, 3) << c.options;
  }
}

// A circle or box stands on the cell's colour, with no square of the window's grey around it.
TEST_F(HtmlBlocksTest, RadiosAndCheckBoxesLetTheCellShowAroundThem) {
  const QColor green(0, 255, 0);
  const QImage image = Draw("<table cellspacing=0 cellpadding=8 bgcolor=#00ff00><tr><td>"
                            "<input type=radio name=q><input type=checkbox></td></tr></table>");
  QCoreApplication::processEvents();
  for (THtmlFormControl* control : viewer_.FormControls()) {
    const QRect box = control->Widget->geometry();
    ASSERT_FALSE(box.isEmpty());
    for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
      EXPECT_TRUE(test::Near(image.pixelColor(corner), green, 10)) << image.pixelColor(corner).name().toStdString();
  }
}

}  // namespace
}  // namespace vedar
