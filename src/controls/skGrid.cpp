// The grid control: its own cell painting, its course file and its printed HTML.
#include "skGrid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdlib>
#include <cstdio>

#include "gPackUtils.h"
#include "skUtils.h"
#include "uGridHtml.h"

namespace vedar {
namespace {

// Paints every cell: the fixed ones in the fixed font and colour, the others in the cell font and
// the alternating colours; a colour not given is the grid's own colour for that kind of cell.
class TGridDelegate : public QStyledItemDelegate {
 public:
  // The delegate is parented to the grid, so Qt deletes it with the grid; grid_ is read on every
  // paint for fonts, colours and fixed-cell bounds.
  explicit TGridDelegate(TSkGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int col = index.column(), row = index.row();
    const bool fixed = grid_->IsFixed(col, row);
    // Without OwnerDraw every cell is filled from the palette, even if the colour fields hold
    // values; CellColor returns kNoColor for a field that was never set.
    const int64_t color = grid_->OwnerDraw ? grid_->CellColor(col, row) : TSkGrid::kNoColor;
    const QPalette& pal = grid_->palette();
    QColor fill = color != TSkGrid::kNoColor ? ColorToQColor(static_cast<TColor>(color))
                  : fixed                    ? pal.color(QPalette::Button)
                                             : pal.color(QPalette::Base);
    p->save();
    p->fillRect(option.rect, fill);
    p->setFont(fixed ? grid_->FontFix : grid_->FontCell);
    p->setPen(ColorToQColor(fixed ? grid_->FontFixColor : grid_->FontCellColor));
    const QRect text = option.rect.adjusted(3, 1, 0, 0);
    p->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, index.data().toString());
    // Selection is a translucent tint over the painted cell, so the cell's fill and text stay
    // visible; fixed cells never show it.
    if (option.state & QStyle::State_Selected && !fixed) {
      QColor sel = pal.color(QPalette::Highlight);
      sel.setAlpha(60);
      p->fillRect(option.rect, sel);
    }
    p->restore();
  }

 private:
  TSkGrid* grid_;
};

}  // namespace

std::string ColorToHtmlDigits(TColor color) {
  char text[8];
  // TColor keeps red in the low byte, so the bytes are written low to high; e.g. 0x0000FF gives
  // "FF0000".
  std::snprintf(text, sizeof text, "%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  return text;
}

TSkGrid::TSkGrid(QWidget* parent) : QTableWidget(5, 5, parent) {
  // Fixed cells are the grid's own first row and column, as in a classic string grid.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setShowGrid(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
  verticalHeader()->setDefaultSectionSize(24);
  setWordWrap(true);
  viewport()->setMouseTracking(true);  // the sizing cursor over the lines of the fixed cells
  // Every cell is painted by TGridDelegate, which reads FontFix, FontCell and the colour fields at
  // paint time.
  setItemDelegate(new TGridDelegate(this));
  FontFix = font();
  FontCell = font();
}

void TSkGrid::SetWidthFix(int width) {
  WidthFix = width;
  // Column 0 is the fixed column; SetDefaultColWidth and LoadFromLines apply WidthFix again after
  // they reset widths.
  setColumnWidth(0, width);
}

void TSkGrid::SetDefaultColWidth(int width) {
  // A negative width is clamped to 0; every existing column is reset, so widths the person dragged
  // are lost.
  defaultColWidth_ = std::max(0, width);
  horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
  for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, defaultColWidth_);
  if (WidthFix != 0) setColumnWidth(0, WidthFix);
}

std::string TSkGrid::Cell(int col, int row) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? FromQString(it->text()) : std::string();
}

void TSkGrid::SetCell(int col, int row, const std::string& text) {
  if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) return;
  if (QTableWidgetItem* it = item(row, col)) it->setText(ToQString(text));
  else setItem(row, col, new QTableWidgetItem(ToQString(text)));
}

void TSkGrid::Load(const std::string& file) {
  auto lines = LoadStringList(file);
  // A null list leaves the grid unchanged, as does a list of only empty lines.
  if (lines) LoadFromLines(*lines);
}

void TSkGrid::LoadFromLines(const TStringList& lines) {
  std::vector<TStringList> rows;
  size_t cols = 0;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    TStringList cells;
    for (size_t at = 0;;) {
      const size_t semi = line.find(';', at);
      // Every ";" starts a new cell, so "a;;b" gives three cells with an empty middle and "a;"
      // gives two.
      cells.push_back(line.substr(at, semi == std::string::npos ? std::string::npos : semi - at));
      if (semi == std::string::npos) break;
      at = semi + 1;
    }
    // Rows may differ in length; the widest row sets the column count, and shorter rows leave
    // their trailing cells without items.
    cols = std::max(cols, cells.size());
    rows.push_back(std::move(cells));
  }
  if (rows.empty()) return;
  clearContents();
  // Columns first, while there are no rows: the table keeps its cells in one array by rows, and
  // columns added under many rows move the whole array once for every row.
  setRowCount(0);
  setColumnCount(static_cast<int>(cols));
  setRowCount(static_cast<int>(rows.size()));
  // Every column, old or new, is set to the default width, then column 0 to WidthFix when it is
  // set.
  for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, defaultColWidth_);
  if (WidthFix != 0) setColumnWidth(0, WidthFix);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(ToQString(rows[r][c])));
  resizeRowsToContents();
}

int64_t TSkGrid::CellColor(int col, int row) const {
  if (IsFixed(col, row)) return ColorFix;
  // With DrawLine the row number picks the colour, otherwise the column number does; e.g. cell (3,
  // 2) is even by row but odd by column.
  const int n = DrawLine ? row : col;
  return n % 2 == 0 ? ColorEven : ColorNotEven;
}

TStringList TSkGrid::PrintLines() const {
  const std::string fix = ColorFix != kNoColor ? ColorToHtmlDigits(static_cast<TColor>(ColorFix)) : "";
  const std::string even = ColorEven != kNoColor ? ColorToHtmlDigits(static_cast<TColor>(ColorEven)) : "";
  const std::string odd = ColorNotEven != kNoColor ? ColorToHtmlDigits(static_cast<TColor>(ColorNotEven)) : "";
  TStringList lines;
  const int cols = columnCount(), rows = rowCount();
  // slice is the number of data columns per table; with PrintColumn 0 all columns after column 0
  // go in one table, and at least one is kept so the loop advances.
  const int slice = PrintColumn > 0 ? PrintColumn : std::max(1, cols - 1);
  auto cell = [&](int col, int row) {
    // In print the fixed colour belongs to row 0 and column 0.
    const std::string& color = col == 0 || row == 0 ? fix : (DrawLine ? row : col) % 2 == 0 ? even : odd;
    lines.push_back("     <td" + (color.empty() ? std::string() : " bgcolor=\"#" + color + "\"") + ">");
    const std::string text = Cell(col, row);
    lines.push_back(text.empty() ? "&nbsp" : HtmlText(text));
    lines.push_back("      </td>");
  };
  int first = 1;
  // A do-while loop, so even a grid of one or no columns prints one table; with one column, last
  // becomes 0 and no data column follows column 0.
  do {
    // E.g. 8 columns with PrintColumn 3 print as tables of columns 1-3, 4-6 and 7, each led by
    // column 0.
    const int last = std::min(cols - 1, first + slice - 1);
    lines.push_back("<table width=100% border=\"1\" cellpadding=\"2\" cellspacing=\"0\">");
    for (int r = 0; r < rows; ++r) {
      lines.push_back("  <tr>");
      if (cols > 0) cell(0, r);
      for (int c = first; c <= last; ++c) cell(c, r);
      lines.push_back("  </tr>");
    }
    lines.push_back("</table><p>");
    first = last + 1;
  } while (first < cols);
  OpenHtml(lines, "");
  CloseHtml(lines);
  return lines;
}

void TSkGrid::SetKey(const std::string& key, const std::string& value) {
  auto colour = [&](int64_t& field) {
    // Setting any of the three colours switches owner colouring on; SetKey never turns it off
    // again.
    OwnerDraw = true;
    // OwnerDraw is set before HexToColor runs, so a bad colour leaves the old field value but
    // owner colouring already on.
    field = HexToColor(value);
    viewport()->update();
  };
  // Unknown keys are ignored, but the viewport is still repainted.
  if (key == "font_fix") ParseFontSpec(FontFix, FontFixColor, value);
  else if (key == "font_cell") ParseFontSpec(FontCell, FontCellColor, value);
  else if (key == "color_noteven") colour(ColorNotEven);
  else if (key == "color_even") colour(ColorEven);
  else if (key == "color_fix") colour(ColorFix);
  else if (key == "draw_line") DrawLine = TextToBool(value, false);
  else if (key == "width_fix") SetWidthFix(StrToInt(value));
  else if (key == "print_column") PrintColumn = StrToInt(value);
  else if (key == "width_cell") SetDefaultColWidth(StrToInt(value));
  else if (key == "load") Load(value);
  viewport()->update();
}

void TSkGrid::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  viewport()->update();
}

TSkGrid::ASizingLine TSkGrid::SizingLineAt(const QPoint& pos) const {
  // The edge of the section under the point, or of the one before it when the point is just past
  // its left (top) edge.
  auto edge = [](int at, int section, int start, int size) {
    if (section < 0) return -1;
    // E.g. a column starting at 64 with width 64 has its edge at 128, so x from 125 to 131 grabs
    // it.
    if (std::abs(at - (start + size)) <= kSizingGrip) return section;
    // Just inside a section's left edge the grab belongs to the previous section's right edge;
    // section 0 has no line on its left.
    if (section > 0 && at - start <= kSizingGrip) return section - 1;
    return -1;
  };
  const int row = rowAt(pos.y()), col = columnAt(pos.x());
  // Column lines are grabbed only within the fixed rows, and row lines only within the fixed
  // columns.
  if (ColSizing && row >= 0 && row < FixedRows) {
    const int c = edge(pos.x(), col, columnViewportPosition(col), columnWidth(col));
    if (c >= 0) return {Qt::Horizontal, c};
    // Past the last column the line is still the last column's edge.
    const int last = columnCount() - 1;
    if (col < 0 && last >= 0 &&
        std::abs(pos.x() - (columnViewportPosition(last) + columnWidth(last))) <= kSizingGrip)
      return {Qt::Horizontal, last};
  }
  if (RowSizing && col >= 0 && col < FixedCols) {
    const int r = edge(pos.y(), row, rowViewportPosition(row), rowHeight(row));
    if (r >= 0) return {Qt::Vertical, r};
    const int last = rowCount() - 1;
    if (row < 0 && last >= 0 && std::abs(pos.y() - (rowViewportPosition(last) + rowHeight(last))) <= kSizingGrip)
      return {Qt::Vertical, last};
  }
  return {};
}

void TSkGrid::mousePressEvent(QMouseEvent* event) {
  // Only a left press on a line starts a drag; any other press goes to the table as usual.
  const ASizingLine line = event->button() == Qt::LeftButton ? SizingLineAt(event->position().toPoint())
                                                              : ASizingLine{};
  if (line.section < 0) {
    QTableWidget::mousePressEvent(event);
    return;
  }
  dragged_ = line;
  const bool columns = line.orientation == Qt::Horizontal;
  // The press position and the section's size are kept, so each move sets the size from the total
  // offset rather than adding small steps.
  dragStart_ = columns ? event->position().toPoint().x() : event->position().toPoint().y();
  dragStartSize_ = columns ? columnWidth(line.section) : rowHeight(line.section);
  event->accept();
}

void TSkGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (dragged_.section >= 0) {
    const bool columns = dragged_.orientation == Qt::Horizontal;
    // E.g. a 64-wide column dragged from x 128 to 100 becomes 36; sizes below 0 clamp to 0.
    const int size = std::max(0, dragStartSize_ + (columns ? pos.x() : pos.y()) - dragStart_);
    if (columns) setColumnWidth(dragged_.section, size);
    else setRowHeight(dragged_.section, size);
    event->accept();
    return;
  }
  // With no button held, the move only sets the cursor to show whether a line is under the
  // pointer.
  if (event->buttons() == Qt::NoButton) {
    const ASizingLine line = SizingLineAt(pos);
    if (line.section < 0) viewport()->unsetCursor();
    else viewport()->setCursor(line.orientation == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
  }
  QTableWidget::mouseMoveEvent(event);
}

void TSkGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (dragged_.section >= 0 && event->button() == Qt::LeftButton) {
    // Only a left release ends the drag; while dragged_ stays set, other releases go to the table.
    dragged_ = {};
    event->accept();
    return;
  }
  QTableWidget::mouseReleaseEvent(event);
}

void TSkGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second click on a line is a second drag, not a click on a cell.
  if (event->button() == Qt::LeftButton && SizingLineAt(event->position().toPoint()).section >= 0) {
    mousePressEvent(event);
    return;
  }
  QTableWidget::mouseDoubleClickEvent(event);
}

}  // namespace vedar
