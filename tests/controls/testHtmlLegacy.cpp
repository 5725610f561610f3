// Legacy page layouts drawn where a browser puts them (pages without a DOCTYPE).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "htmlSupport.h"
#include "testSupport.h"
#include "uHtmlViewer.h"

namespace vedar {
namespace {

using test::Extent;
using test::Near;

const QColor kRed(255, 0, 0), kBlue(0, 0, 255);

using HtmlLegacyTest = test::HtmlPageTest;

TEST_F(HtmlLegacyTest, TablesAreAlignedByTheirContainer) {
  const std::string red = "<table width=200 cellspacing=0 bgcolor=red><tr><td>x</td></tr></table>";
  const struct {
    std::string html;
    int left;
  } cases[] = {
      {"<center>" + red + "</center>", 300},
      {"<div align=center>" + red + "</div>", 300},
      {"<div align=right>" + red + "</div>", 600},
      {"<p align=center>" + red + "</p>", 300},
      {"<table width=800 cellspacing=0 cellpadding=0><tr><td align=center>" + red + "</td></tr></table>", 300},
      {"<table width=800 cellspacing=0 cellpadding=0><tr align=right><td>" + red + "</td></tr></table>", 600},
      {"<center><div align=left>" + red + "</div></center>", 0},  // the nearest alignment holds
      {"<center><table width=800 cellspacing=0><tr><td>" + red + "</td></tr></table></center>", 1},
      {"<div style='text-align:center'>" + red + "</div>", 0},  // a style centres text only
  };
  for (const auto& c : cases) {
    const QRect box = Where(c.html, kRed);
    ASSERT_FALSE(box.isEmpty()) << c.html;
    EXPECT_NEAR(box.left(), c.left, 1) << c.html;
  }
}

TEST_F(HtmlLegacyTest, AFixedWidthTableKeepsItsWidthInAnAutoCell) {
  const QImage image = Draw(
      "<table cellspacing=0 cellpadding=0><tr><td><table width=140 cellspacing=0 bgcolor=red><tr><td>x</td></tr>"
      "</table></td><td><font color=blue>next cell</font></td></tr></table>");
  const QRect red = Extent(image, kRed), text = Extent(image, kBlue);
  EXPECT_EQ(red.width(), 140);
  EXPECT_GE(text.left(), red.right());
}

TEST_F(HtmlLegacyTest, SpareWidthGoesToColumnsByTheirContent) {
  const QColor kGreen(0, 255, 0);
  const std::string row = "<td bgcolor=red>09:00</td><td bgcolor=blue>Physics and mathematics</td></tr></table>";
  const std::string table = "<table cellspacing=0 cellpadding=0";
  const QImage natural = Draw(table + "><tr>" + row);
  const int time = Extent(natural, kRed).width(), subject = Extent(natural, kBlue).width();
  ASSERT_GT(subject, 2 * time);
  const struct {
    std::string html;
    int share;  // what the two columns share
  } cases[] = {
      {table + " width=600><tr>" + row, 600},
      {table + " width=100%><tr>" + row, 800},
      {table + " width=600><tr><td colspan=2>A heading over both columns</td></tr><tr>" + row, 600},
      {table + " width=600><tr><td width=100 bgcolor=lime></td>" + row, 500},  // a fixed column keeps its width
  };
  for (const auto& c : cases) {
    const QImage image = Draw(c.html);
    EXPECT_NEAR(Extent(image, kRed).width(), c.share * time / (time + subject), 1) << c.html;
    EXPECT_NEAR(Extent(image, kBlue).width(), c.share * subject / (time + subject), 1) << c.html;
  }
  EXPECT_EQ(Extent(Draw(cases[3].html), kGreen).width(), 100);
}

TEST_F(HtmlLegacyTest, CellSpansAreReadAsABrowserReadsThem) {
  // Three columns 100 pixels wide; the red cell above spans as many as its colspan says.
  const struct {
    const char* span;
    int columns;
  } cases[] = {{"2", 2}, {" +2 ", 2}, {"2x", 2}, {"0", 1}, {"-1", 1}, {"abc", 1}, {"", 1},
               {"2222222222", 3}, {"-2072745074", 1}, {"99999999999999999999", 3}};
  for (const auto& c : cases) {
    const QRect red = Where(std::string("<table cellspacing=0 cellpadding=0><tr><td bgcolor=red colspan=\"") +
                                c.span + "\">&nbsp;</td></tr><tr><td width=100>a</td><td width=100>b</td>"
                                         "<td width=100>c</td></tr></table>",
                            kRed);
    EXPECT_EQ(red.width(), 100 * c.columns) << c.span;
  }
  // A row span past every row ends with the last one; one past the range of int spans its own row.
  const auto height = [&](const std::string& rowspan) {
    return Where("<table cellspacing=0><tr><td bgcolor=red rowspan=" + rowspan +
                     ">x</td></tr><tr><td>a</td></tr><tr><td>b</td></tr></table>",
                 kRed)
        .height();
  };
  EXPECT_EQ(height("2222222222"), height("3"));
  EXPECT_EQ(height("-2072745074"), height("1"));
  EXPECT_LT(height("1"), height("3"));
}

TEST_F(HtmlLegacyTest, TablesStartTheirOwnFontAndAlignment) {
  const int plain = Where("<font color=red>M</font>", kRed).height();
  EXPECT_EQ(Where("<font size=7><table><tr><td><font color=red>M</font></td></tr></table></font>", kRed).height(),
            plain);
  EXPECT_EQ(Where("<b><i><table><tr><td><font color=red>M</font></td></tr></table></i></b>", kRed).height(), plain);
  // Text in a centred table starts at the table's left.
  const QRect text = Where("<center><table width=300 cellspacing=0><tr><td><font color=red>M</font></td></tr>"
                           "</table></center>",
                           kRed);
  EXPECT_LT(text.left(), 270);
}

TEST_F(HtmlLegacyTest, FirstAndLastBlocksOfACellKeepNoMargins) {
  auto height = [&](const std::string& cell) {
    return Where("<table cellspacing=0 cellpadding=0 bgcolor=red><tr><td>" + cell + "</td></tr></table>", kRed)
        .height();
  };
  const int plain = height("x");
  EXPECT_EQ(height("<p>x</p>"), plain);
  // Paragraphs and preformatted text lose both margins there; headings, lists, definition lists
  // and quotations only their top one (Chromium's heights in the comments).
  const struct {
    const char* cell;
    int height;
  } cases[] = {
      {"text<p>para</p>", 52},          {"text<pre>x</pre>", 46},      {"text<ol><li>a</ol>", 68},
      {"<ol><li>a</ol>", 34},           {"text<ul><li>a</ul>", 68},    {"text<dl><dd>x</dl>", 68},
      {"<blockquote>q</blockquote>text", 52}, {"<h3>x</h3>text", 58}, {"text<h3>x</h3>", 77},
  };
  for (const auto& c : cases) EXPECT_NEAR(height(c.cell), c.height, 1) << c.cell;
  // Between two paragraphs the margin stays.
  EXPECT_GT(height("<p>x</p><p>y</p>"), 2 * plain);
}

TEST_F(HtmlLegacyTest, VerticalMarginsCollapseAsInABrowser) {
  auto top = [&](const std::string& html) { return Where(html, kRed).top(); };
  const std::string x = "<font color=red>X</font>";
  // The default margins at the body's top do not count, also inside plain wrappers.
  const std::pair<std::string, std::string> same[] = {
      {"<p>" + x + "</p>", x},
      {"<h1>" + x + "</h1>", "<h1 style='margin-top:0'>" + x + "</h1>"},
      {"<div><p>" + x + "</p></div>", x},
      {"\n<center><h2>" + x + "</h2></center>", "<h2 style='margin-top:0'>" + x + "</h2>"},
  };
  for (const auto& [html, reference] : same) EXPECT_EQ(top(html), top(reference)) << html;
  // Between blocks the larger margin counts, through wrappers and past a rule.
  EXPECT_EQ(top("<p>a</p><center><h2>" + x + "</h2></center>"), top("<p>a</p><h2>" + x + "</h2>"));
  EXPECT_EQ(top("<p>a</p><div><div><p>" + x + "</p></div></div>"), top("<p>a</p><p>" + x + "</p>"));
  EXPECT_EQ(top("<hr><p>" + x + "</p>"), top("<hr style='margin-bottom:0'><p>" + x + "</p>"));
}

// Style sheets hidden from old browsers in "<!-- -->" keep their first rule, as in a browser;
// comments outside style elements stay comments.
TEST_F(HtmlLegacyTest, StyleSheetsInCommentMarksKeepEveryRule) {
  const std::string x = "<div class=box><font color=red>X</font></div>";
  const int left = Where("<div style='margin-left:40px'><font color=red>X</font></div>", kRed).left();
  ASSERT_GT(left, 30);
  for (const std::string& style : {
           std::string("<style><!-- .box { margin-left: 40px } p { color: blue } --></style>"),
           std::string("<STYLE type=text/css>\n<!--\n.box { margin-left: 40px }\n-->\n</STYLE>"),
           std::string("<style></style><style><!--.box{margin-left:40px}--></style>"),
       })
    EXPECT_EQ(Where(style + x, kRed).left(), left) << style;
  EXPECT_TRUE(Where("<!-- <p><font color=red>X</font></p> --><p>a</p>", kRed).isEmpty());
}

TEST_F(HtmlLegacyTest, FacesThatAreNotThereFallToTheNextFaceOrThePagesDefault) {
  auto width = [&](const std::string& face) {
    return Where("<font color=red" + face + ">Wwwwiiiimmmm</font>", kRed).width();
  };
  const int plain = width(""), mono = width(" face='Courier New'");
  ASSERT_NE(plain, mono);
  EXPECT_EQ(width(" face='No Such Face'"), plain);
  EXPECT_EQ(width(" face='No Such Face, Courier New'"), mono);
  EXPECT_EQ(width(" face='No Such Face, monospace'"), mono);
  // A common face the system lacks gives way to the next face of the list, as in a browser ...
  EXPECT_EQ(width(" face='Georgia, Courier New'"), mono);
  EXPECT_EQ(width(" face='Verdana, monospace'"), mono);
  // ... and alone keeps the system's look-alike rather than falling to serif.
  EXPECT_EQ(width(" face='Verdana'"), width(" face='DejaVu Sans'"));
}

TEST_F(HtmlLegacyTest, AClearingBreakAddsNoLineBelowTheFloats) {
  const std::string x = "<font color=red>X</font>";
  auto top = [&](const std::string& html) { return Where(html, kRed).top(); };
  for (const std::string& after : {x, "<p style='margin:0'>" + x + "</p>", "<p>" + x + "</p>"}) {
    const int below = top("<div style='height:40px'></div>" + after);
    EXPECT_EQ(top("<img src='none.gif' width=60 height=40 align=left>beside<br clear=all>" + after), below) << after;
    EXPECT_EQ(top("<img src='none.gif' width=60 height=40 align=left>beside<br clear=left>" + after), below) << after;
  }
  // Without floats it is an ordinary line break.
  EXPECT_EQ(top("one<br clear=all>" + x), top("one<br>" + x));
}

// A break ends its line; it adds an empty line only when nothing but breaks is on that line.
TEST_F(HtmlLegacyTest, ABreakAddsAnEmptyLineOnlyAloneOnIt) {
  auto below = [&](const std::string& html) {
    return Where(html + "<div style='height:4px;background:red'></div>", kRed).top();
  };
  const std::string p = "<p>y</p>", cell = "<table><tr><td>", end = "</td></tr></table>";
  const std::pair<std::string, std::string> same[] = {
      {"x<br>" + p, "x" + p},
      {"x<br>\n" + p, "x" + p},
      {"<font>x<br></font> " + p, "x" + p},
      {"x<br><!-- note -->" + p, "x" + p},
      {"x<br>" + cell + "y" + end, "x" + cell + "y" + end},
      {"x<br><br>" + p, "x<br>z" + p},  // one empty line stays
      {"x<br>y<br>" + p, "x<br>y" + p},
      {"x<br><br clear=all>" + p, "x<br>z" + p},
      {"x<br clear=all>" + p, "x" + p},
      {"<p>a</p><br>" + p, "<p>a</p>z" + p},  // alone on its line it keeps it
      {"<p>a</p><br><br>" + p, "<p>a</p>z<br>z" + p},
      {cell + "x<br>" + end, cell + "x" + end},
      {"<ul><li>x<br><li>y</ul>", "<ul><li>x<li>y</ul>"},
      // First in its block, too.
      {"<br>x" + p, "z<br>x" + p},
      {"<br><br>x" + p, "z<br>z<br>x" + p},
      {"<br>" + p, "z" + p},
      {"<div><br>x</div>" + p, "<div>z<br>x</div>" + p},
      {"<b><br></b>x" + p, "z<br>x" + p},
      {"<br>x<br>" + p, "z<br>x" + p},
      {cell + "<br>" + end, cell + "z" + end},
  };
  for (const auto& [html, reference] : same) EXPECT_EQ(below(html), below(reference)) << html;
}

// A block's own line height counts only with text of its own in it: lines all in a smaller
// <font> are as tall as that font's, as a browser has them in a page without a DOCTYPE.
TEST_F(HtmlLegacyTest, NormalLinesAreAsTallAsABrowsersLines) {
  // Ten lines each; Chromium's heights. A face with a line gap (Liberation for Times New Roman
  // and Arial) has it in every line; one without (DejaVu) has none.
  std::string lines;
  for (int i = 0; i < 10; ++i) lines += "Line<br>";
  lines.resize(lines.size() - 4);
  const struct {
    std::string open, close;
    int height;
  } cases[] = {
      {"", "", 180},
      {"<font face=Arial>", "</font>", 180},
      {"<font size=2>", "</font>", 160},
      {"<tt>", "</tt>", 150},
      {"<font size=5>", "</font>", 270},
      {"<font face='DejaVu Serif'>", "</font>", 190},
  };
  for (const auto& c : cases) {
    const std::string html = "<div style='background:#f00'>" + c.open + lines + c.close + "</div>";
    EXPECT_EQ(Where(html, kRed).height(), c.height) << html;
  }
}

TEST_F(HtmlLegacyTest, LinesOfSmallerFontsAreAsTallAsTheirFont) {
  const std::string words = "one two three four five six seven eight nine ten eleven twelve thirteen";
  auto height = [&](const std::string& open, const std::string& inner, const std::string& close) {
    return Where(open + inner + close, kRed).height();
  };
  const std::string div = "<div style='background:red;width:160px'>", td = "<table cellspacing=0 cellpadding=0 bgcolor=red><tr><td>";
  const std::string small = "<div style='background:red;width:160px;font-size:13px'>";
  const std::string smallTd = "<table cellspacing=0 cellpadding=0 bgcolor=red><tr><td style='font-size:13px'>";
  EXPECT_EQ(height(div, "<font size=2>" + words + "</font>", "</div>"), height(small, words, "</div>"));
  EXPECT_EQ(height(td, "<font size=2>x</font>", "</td></tr></table>"), height(smallTd, "x", "</td></tr></table>"));
  // Text of the block's own keeps its line height.
  EXPECT_EQ(height(div, "a <font size=2>b</font>", "</div>"), height(div, "a", "</div>"));
  EXPECT_LT(height(smallTd, "x", "</td></tr></table>"), height(td, "x", "</td></tr></table>"));
}

TEST_F(HtmlLegacyTest, MonospaceTextIsSmaller) {
  const int plain = Where("<font color=red>M</font>", kRed).height();
  for (const char* tag : {"tt", "pre", "code"}) {
    const int mono = Where(std::string("<") + tag + "><font color=red>M</font></" + tag + ">", kRed).height();
    EXPECT_LT(mono, plain) << tag;
    EXPECT_GE(mono, plain * 7 / 10) << tag;
  }
}

TEST_F(HtmlLegacyTest, JustifiedLinesReachTheRightEdge) {
  const std::string words = "<font color=red>aaa bb cccc d eeeee ff ggg hhhh ii jjjjj kk lll mmmm nn ooo</font>";
  auto firstLine = [&](const std::string& open) {
    const QImage image = Draw(open + words + "</div>");
    return Extent(image.copy(0, 0, 800, 12), kRed);
  };
  const QRect left = firstLine("<div style='width:300px'>");
  EXPECT_LT(left.right(), 292);
  for (const char* open : {"<div style='width:300px' align=justify>", "<div style='width:300px;text-align:justify'>"}) {
    const QRect line = firstLine(open);
    EXPECT_NEAR(line.right(), 299, 2) << open;
    EXPECT_EQ(line.left(), left.left()) << open;
  }
  // The last line stays at the left.
  const QImage image = Draw("<div style='width:300px' align=justify>" + words + "</div>");
  const QRect all = Extent(image, kRed);
  EXPECT_LT(Extent(image.copy(0, all.bottom() - 8, 800, 9), kRed).right(), 290);
}

// Drawn into a picture (printing, --render: no event loop runs), a list or text area has scroll
// bars only when its content needs them, as on the screen: on a short page, and on a long one
// far down, in a piece whose widgets were never shown.
TEST_F(HtmlLegacyTest, ControlsAreDrawnWithoutNeedlessScrollBars) {
  std::string filler;
  for (int i = 0; i < 200; ++i) filler += "<p>filler paragraph " + std::to_string(i) + "</p>";
  const std::string controls = "<textarea rows=3 cols=20>one\ntwo</textarea><textarea rows=2 cols=20>1\n2\n3\n4\n5</textarea>"
                               "<select size=3><option>a<option>b<option>c</select>";
  for (const size_t pieceBytes : {size_t{0}, size_t{512}}) {
    viewer_.SetPieceBytes(pieceBytes);
    Draw(filler + controls);
    const std::vector<THtmlFormControl*> c = viewer_.FormControls();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0]->Widget->isVisible(), pieceBytes == 0);
    auto bar = [&](size_t i) { return qobject_cast<QAbstractScrollArea*>(c[i]->Widget.data())->verticalScrollBar(); };
    EXPECT_FALSE(bar(0)->isVisibleTo(c[0]->Widget)) << pieceBytes;
    EXPECT_TRUE(bar(1)->isVisibleTo(c[1]->Widget)) << pieceBytes;
    EXPECT_FALSE(bar(2)->isVisibleTo(c[2]->Widget)) << pieceBytes;
  }
  viewer_.SetPieceBytes(32 * 1024);
}

TEST_F(HtmlLegacyTest, NobrTextStaysOnOneLine) {
  const int line = Where("<font color=red>xx</font>", kRed).height();  // letters without descenders
  EXPECT_EQ(Where("<div style='width:60px'>a <nobr><font color=red>xx xx xx xx xx</font></nobr></div>", kRed).height(),
            line);
}

TEST_F(HtmlLegacyTest, ALinkedPictureIsFramedInTheLinkColour) {
  const QImage image = Draw("<a href='x.htm'><img src='none.gif' width=30 height=30 border=2></a>");
  const QRect frame = Extent(image, kBlue);
  ASSERT_FALSE(frame.isEmpty());
  EXPECT_GE(frame.width(), 30);
  EXPECT_TRUE(Near(image.pixelColor(frame.left(), frame.center().y()), kBlue));
  // Without a link the frame is black, as before.
  EXPECT_TRUE(Extent(Draw("<img src='none.gif' width=30 height=30 border=2>"), kBlue).isEmpty());
}

TEST_F(HtmlLegacyTest, FormControlsHaveABrowsersSizes) {
  viewer_.LoadFromString(
      "<input type=text size=20><input type=text size=5><input type=text>"
      "<textarea rows=3 cols=30>one\ntwo\nthree</textarea>"
      "<select size=3><option>a<option>b<option>c<option>d</select><select multiple><option>x<option>y</select>"
      "<input type=button value=Push><input type=submit><input type=reset value=''>",
      "");
  QCoreApplication::processEvents();
  const std::vector<THtmlFormControl*> c = viewer_.FormControls();
  ASSERT_EQ(c.size(), 6u);  // the buttons are drawn but carry no answer
  const int wide = c[0]->Widget->width(), narrow = c[1]->Widget->width();
  // A browser's controls write in Arial: 8 pixels a character and the frame (177 and 57 pixels there).
  EXPECT_NEAR(wide, 177, 3);
  EXPECT_NEAR(narrow, 57, 3);
  EXPECT_EQ(c[2]->Widget->width(), wide);  // 20 characters without a size
  // Three rows of text fit the text area without a scroll bar.
  auto* area = qobject_cast<QPlainTextEdit*>(c[3]->Widget.data());
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
  // Lists of several rows, one of them of several choices.
  auto* list = qobject_cast<QListWidget*>(c[4]->Widget.data());
  ASSERT_NE(list, nullptr);
  EXPECT_GE(list->height(), 3 * list->sizeHintForRow(0));
  EXPECT_LT(list->height(), 4 * list->sizeHintForRow(0) + 8);
  ASSERT_TRUE(c[5]->Multiple());
  c[5]->SetSelected(0, true);
  c[5]->SetSelected(1, true);
  EXPECT_EQ(c[5]->Text(), "x;y");
  c[5]->SetSelected(0, false);
  EXPECT_EQ(c[5]->ItemIndex(), 1);
  c[4]->SetItemIndex(2);
  EXPECT_EQ(c[4]->Text(), "c");
}

TEST_F(HtmlLegacyTest, LinesOfControlsAreAsTallAsABrowsers) {
  // Fields, buttons and lists stand without margins and a drop-down list is a browser's low one
  // (Chromium's heights of the paragraphs).
  const struct {
    std::string html;
    int height;
  } cases[] = {
      {"Answer: <input type=text size=20> and <input type=text size=5>.", 21},
      {"<input type=button value=Push> <input type=submit value=Send>", 21},
      {"Choice: <select><option>one<option>two</select>", 19},
      {"<textarea rows=3 cols=30>two</textarea>", 52},  // 51: the widget's lines need a pixel more
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Where("<p style='background:#f00'>" + c.html + "</p>", kRed).height(), c.height, 1) << c.html;
}

TEST_F(HtmlLegacyTest, ControlsSitOnTheTextsBaseline) {
  // The text inside a field lines up with the text beside it.
  const QImage image = Draw("<font color=red>Ответ</font> <input type=text size=5 value=XXXX>");
  const QRect label = Extent(image, kRed);
  QCoreApplication::processEvents();
  const QRect field = viewer_.FormControls()[0]->Widget->geometry();
  EXPECT_LE(field.top(), label.top());
  EXPECT_GE(field.bottom(), label.bottom());
  EXPECT_NEAR(field.center().y(), label.center().y(), 3);

  // Beside a list of several rows the text stands on its last row's baseline.
  const QImage listed = Draw("<font color=red>Список</font> <select size=3><option>a<option>b<option>c</select>");
  const QRect word = Extent(listed, kRed);
  QCoreApplication::processEvents();
  auto* list = qobject_cast<QListWidget*>(viewer_.FormControls()[0]->Widget.data());
  ASSERT_NE(list, nullptr);
  const QRect lastRow = list->visualItemRect(list->item(2)).translated(list->geometry().topLeft() + list->viewport()->pos());
  EXPECT_NEAR(word.center().y(), lastRow.center().y(), 3);
}

}  // namespace
}  // namespace vedar
