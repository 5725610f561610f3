// The html_grid control's table model: its text format and its HTML.
#include "uGridHtml.h"

#include <algorithm>
#include <cstdio>

#include "gPackUtils.h"
#include "skUtils.h"
#include "uMessages.h"
#include "uUtils.h"

namespace vedar {

TGridHtml::TGridHtml() = default;

// Negative counts become 0. New rows hold no cells until SetColCount pads them; Cell and Generate
// accept short rows.
void TGridHtml::SetRowCount(int n) {
  rowCount_ = std::max(0, n);
  rows_.resize(static_cast<size_t>(rowCount_));  // new rows hold no cells until the column count is set
}

void TGridHtml::SetColCount(int n) {
  colCount_ = std::max(0, n);
  // New cells hold a single blank, which Generate writes as it is and not as &nbsp;.
  for (TStringList& row : rows_) row.resize(static_cast<size_t>(colCount_), " ");
}

void TGridHtml::SetSize(int rows, int cols) {
  // The rows come first, so that rows just added are padded to the column count.
  SetRowCount(rows);
  SetColCount(cols);
}

void TGridHtml::ClearCells() {
  // Blanks every cell and keeps the sizes.
  for (TStringList& row : rows_) std::fill(row.begin(), row.end(), std::string());
}

TStringList* TGridHtml::Row(int index) {
  // The message shows the bad index together with the current row and column counts.
  if (index < 0 || index >= static_cast<int>(rows_.size())) {
    char text[160];
    std::snprintf(text, sizeof text, "%d. %s: %d,%d", index, T1251("Размер таблицы").c_str(), rowCount_, colCount_);
    ShowMessage(T1251("Ошибка при обращение к таблице.") + "\r\n" + T1251("Строка: ") + text);
    return nullptr;
  }
  return &rows_[static_cast<size_t>(index)];
}

void TGridHtml::SetCell(int row, int col, const std::string& html) {
  TStringList* r = Row(row);
  // A bad row shows Row's message, while a bad column is dropped without one. A row shorter than
  // the column count is padded with empty cells.
  if (!r || col < 0 || col >= colCount_) return;
  if (r->size() < static_cast<size_t>(colCount_)) r->resize(static_cast<size_t>(colCount_));
  (*r)[static_cast<size_t>(col)] = html;
}

void TGridHtml::SetCellText(int row, int col, const std::string& text) { SetCell(row, col, HtmlText(text)); }

std::string TGridHtml::Cell(int row, int col) const {
  // Out of range gives an empty string and no message, unlike Row.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  const TStringList& r = rows_[static_cast<size_t>(row)];
  return col >= 0 && col < static_cast<int>(r.size()) ? r[static_cast<size_t>(col)] : std::string();
}

void TGridHtml::LoadFromLines(const TStringList& lines) {
  if (lines.empty()) return;
  const std::string& head = lines[0];
  // For example, "3#2" gives 3 rows and 2 columns and needs at least 1 + 6 lines. In "3#2#x"
  // everything after the second "#" is ignored. A head with no "#" has 0 columns.
  const size_t hash = head.find('#');
  const std::string rowsText = head.substr(0, hash);
  std::string rest = hash == std::string::npos ? std::string() : head.substr(hash + 1);
  rest = rest.substr(0, rest.find('#'));
  const int rows = rowsText.empty() ? 0 : StrToInt(rowsText);
  const int cols = rest.empty() ? 0 : StrToInt(rest);
  if (rows < 0 || cols < 0) return;
  // The count is taken in long long so that rows × cols cannot overflow. Lines beyond the cells
  // are ignored.
  const long long cells = static_cast<long long>(rows) * cols;
  if (static_cast<long long>(lines.size()) - 1 < cells) return;
  SetSize(rows, cols);
  ClearCells();
  size_t at = 1;
  for (TStringList& row : rows_)
    for (std::string& cell : row) cell = lines[at++];
}

void TGridHtml::LoadFromStream(TMemoryStream& stream) { LoadFromLines(SplitLines(stream.Bytes())); }

const TStringList& TGridHtml::Generate() {
  output_.clear();
  if (rowCount_ == 0 || colCount_ == 0) return output_;
  auto sizeAttr = [](const char* name, int value) -> std::string {
    if (value == 0) return std::string(" ") + name + "=\"100%\"";
    if (value < 0) return {};
    return std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
  };
  // For example, with WidthOneRow 120, WidthRow 80 and 3 columns, the width is 120 + 2 × 80 = 280.
  // With WidthOneRow 0 it is 240. Only a sum of 0 falls back to WidthTable.
  const long long sum = WidthOneRow != 0 ? WidthOneRow + static_cast<long long>(colCount_ - 1) * WidthRow
                                         : static_cast<long long>(colCount_) * WidthRow;
  const std::string width = sum != 0 ? " width=\"" + std::to_string(sum) + "\"" : sizeAttr("width", WidthTable);
  output_.push_back("<table" + width + sizeAttr("height", HeightTable) +
                    " border=\"0\" cellpadding=\"5\" cellspacing=\"" + std::to_string(SizeBordur) + "\">");
  for (int i = 0; i < rowCount_; ++i) {
    output_.push_back("<tr>");
    const TStringList& row = rows_[static_cast<size_t>(i)];
    for (int j = 0; j < colCount_; ++j) {
      // With ColorLine set, row 0 gives n = 1, which is odd and so takes ColorNotEven, and row 1
      // takes ColorEven. Otherwise the columns alternate the same way.
      const int n = (ColorLine ? i : j) + 1;
      const std::string& color = n % 2 == 0 ? ColorEven : ColorNotEven;
      std::string widthAttr;
      // Column widths go only on the first row's cells.
      if (i == 0) {
        const int w = j == 0 && WidthOneRow != 0 ? WidthOneRow : WidthRow;
        if (w != 0) widthAttr = "Width=\"" + std::to_string(w) + "\" ";
      }
      // A row added without cells reads as empty cells.
      const std::string text = j < static_cast<int>(row.size()) ? row[static_cast<size_t>(j)] : std::string();
      output_.push_back("<td " + widthAttr + "bgcolor=\"" + color + "\">" + (text.empty() ? "&nbsp;" : text) + "</td>");
    }
    output_.push_back("</tr>");
  }
  output_.push_back("</table>");
  return output_;
}

}  // namespace vedar
