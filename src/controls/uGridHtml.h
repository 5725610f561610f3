#pragma once
// A table model of rows of cells that loads itself from a small text format and writes itself
// as an HTML table with widths, spacing and alternating colours (the html_grid control's table).
#include <memory>
#include <string>
#include <vector>

#include "uStreams.h"
#include "uText.h"

namespace vedar {

class TGridHtml {
 public:
  TGridHtml();

  // Table width and height: 0 = "100%", negative = no attribute, positive = pixels.
  int WidthTable = 0;
  int HeightTable = 0;
  std::string ColorBordur = "#FFFFFF";  // kept with the table, not written into the HTML
  int SizeBordur = 1;                   // cell spacing
  std::string ColorNotEven = "#CCCCCC";
  std::string ColorEven = "#FFFFFF";
  bool ColorLine = true;  // colours alternate by row; false: by column
  int WidthOneRow = 0;    // first column width, 0 = none
  int WidthRow = 0;       // column width, 0 = none

  int RowCount() const { return rowCount_; }
  int ColCount() const { return colCount_; }
  // Adds rows without cells or removes rows from the end.
  void SetRowCount(int n);
  // Cuts every existing row to n cells or pads it with cells holding a single blank.
  void SetColCount(int n);
  void SetSize(int rows, int cols);
  void ClearCells();
  // The row's cells; an index outside the rows shows the table's error message and gives null.
  TStringList* Row(int index);
  // Cells are HTML fragments (the file format's). Text that is not markup (a person's typing)
  // goes in through SetCellText, which escapes it.
  void SetCell(int row, int col, const std::string& html);
  void SetCellText(int row, int col, const std::string& text);
  std::string Cell(int row, int col) const;  // empty outside the table or for a missing cell

  // Line 1: rows "#" columns; then one line per cell, row by row. Too few lines change nothing.
  // A count that is not an integer raises EConvertError.
  void LoadFromLines(const TStringList& lines);
  void LoadFromStream(TMemoryStream& stream);

  // The table's lines (also kept as Output); empty when there are no rows or no columns.
  const TStringList& Generate();
  const TStringList& Output() const { return output_; }

 private:
  int rowCount_ = 0;
  int colCount_ = 0;
  std::vector<TStringList> rows_;
  TStringList output_;
};

}  // namespace vedar
