// The bar diagram: reading its file and stacking its bars.
#include "skDiagram.h"

#include <QApplication>
#include <QResizeEvent>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "gPackUtils.h"
#include "uAlignLayout.h"
#include "uPoloska.h"
#include "uUtils.h"

namespace vedar {

double DiagramValue(std::string_view text) {
  std::string s = Trim(std::string(text));
  if (s.empty() || s.size() > 64) return 0;
  for (char& c : s)
    if (c == ',') c = '.';
  // Digits, one point, a sign and an exponent only: strtod would also take "inf", "nan" and
  // hexadecimal numbers, which no author means.
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return 0;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return 0;
  return v;
}

TskDiagram::TskDiagram(QWidget* parent) : QWidget(parent) {
  resize(300, 200);
  setAttribute(Qt::WA_AlwaysShowToolTips);
  host_ = new QWidget(this);
  host_->setGeometry(rect());
}

TskDiagram::~TskDiagram() = default;

void TskDiagram::SetKey(const std::string& key, const std::string& value) {
  auto font = [&](QFont& f, QColor& color) {
    TColor c = static_cast<TColor>(color.red() | color.green() << 8 | color.blue() << 16);
    ParseFontSpec(f, c, value);
    color = ColorToQColor(c);
    for (TPoloska* bar : bars_) {
      bar->CaptionColor = CaptionColor;
      bar->NumberColor = NumberColor;
      bar->update();
    }
  };
  if (key == "hint") setToolTip(ToQString(value));
  else if (key == "max") {
    SetMaximum(StrToInt(value));
    for (TPoloska* bar : bars_) bar->Refresh();  // a raised scale shows at once
  }
  else if (key == "height_line") SetLineHeight(StrToInt(value));
  else if (key == "color_separat") SeparatorColor = ColorToQColor(HexToColor(value));
  else if (key == "color_polosa") BarColor = ColorToQColor(HexToColor(value));
  else if (key == "color_bg") BarBackground = ColorToQColor(HexToColor(value));
  else if (key == "font_caption") font(CaptionFont, CaptionColor);
  else if (key == "font_number") font(NumberFont, NumberColor);
  else if (key == "margin") Margin = BoundedPlace(StrToInt(value));
  else if (key == "separate") SeparatorHeight = BoundedPlace(StrToInt(value));
  else if (key == "load") Load(value);
}

void TskDiagram::SetLineHeight(int n) {
  LineHeight = BoundedPlace(n);
  for (TPoloska* bar : bars_) bar->resize(bar->width(), LineHeight);
  StackBars();
  // As a fill sizes it: taller bars set after the file would otherwise be cut off at its foot.
  if (!bars_.empty()) {
    SetHeight(this, BoundedPlace(static_cast<long long>(bars_.size()) * LineHeight));
    if (parentWidget()) ApplyLayout(parentWidget());
  }
}

void TskDiagram::SetMaximum(double x) {
  // An equal value changes nothing: a file of many equal largest values stays one pass.
  if (x <= Maximum) return;
  Maximum = x;
  for (TPoloska* bar : bars_) bar->Maximum = x;
}

void TskDiagram::Clear() {
  bars_.clear();
  delete host_;
  host_ = new QWidget(this);
  host_->setGeometry(rect());
  host_->show();
  Maximum = 0;
}

void TskDiagram::StackBars() {
  long long top = 0;
  for (TPoloska* bar : bars_) {
    bar->setGeometry(0, BoundedPlace(top), width(), bar->height());
    top += bar->height();
  }
}

void TskDiagram::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  host_->setGeometry(rect());
  if (event->oldSize().width() != width()) StackBars();
}

void TskDiagram::Load(const std::string& fileName) {
  // Read as every other file is, archive first: a course packed whole still has its diagrams.
  // A missing file has been reported by the lookup and leaves an empty diagram.
  Fill(*LoadStringList(fileName));
}

void TskDiagram::Fill(const TStringList& lines) {
  hide();
  Clear();
  struct Line {
    std::string name;
    double value;
  };
  std::vector<Line> parsed;
  std::unordered_map<std::string, double> first;  // a repeated name takes its first line's value
  double maximum = 0;
  for (const std::string& line : lines) {
    if (Trim(line).empty()) continue;
    const size_t eq = line.find('=');
    Line l{line.substr(0, eq), eq == std::string::npos ? 0 : DiagramValue(std::string_view(line).substr(eq + 1))};
    l.value = first.try_emplace(l.name, l.value).first->second;
    maximum = std::max(maximum, l.value);
    parsed.push_back(std::move(l));
  }
  SetMaximum(maximum);
  bars_.reserve(parsed.size());
  for (const Line& l : parsed) AddBar(l.name, l.value);
  StackBars();
  SetHeight(this, BoundedPlace(static_cast<long long>(bars_.size()) * LineHeight));
  if (parentWidget()) ApplyLayout(parentWidget());
  show();
}

void TskDiagram::AddBar(const std::string& name, double value) {
  SetMaximum(value);
  auto* bar = new TPoloska(host_);
  // Below the last bar, as wide as the diagram: where stacking puts it.
  const int top = bars_.empty() ? 0 : bars_.back()->geometry().bottom() + 1;
  bar->setGeometry(0, top, width(), bar->height());
  bar->Background = BarBackground;
  bar->Maximum = Maximum;
  bar->SetValue(value);
  bar->Caption = name;
  bar->BarColor = BarColor;
  bar->SeparatorColor = SeparatorColor;
  bar->CaptionFont = &CaptionFont;
  bar->CaptionColor = CaptionColor;
  bar->NumberFont = &NumberFont;
  bar->NumberColor = NumberColor;
  bar->SeparatorHeight = SeparatorHeight;
  bar->Margin = Margin;
  bar->show();
  bar->Refresh();
  bars_.push_back(bar);
}

}  // namespace vedar
