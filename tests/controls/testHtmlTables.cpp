// Tables, pictures in cells and the layout modes a page's DOCTYPE chooses, against the figures a
// browser (headless Chromium) gives for the same markup.
#include <gtest/gtest.h>

#include <string>

#include "htmlSupport.h"
#include "uHtmlStyle.h"
#include "uHtmlViewer.h"

namespace vedar {
namespace {

using test::Extent;

const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0), kBlack(0, 0, 0);
// The inside of the box a missing picture draws.
const QColor kPicture(0xE0, 0xE0, 0xE0);

class HtmlTablesTest : public test::HtmlPageTest {
 protected:
  QImage Draw(const std::string& body, const std::string& doctype = "") {
    return HtmlPageTest::Draw(body, doctype + "<html><head><meta charset=utf-8></head>");
  }
  // The box of a missing picture (its inside is drawn one pixel in).
  static QRect Picture(const QImage& image) { return Extent(image, kPicture, 8).adjusted(-1, -1, 1, 1); }
};

TEST_F(HtmlTablesTest, ACellsValignMovesItsContentNotThePicturesInItsLines) {
  const struct {
    const char* valign;
    const char* align;  // the picture's own
    int top;
  } cases[] = {
      {"", "", 16},                 // Chromium: 16, the picture on the baseline
      {"valign=bottom", "", 32},    // Chromium: 32
      {"valign=top", "align=absmiddle", 0},  // Chromium: 0
  };
  for (const auto& c : cases) {
    const QImage image = Draw(std::string("<table cellspacing=0 cellpadding=0><tr><td height=60 ") + c.valign +
                              "><font color=blue>Формула: <img src=f.png width=60 height=24 " + c.align +
                              "> <font color=red>конец</font></font></td></tr></table>");
    const QRect picture = Picture(image), text = Extent(image, kRed);
    EXPECT_EQ(picture.top(), c.top) << c.valign << c.align;
    if (*c.align == 0) {
      EXPECT_NEAR(text.bottom(), picture.bottom(), 1) << c.valign;  // one baseline
    }
  }
}

TEST_F(HtmlTablesTest, TextBesideAFloatInACellStartsAtTheCellsTop) {
  const std::string text = "<font color=blue>Текст вопроса</font>";
  const struct {
    std::string html;
    int top;  // of the float and the text's line
  } cases[] = {
      // Chromium: 2 and 2
      {"<td width=40>А1</td><td><img src=g.gif width=100 height=100 align=right>" + text + "</td>", 2},
      // Chromium: 2 and 2
      {"<td width=40>А1</td><td><img src=g.gif width=100 height=100 align=left>" + text + "</td>", 2},
      // A row taller than the cell's content: float and text move down together. Chromium: 50 and 50
      {"<td width=40 height=200>А1</td><td><table align=right width=100 height=100 cellspacing=0 bgcolor=red>"
       "<tr><td></td></tr></table>" + text + "</td>", 50},
  };
  for (const auto& c : cases) {
    const QImage image = Draw("<table cellspacing=0 cellpadding=2 width=600><tr>" + c.html + "</tr></table>");
    const QRect floated = c.html.find("bgcolor=red") != std::string::npos ? Extent(image, kRed) : Picture(image);
    EXPECT_EQ(floated.top(), c.top) << c.html;
    // The glyphs start a few pixels under their line's top.
    EXPECT_NEAR(Extent(image, kBlue).top(), c.top + 3, 2) << c.html;
  }
}

// Rows of black pixels down one column, and columns of them along one row.
std::vector<int> BlackRows(const QImage& image, int x) {
  std::vector<int> out;
  for (int y = 0; y < image.height(); ++y)
    if (image.pixelColor(x, y) == kBlack) out.push_back(y);
  return out;
}
std::vector<int> BlackColumns(const QImage& image, int y, int width) {
  std::vector<int> out;
  for (int x = 0; x < width; ++x)
    if (image.pixelColor(x, y) == kBlack) out.push_back(x);
  return out;
}

TEST_F(HtmlTablesTest, FrameAndRulesDrawTheLinesABrowserDraws) {
  const auto table = [](const std::string& attributes, int rows) {
    std::string html = "<table " + attributes + " cellpadding=4>";
    const char* days[] = {"Пн", "Вт", "Ср"};
    const char* lessons[] = {"Физика", "Химия", "Алгебра"};
    for (int r = 0; r < rows; ++r)
      html += std::string("<tr><td><font color=blue>") + days[r] + "</font></td><td><font color=blue>" + lessons[r] +
              "</font></td></tr>";
    return html + "</table>";
  };
  const struct {
    std::string html;
    std::vector<int> rows;     // black rows at x=5
    std::vector<int> columns;  // black columns at y=13
  } cases[] = {
      // Chromium: lines 0 27 54 81, none between the columns
      {table("border=1 rules=rows cellspacing=0", 3), {0, 27, 54, 81}, {0, 93}},
      // Chromium: lines 0 53, one between the columns at 28
      {table("rules=cols frame=hsides", 2), {0, 53}, {28}},
      // Chromium: one line at 26, no frame
      {table("rules=rows", 2), {26}, {}},
      // Chromium: a one-pixel box, nothing inside
      {table("border=3 frame=box rules=none", 2), {0, 53}, {0, 88}},
      // Chromium: the inner lines only
      {table("border=1 frame=void rules=all", 2), {26}, {28}},
  };
  for (const auto& c : cases) {
    const QImage image = Draw(c.html);
    EXPECT_EQ(BlackRows(image, 5), c.rows) << c.html;
    EXPECT_EQ(BlackColumns(image, 13, 200), c.columns) << c.html;
  }
  // A frame without rules keeps the cells' own boxes and spacing. Chromium: 72 high, line at 71
  const QImage framed = Draw(table("border=2 frame=below cellspacing=5", 2));
  EXPECT_EQ(BlackRows(framed, 40), std::vector<int>{71});
}

TEST_F(HtmlTablesTest, AHeaderGroupsRowsStandAboveTheBody) {
  const QImage image = Draw(
      "<table cellspacing=0 cellpadding=0><thead><tr><td bgcolor=red>Заголовок</td></tr></thead>"
      "<tbody><tr><td bgcolor=blue>Строка</td></tr></tbody></table>");
  // Chromium: 0 and 18
  EXPECT_EQ(Extent(image, kRed).top(), 0);
  EXPECT_EQ(Extent(image, kBlue).top(), 18);
}

TEST_F(HtmlTablesTest, TheDoctypeChoosesTheMode) {
  const struct {
    const char* doctype;
    THtmlMode mode;
  } cases[] = {
      {"", THtmlMode::Quirks},
      {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">", THtmlMode::Quirks},
      {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"\">", THtmlMode::Quirks},
      {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">", THtmlMode::Quirks},
      {"<!doctype html public>", THtmlMode::Quirks},
      {"<!DOCTYPE>", THtmlMode::Quirks},
      {"x<!DOCTYPE html>", THtmlMode::Quirks},
      {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
       "\"http://www.w3.org/TR/html4/loose.dtd\">",
       THtmlMode::LimitedQuirks},
      {"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">",
       THtmlMode::LimitedQuirks},
      {"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Frameset//EN\">", THtmlMode::LimitedQuirks},
      {"<!DOCTYPE html>", THtmlMode::Standards},
      {"\n<!-- a comment first -->\n<!doctype HTML>", THtmlMode::Standards},
      {"<!DOCTYPE html SYSTEM \"about:legacy-compat\">", THtmlMode::Standards},
      {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">",
       THtmlMode::Standards},
      {"<!DOCTYPE html PUBLIC \"-//Foo//DTD Bar//EN\">", THtmlMode::Standards},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HtmlModeOf(std::string(c.doctype) + "<html><body>x</body></html>"), c.mode) << c.doctype;
}

TEST_F(HtmlTablesTest, QuirksRulesHoldOnlyInTheirModes) {
  const std::string limited =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">";
  const std::string table = "<table cellspacing=0 cellpadding=0><tr><td bgcolor=#00ff00>";
  const std::string end = "</td></tr></table>";
  const struct {
    std::string html;
    int quirks, limitedQuirks, standards;  // Chromium's
  } cases[] = {
      // a paragraph's margins in a cell (the cell's height)
      {table + "<p>абзац в ячейке</p>" + end, 18, 50, 50},
      // a cell's height with its padding
      {"<table cellspacing=0 cellpadding=5><tr><td height=40 bgcolor=#00ff00>x" + end, 40, 50, 50},
      // a table's own font
      {"<font size=7>" + table + "текст" + end + "</font>", 18, 55, 55},
      // the strut of a cell whose text is all in a smaller font
      {table + "<font size=2>мелкий в ячейке</font>" + end, 16, 16, 18},
      // a picture alone on its line
      {"<table cellspacing=0 cellpadding=0><tr><td width=100 bgcolor=#00ff00><img src=f.png width=60 height=24>" + end,
       24, 24, 28},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Extent(Draw(c.html), kGreen).height(), c.quirks) << c.html;
    EXPECT_EQ(Extent(Draw(c.html, limited), kGreen).height(), c.limitedQuirks) << c.html;
    EXPECT_EQ(Extent(Draw(c.html, "<!DOCTYPE html>"), kGreen).height(), c.standards) << c.html;
  }
  // A heading's top margin at the top of the body. Chromium: 0, 21, 21
  const std::string heading = "<h1 style='background:#00ff00'>Глава</h1>";
  EXPECT_EQ(Extent(Draw(heading), kGreen).top(), 0);
  EXPECT_EQ(Extent(Draw(heading, limited), kGreen).top(), 21);
  EXPECT_EQ(Extent(Draw(heading, "<!DOCTYPE html>"), kGreen).top(), 21);
}

}  // namespace
}  // namespace vedar
