#pragma once
// The bar diagram of structure files (type diagram): one bar per "name=value" line of a file,
// stacked from the top, each as long as its value relative to the largest.
#include <QColor>
#include <QFont>
#include <QWidget>
#include <string>
#include <vector>

#include "uText.h"

namespace vedar {

class TPoloska;

// A value of a diagram file: a number with "." or "," as the decimal point, blanks around it
// allowed; anything else, and infinities, count as 0.
double DiagramValue(std::string_view text);

class TskDiagram : public QWidget {
  Q_OBJECT
 public:
  explicit TskDiagram(QWidget* parent = nullptr);
  ~TskDiagram() override;

  std::string Action;
  int LineHeight = 20;
  double Maximum = 0;
  QFont CaptionFont{QStringLiteral("Verdana")};
  QColor CaptionColor = Qt::white;
  QFont NumberFont{QStringLiteral("Verdana")};
  QColor NumberColor = Qt::white;
  QColor BarBackground = QColor(0x80, 0x80, 0x80);
  QColor BarColor = QColor(0xFF, 0, 0);
  QColor SeparatorColor = QColor(0xC0, 0xC0, 0xC0);
  int SeparatorHeight = 2;
  int Margin = 2;

  const std::vector<TPoloska*>& Bars() const { return bars_; }

  // hint, max, height_line, color_separat, color_polosa, color_bg, font_caption, font_number, margin,
  // separate, load; EConvertError for a bad number or colour.
  void SetKey(const std::string& key, const std::string& value);
  void SetLineHeight(int n);
  // Only raises: a smaller value leaves the maximum as it is.
  void SetMaximum(double x);
  void Clear();
  void Load(const std::string& fileName);
  void Fill(const TStringList& lines);
  void AddBar(const std::string& name, double value);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Bars stack from the top, each as wide as the diagram; one pass over them.
  void StackBars();

  // The bars' parent: dropped whole at a clear, as taking thousands of children off one parent
  // one by one costs a search of its list each.
  QWidget* host_ = nullptr;
  std::vector<TPoloska*> bars_;
};

}  // namespace vedar
