#pragma once
// The grid control of structure files: a string grid that paints its cells itself (fonts for the
// fixed and the other cells, colours alternating by row or by column) and prints as HTML pages of
// a limited number of columns.
#include <QFont>
#include <QTableWidget>
#include <cstdint>
#include <string>

#include "uText.h"
#include "uUtils.h"

namespace vedar {

class TSkGrid : public QTableWidget {
  Q_OBJECT
 public:
  explicit TSkGrid(QWidget* parent = nullptr);

  static constexpr int64_t kNoColor = -1;

  std::string Action;  // kept; no event of the grid raises it
  int WidthFix = 0;     // 0: not set
  int PrintColumn = 0;  // data columns per printed page, 0: all
  QFont FontFix;
  QFont FontCell;
  TColor FontFixColor = 0;
  TColor FontCellColor = 0;
  int64_t ColorNotEven = kNoColor;
  int64_t ColorEven = kNoColor;
  int64_t ColorFix = kNoColor;
  bool DrawLine = true;    // colours alternate by row; false: by column
  bool OwnerDraw = false;  // switched on by any of the three colours
  int FixedRows = 1;
  int FixedCols = 1;
  // The person sizes columns and rows by dragging the lines between the fixed cells.
  bool ColSizing = true;
  bool RowSizing = true;
  // Pixels either side of a line that take the drag. A dragged column or row keeps the
  // header's smallest section size, so its line can be dragged back.
  static constexpr int kSizingGrip = 3;

  void SetWidthFix(int width);
  void SetDefaultColWidth(int width);
  int DefaultColWidth() const { return defaultColWidth_; }
  std::string Cell(int col, int row) const;
  void SetCell(int col, int row, const std::string& text);
  // A course file of rows, cells separated by ";" (the first row and column are the fixed ones);
  // the grid takes the file's size. A missing or empty file leaves the grid as it is.
  void Load(const std::string& file);
  void LoadFromLines(const TStringList& lines);

  // Beyond 500 columns or 500 rows the grid is not printed.
  bool TooLargeToPrint() const { return columnCount() > 500 || rowCount() > 500; }
  // The printed HTML document: column 0 begins every page, the data columns follow in slices of
  // PrintColumn. Cell text is written as text (escaped).
  TStringList PrintLines() const;
  // The colour a cell is filled with (painting and printing agree); kNoColor when not given.
  int64_t CellColor(int col, int row) const;
  bool IsFixed(int col, int row) const { return row < FixedRows || col < FixedCols; }

  // The section's keys other than the common ones. EConvertError for a bad number or colour.
  void SetKey(const std::string& key, const std::string& value);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // A line of the fixed row or column under a point of the viewport.
  struct ASizingLine {
    Qt::Orientation orientation = Qt::Horizontal;  // Horizontal: a column's right edge
    int section = -1;                               // -1: none
  };
  ASizingLine SizingLineAt(const QPoint& pos) const;

  int defaultColWidth_ = 64;
  ASizingLine dragged_;
  int dragStart_ = 0;
  int dragStartSize_ = 0;
};

// The colour as six upper-case hexadecimal digits, red first.
std::string ColorToHtmlDigits(TColor color);

}  // namespace vedar
