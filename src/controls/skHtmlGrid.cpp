// The html_grid control: a generated HTML table in an HTML control.
#include "skHtmlGrid.h"

#include "gPack.h"
#include "uErrors.h"
#include "uUtils.h"

namespace vedar {
namespace {

// The line and row keys make an empty table of that size at once, cells and all; more than a page
// can show is refused as a bad value (2147483647 lines asked for 48 GB).
constexpr int kMaxKeyLines = 200;
constexpr int kMaxKeyRows = 50;

int Count(const std::string& value, int most) {
  const int n = StrToInt(value);
  if (n > most)
    throw EConvertError(T1251("таблица из ключей не больше ") + std::to_string(kMaxKeyLines) + T1251(" строк и ") +
                        std::to_string(kMaxKeyRows) + T1251(" столбцов"));
  return n;
}

}  // namespace

TskHtmlGrid::TskHtmlGrid(QWidget* parent) : TSkHtml(parent), table_(std::make_unique<TGridHtml>()) {
  Viewer()->SetDefaultBackground(Qt::white);
}

void TskHtmlGrid::SetRefresh(bool on) {
  refresh_ = on;
  Refresh();
}

void TskHtmlGrid::Load(const std::string& file) {
  TMemoryStream stream;
  LoadFileToStream(stream, file);
  table_->LoadFromStream(stream);
  Refresh();
}

void TskHtmlGrid::Refresh() {
  if (!refresh_) return;
  const TStringList& lines = table_->Generate();
  if (centred_) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    ShowCentred(text, "center");
  } else {
    LoadLines(lines);
  }
  SyncBars();
}

void TskHtmlGrid::SetKey(const std::string& key, const std::string& value) {
  TGridHtml& t = *table_;
  if (key == "load") Load(value);
  else if (key == "width_table") t.WidthTable = StrToInt(value);
  else if (key == "height_table") t.HeightTable = StrToInt(value);
  else if (key == "line") t.SetRowCount(Count(value, kMaxKeyLines));
  else if (key == "row") t.SetColCount(Count(value, kMaxKeyRows));
  else if (key == "color_bordur") t.ColorBordur = value;
  else if (key == "color_even") t.ColorEven = value;
  else if (key == "color_noteven") t.ColorNotEven = value;
  else if (key == "color_line") t.ColorLine = TextToBool(value, true);
  else if (key == "size_bordur") t.SizeBordur = StrToInt(value);
  else if (key == "width_one_row") t.WidthOneRow = StrToInt(value);
  else if (key == "width_row") t.WidthRow = StrToInt(value);
  else if (key == "font_name") Viewer()->SetDefaultFontName(value);
  else if (key == "font_size") Viewer()->SetDefaultFontSize(StrToInt(value));
  else if (key == "center") centred_ = TextToBool(value, false);
}

}  // namespace vedar
