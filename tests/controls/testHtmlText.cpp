// Text set as a browser sets it: raised and lowered text, tabs in <pre>, letter spacing, small
// capitals and double borders. The figures in the comments are Chromium's.
#include <gtest/gtest.h>

#include "htmlSupport.h"
#include "testSupport.h"
#include "uHtmlViewer.h"

namespace vedar {
namespace {

using test::Extent;

const QColor kRed(255, 0, 0), kBlue(0, 0, 255);

using HtmlTextTest = test::HtmlPageTest;

// A raised or lowered box makes its line taller where it reaches past the line's strut.
TEST_F(HtmlTextTest, SuperscriptsAndSubscriptsGrowTheirLine) {
  std::string five;
  for (int i = 0; i < 5; ++i) five += "x<sup>2</sup> + y<sub>1</sub><br>";
  const struct {
    std::string html;
    double height;  // Chromium's
  } cases[] = {
      {"<div style='background:red'>plain</div>", 18},
      {"<div style='background:red'>x<sup>2</sup></div>", 22.33},
      {"<div style='background:red'>y<sub>1</sub></div>", 22.19},
      {"<div style='background:red'>x<sup>2</sup> + y<sub>1</sub></div>", 26.52},
      {"<div style='background:red'>" + five + "</div>", 132.58},
      {"<div style='background:red;font-size:24px'>x<sup>2</sup>y<sub>2</sub></div>", 37.80},
      {"<div style='background:red'>a<span style='vertical-align:5px'>b</span></div>", 23},
      {"<div style='background:red'>a<span style='vertical-align:-5px'>b</span></div>", 23},
      {"<div style='background:red;line-height:30px'>x<sup>2</sup> + y<sub>1</sub></div>", 40.52},
      {"<ol style='background:red;margin:0'><li>x<sup>2</sup> + y<sub>1</sub><li>plain<li>a<sub>n</sub></ol>", 66.70},
      {"<table cellspacing=0 cellpadding=0 bgcolor=red><tr><td>H<sub>2</sub>SO<sub>4</sub></td></tr></table>", 22.19},
      // The shift is the superscript's own, not again for what is inside it.
      {"<div style='background:red'>x<sup><b>2</b></sup></div>", 22.33},
      {"<p style='background:red;margin:0'>M<sup><img width=10 height=30></sup></p>", 40.33},
      // Without text of its own a cell's line is its superscript's alone.
      {"<table cellspacing=0 cellpadding=0 bgcolor=red><tr><td><sup>2</sup></td></tr></table>", 16},
  };
  for (const auto& c : cases) EXPECT_NEAR(Where(c.html, kRed).height(), c.height, 3) << c.html;
}

// What follows a grown line starts below it, and a list marker goes down with its item's first line.
TEST_F(HtmlTextTest, WhatFollowsAGrownLineMovesDown) {
  const QImage image = Draw("<div style='background:red'>x<sup>2</sup></div><div><font color=blue>next</font></div>");
  EXPECT_GE(Extent(image, kBlue).top(), Extent(image, kRed).bottom());
  const QImage marked = Draw("<ol style='margin:0;color:red'><li><font color=blue>x</font><sup>2</sup></ol>");
  const QImage plain = Draw("<ol style='margin:0;color:red'><li><font color=blue>x</font></ol>");
  const int drop = Extent(marked, kBlue).bottom() - Extent(plain, kBlue).bottom();
  EXPECT_NEAR(drop, 4, 1);  // Chromium: 4.33
  const QRect markedNumber = Extent(marked, kRed).intersected(QRect(0, 0, 38, 100));
  const QRect plainNumber = Extent(plain, kRed).intersected(QRect(0, 0, 38, 100));
  EXPECT_EQ(markedNumber.bottom() - plainNumber.bottom(), drop);
}

// Each level of a nested superscript rises again from its parent's baseline.
TEST_F(HtmlTextTest, NestedSuperscriptsRiseAgain) {
  const QImage image = Draw(
      "<div style='font-size:20px'>e<sup><font color=blue>x</font><sup><font color=red>x</font></sup></sup></div>");
  const QRect outer = Extent(image, kBlue), inner = Extent(image, kRed);
  ASSERT_FALSE(outer.isEmpty());
  ASSERT_FALSE(inner.isEmpty());
  // Chromium: the inner baseline is 6.55 above the outer one (here font sizes are whole pixels).
  EXPECT_NEAR(outer.bottom() - inner.bottom(), 6.55, 2);
  EXPECT_LT(inner.height(), outer.height());
}

// A tab in <pre> moves on to the next multiple of 8 columns from the start of its line.
TEST_F(HtmlTextTest, TabsInPreStopEveryEightColumns) {
  const struct {
    std::string line;
    double left;  // Chromium's, of the blue X
  } cases[] = {
      {"a\t", 62.63},
      {"abc\t", 62.63},
      {"abcdefgh\t", 125.23},
      {"a<b>bc</b>&amp;\t", 62.63},  // markup takes no column, an entity one
      {"\tX\t", 125.23},
      {"12345678\n1\t", 62.63},  // counted from the start of its own line
  };
  for (const auto& c : cases) {
    // litehtml measures each space of <pre> alone, a whole pixel wide (7.83 in Chromium).
    const QRect x = Where("<pre>" + c.line + "<font color=blue>X</font></pre>", kBlue);
    EXPECT_NEAR(x.left(), c.left, 4) << c.line;
  }
  // Copied, the line keeps its columns.
  viewer_.LoadFromString("<html><body><pre>ab\tc</pre></body></html>", "");
  viewer_.SelectAll();
  EXPECT_EQ(viewer_.SelectedText(), "ab      c");
  // Tabs outside <pre> and in a text area's text are left alone.
  viewer_.LoadFromString("<html><body><pre><textarea>a\tb</textarea></pre>a\tb</body></html>", "");
  ASSERT_EQ(viewer_.FormControls().size(), 1u);
  EXPECT_EQ(viewer_.FormControls()[0]->Text(), "a\tb");
}

// Letter spacing and small capitals are measured as they are drawn: what follows starts where
// the spaced text ends.
TEST_F(HtmlTextTest, LetterSpacingAndSmallCapitalsTakeTheirWidth) {
  auto after = [&](const std::string& span) {
    return Where(span + "<font color=blue>I</font>", kBlue).left();
  };
  const int plain = after("<span>i m p o r t a n t</span>");
  EXPECT_NEAR(after("<span style='letter-spacing:3px'>i m p o r t a n t</span>") - plain, 51, 2);
  EXPECT_NEAR(after("<span style='letter-spacing:0.3em'>Attention</span>") - after("<span>Attention</span>"), 43.2, 2);
  // Inherited from a block.
  EXPECT_NEAR(Where("<p style='letter-spacing:3px;margin:0'>i m p o r t a n t<font color=blue>I</font></p>", kBlue).left() - plain, 51, 2);
  // Small capitals: wider than the text (Chromium: 80.06 against 77.75), far narrower than capitals (109.78).
  const int caps = after("<span style='font-variant:small-caps'>Chapter one</span>");
  EXPECT_NEAR(caps, 80, 3);
  EXPECT_NEAR(after("<span style='text-transform:uppercase'>Chapter one</span>"), 110, 3);
}

// A double border is two lines of a third of its width each (a 5-pixel one: 2, 1, 2).
TEST_F(HtmlTextTest, DoubleBordersAreTwoLines) {
  const struct {
    int width;
    const char* rows;  // across the top border from the outside; '#' red
  } cases[] = {
      {3, "#.#"}, {4, "#..#"}, {5, "##.##"}, {6, "##..##"}, {7, "##...##"}, {2, "##"},
  };
  for (const auto& c : cases) {
    const QImage image = Draw("<div style='width:100px;height:30px;border:" + std::to_string(c.width) +
                              "px double red'></div>");
    const QRect box = Extent(image, kRed);
    std::string top, left;
    for (int k = 0; k < c.width; ++k) {
      top += test::Near(image.pixelColor(box.center().x(), box.top() + k), kRed) ? '#' : '.';
      left += test::Near(image.pixelColor(box.left() + k, box.center().y()), kRed) ? '#' : '.';
    }
    EXPECT_EQ(top, c.rows) << c.width;
    EXPECT_EQ(left, c.rows) << c.width;
  }
}

}  // namespace
}  // namespace vedar
