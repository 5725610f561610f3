// The table model of html_grid and the grid control: the text format, the generated HTML, the
// painting colours and the printed pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include "skGrid.h"
#include "skHtmlGrid.h"
#include "testSupport.h"
#include "uErrors.h"
#include "uGridHtml.h"

namespace vedar {
namespace {

std::string Joined(const TStringList& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(GridHtml, LoadsRowByRowAndOnlyWhenEveryCellIsThere) {
  TGridHtml t;
  t.LoadFromLines({"2#3#ignored", "a", "b", "c", "d", "e", "f", "beyond"});
  ASSERT_EQ(t.RowCount(), 2);
  ASSERT_EQ(t.ColCount(), 3);
  EXPECT_EQ(t.Cell(0, 0), "a");
  EXPECT_EQ(t.Cell(0, 2), "c");
  EXPECT_EQ(t.Cell(1, 0), "d");
  EXPECT_EQ(t.Cell(1, 2), "f");
  t.LoadFromLines({"3#3", "1", "2", "3", "4", "5"});  // too few lines: nothing changes
  EXPECT_EQ(t.RowCount(), 2);
  EXPECT_EQ(t.Cell(1, 2), "f");
  t.LoadFromLines({});
  EXPECT_EQ(t.RowCount(), 2);
  EXPECT_THROW(t.LoadFromLines({"x#1", "a"}), EConvertError);
}

TEST(GridHtml, RowsAndColumnsChangeFromTheEnd) {
  TGridHtml t;
  t.SetSize(5, 2);
  for (int r = 0; r < 5; ++r) t.SetCell(r, 0, std::to_string(r + 1));
  t.SetRowCount(3);
  EXPECT_EQ(t.RowCount(), 3);
  EXPECT_EQ(t.Cell(0, 0), "1");
  EXPECT_EQ(t.Cell(2, 0), "3");
  EXPECT_EQ(t.Cell(1, 1), " ");  // a padded cell holds a blank
  test::MessageRecorder messages;
  EXPECT_EQ(t.Row(3), nullptr);
  EXPECT_EQ(Cp1251ToUtf8(messages.texts.at(0)),
            "Ошибка при обращение к таблице.\r\nСтрока: 3. Размер таблицы: 3,2");
  // Rows added later have no cells until the column count is set; they print as empty cells.
  t.SetRowCount(4);
  EXPECT_EQ(t.Row(3)->size(), 0u);
  EXPECT_NE(Joined(t.Generate()).find("<tr>\n<td bgcolor=\"#FFFFFF\">&nbsp;</td>\n<td bgcolor=\"#FFFFFF\">&nbsp;</td>\n</tr>\n</table>"),
            std::string::npos);
}

TEST(GridHtml, TheKeysMakeAtMostATableAPageCanShow) {
  TskHtmlGrid grid;
  grid.SetKey("line", "200");
  grid.SetKey("row", "50");
  EXPECT_EQ(grid.Table().RowCount(), 200);
  EXPECT_EQ(grid.Table().ColCount(), 50);
  const std::pair<const char*, const char*> tooLarge[] = {{"line", "201"}, {"row", "51"}, {"line", "2147483647"}};
  for (const auto& [key, value] : tooLarge)
    EXPECT_THROW(grid.SetKey(key, value), EConvertError) << key << "=" << value;
  EXPECT_EQ(grid.Table().RowCount(), 200);
  EXPECT_EQ(grid.Table().ColCount(), 50);
}

TEST(GridHtml, GeneratesWidthsSpacingAndColours) {
  struct Case {
    const char* what;
    int widthTable, first, others;
    const char* tableTag;
  };
  const Case cases[] = {
      {"first and other widths", 0, 100, 50,
       "<table width=\"250\" height=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">"},
      {"no widths, full width", 0, 0, 0, "<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">"},
      {"no width at all", -1, 0, 0, "<table height=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">"},
      {"pixels", 640, 0, 0, "<table width=\"640\" height=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">"},
      {"columns alone", 0, 0, 40, "<table width=\"160\" height=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">"},
  };
  for (const Case& c : cases) {
    TGridHtml t;
    t.SetSize(2, 4);
    t.WidthTable = c.widthTable;
    t.WidthOneRow = c.first;
    t.WidthRow = c.others;
    EXPECT_EQ(t.Generate().at(0), c.tableTag) << c.what;
  }
  TGridHtml t;
  t.LoadFromLines({"2#4", "<b>A</b>", "", "c", "d", "e", "f", "g", "h"});
  t.WidthOneRow = 100;
  t.WidthRow = 50;
  t.ColorEven = "#E0E0E0";
  t.SizeBordur = 3;
  const TStringList& out = t.Generate();
  ASSERT_EQ(out.size(), 14u);
  EXPECT_NE(out[0].find("cellspacing=\"3\""), std::string::npos);
  EXPECT_EQ(out[2], "<td Width=\"100\" bgcolor=\"#CCCCCC\"><b>A</b></td>");  // cells are the course's HTML
  EXPECT_EQ(out[3], "<td Width=\"50\" bgcolor=\"#CCCCCC\">&nbsp;</td>");
  EXPECT_EQ(out[5], "<td Width=\"50\" bgcolor=\"#CCCCCC\">d</td>");
  EXPECT_EQ(out[8], "<td bgcolor=\"#E0E0E0\">e</td>");  // later rows carry no widths
  // By column: the first column takes the odd colour, the second the even one.
  t.ColorLine = false;
  EXPECT_EQ(t.Generate()[8], "<td bgcolor=\"#CCCCCC\">e</td>");
  EXPECT_EQ(t.Generate()[9], "<td bgcolor=\"#E0E0E0\">f</td>");
  // Text that is not markup is written as text.
  t.SetCellText(1, 1, "<script>x</script> & \"q\"");
  EXPECT_EQ(t.Cell(1, 1), "&lt;script&gt;x&lt;/script&gt; &amp; &quot;q&quot;");
  TGridHtml empty;
  EXPECT_TRUE(empty.Generate().empty());
}

// ---------------------------------------------------------------- the grid

// The column numbers of each printed table, read back from the cells' texts "cC".
std::vector<std::vector<int>> PrintedColumns(const TStringList& lines) {
  std::vector<std::vector<int>> tables;
  bool firstRow = false;
  for (const std::string& l : lines) {
    if (l.rfind("<table", 0) == 0) tables.emplace_back(), firstRow = true;
    else if (l == "  </tr>") firstRow = false;
    else if (firstRow && l.size() > 1 && l[0] == 'c') tables.back().push_back(std::stoi(l.substr(1)));
  }
  return tables;
}

TEST(Grid, PrintsColumnSlicesAfterTheFixedColumn) {
  TSkGrid grid;
  grid.setColumnCount(8);
  grid.setRowCount(3);
  for (int c = 0; c < 8; ++c) grid.SetCell(c, 0, "c" + std::to_string(c));
  grid.PrintColumn = 3;
  EXPECT_EQ(PrintedColumns(grid.PrintLines()),
            (std::vector<std::vector<int>>{{0, 1, 2, 3}, {0, 4, 5, 6}, {0, 7}}));
  grid.PrintColumn = 0;
  EXPECT_EQ(PrintedColumns(grid.PrintLines()), (std::vector<std::vector<int>>{{0, 1, 2, 3, 4, 5, 6, 7}}));
  const TStringList lines = grid.PrintLines();
  EXPECT_EQ(lines.at(0), "<html>");
  EXPECT_EQ(lines.at(2), "<body >");
  EXPECT_EQ(lines.at(3), "<table width=100% border=\"1\" cellpadding=\"2\" cellspacing=\"0\">");
  EXPECT_EQ(lines.at(lines.size() - 3), "</table><p>");
  EXPECT_EQ(lines.back(), "</html>");
}

TEST(Grid, PrintedCellsColoursAndText) {
  TSkGrid grid;
  grid.setColumnCount(3);
  grid.setRowCount(3);
  grid.SetKey("color_fix", "0000FF");      // bare hexadecimal is BBGGRR: pure red
  grid.SetKey("color_even", "#0000FF");    // pure blue
  grid.SetKey("color_noteven", "#00FF00");
  EXPECT_TRUE(grid.OwnerDraw);
  grid.SetCell(1, 1, "<b>x</b>");
  const std::string html = Joined(grid.PrintLines());
  // Row 0 and column 0 fixed; row 1 odd, row 2 even.
  EXPECT_NE(html.find("  <tr>\n     <td bgcolor=\"#FF0000\">\n&nbsp\n      </td>\n"), std::string::npos);
  EXPECT_NE(html.find("     <td bgcolor=\"#00FF00\">\n&lt;b&gt;x&lt;/b&gt;\n      </td>"), std::string::npos);
  EXPECT_NE(html.find("     <td bgcolor=\"#0000FF\">\n&nbsp\n"), std::string::npos);
  EXPECT_EQ(grid.CellColor(1, 2), grid.ColorEven);
  EXPECT_EQ(grid.CellColor(2, 1), grid.ColorNotEven);
  EXPECT_EQ(grid.CellColor(0, 2), grid.ColorFix);
  grid.SetKey("draw_line", "0");  // by column
  EXPECT_EQ(grid.CellColor(2, 1), grid.ColorEven);
  EXPECT_THROW(grid.SetKey("color_even", "zz"), EConvertError);
}

TEST(Grid, KeysAndTheCourseFile) {
  TSkGrid grid;
  grid.SetKey("width_fix", "120");
  grid.SetKey("width_cell", "70");
  EXPECT_EQ(grid.columnWidth(0), 120);
  EXPECT_EQ(grid.columnWidth(3), 70);
  grid.SetKey("print_column", "4");
  EXPECT_EQ(grid.PrintColumn, 4);
  grid.LoadFromLines({"Величина;Обозначение;Единица", "", "Сила;F;Н;лишняя", "Масса;m"});
  EXPECT_EQ(grid.rowCount(), 3);
  EXPECT_EQ(grid.columnCount(), 4);
  EXPECT_EQ(grid.Cell(0, 1), "Сила");
  EXPECT_EQ(grid.Cell(3, 1), "лишняя");
  EXPECT_EQ(grid.Cell(2, 2), "");
  EXPECT_EQ(grid.columnWidth(0), 120);
  EXPECT_FALSE(grid.TooLargeToPrint());
  grid.setRowCount(501);
  EXPECT_TRUE(grid.TooLargeToPrint());
}

// The person sizes columns on the lines of the fixed row and rows on the lines of the fixed
// column, with the mouse; a press on a line between ordinary cells still selects.
TEST(Grid, DraggingTheLinesOfTheFixedCellsSizesColumnsAndRows) {
  QWidget window;
  window.resize(600, 400);
  auto* grid = new TSkGrid(&window);
  grid->setGeometry(0, 0, 600, 400);
  grid->SetKey("width_cell", "80");
  grid->SetKey("width_fix", "100");
  grid->setRowCount(6);
  grid->setColumnCount(5);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWidget* port = grid->viewport();
  const int rowHeight = grid->rowHeight(1);
  auto drag = [&](QPoint from, QPoint by) {
    QTest::mouseMove(port, from);
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(port, from + by / 2);
    QTest::mouseMove(port, from + by);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, from + by);
  };
  struct Case {
    const char* what;
    QPoint from, by;
    int col1, col0, row1;  // widths of columns 1 and 0, height of row 1 afterwards
  };
  const int row0Mid = grid->rowHeight(0) / 2;
  const int col1Right = 100 + 80;
  const Case cases[] = {
      {"column 1's line in the fixed row, just right of it", {col1Right + 2, row0Mid}, {40, 3}, 120, 100, rowHeight},
      {"the same line from its left side, narrower", {col1Right + 40 - 2, row0Mid}, {-30, 0}, 90, 100, rowHeight},
      {"the fixed column's own line", {100 - 1, row0Mid}, {25, 0}, 90, 125, rowHeight},
      {"never below a few pixels", {125 + 90, row0Mid}, {-88, 0}, grid->horizontalHeader()->minimumSectionSize(), 125, rowHeight},
  };
  for (const Case& c : cases) {
    drag(c.from, c.by);
    EXPECT_EQ(grid->columnWidth(1), c.col1) << c.what;
    EXPECT_EQ(grid->columnWidth(0), c.col0) << c.what;
    EXPECT_EQ(grid->rowHeight(1), c.row1) << c.what;
    EXPECT_TRUE(grid->selectedItems().isEmpty() && !grid->selectionModel()->hasSelection()) << c.what;
  }
  grid->setColumnWidth(1, 80);
  // A row's line in the fixed column.
  const int row1Bottom = grid->rowViewportPosition(1) + rowHeight;
  drag({50, row1Bottom}, {0, 30});
  EXPECT_EQ(grid->rowHeight(1), rowHeight + 30);
  EXPECT_EQ(grid->columnWidth(0), 125);
  // The same line away from the fixed column is a drag over cells: it selects and sizes nothing.
  drag({125 + 40, row1Bottom + 30}, {0, 30});
  EXPECT_EQ(grid->rowHeight(1), rowHeight + 30);
  EXPECT_EQ(grid->rowHeight(2), rowHeight);
  EXPECT_TRUE(grid->selectionModel()->hasSelection());
  // The cursor over a line tells the person it can be dragged.
  QTest::mouseMove(port, {125 + 80 + 1, row0Mid});
  EXPECT_EQ(port->cursor().shape(), Qt::SplitHCursor);
  QTest::mouseMove(port, {125 + 40, row0Mid});
  EXPECT_EQ(port->cursor().shape(), Qt::ArrowCursor);
  // Without the grid options nothing is sized.
  grid->ColSizing = false;
  drag({125 + 80 + 1, row0Mid}, {40, 0});
  EXPECT_EQ(grid->columnWidth(1), 80);
}

}  // namespace
}  // namespace vedar
