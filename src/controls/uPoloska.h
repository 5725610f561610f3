#pragma once
// One bar of a bar diagram: a coloured part as long as its value relative to a maximum, the name
// at the left, the number at the right and a separator line below.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QWidget>
#include <memory>
#include <string>

namespace vedar {

// A rectangle as the layout computes it: right and bottom are the first pixels outside.
struct TBarRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  // Empty when right or bottom is not past left or top.
  QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
};

// The value as the bar writes it: as many digits as it needs, the locale's decimal separator,
// no group separators.
std::string BarNumberText(double value);

class TPoloska : public QWidget {
  Q_OBJECT
 public:
  explicit TPoloska(QWidget* parent = nullptr);
  ~TPoloska() override;

  double Scale = 0;
  TBarRect BarRect, TextRect, SeparatorRect;
  std::string NumberText;
  std::string Caption = "TPoloska";
  // A stand-alone bar draws with fonts of its own; a diagram's bars point at the diagram's.
  const QFont* CaptionFont;
  QColor CaptionColor = Qt::white;
  const QFont* NumberFont;
  QColor NumberColor = Qt::white;
  QColor BarColor = QColor(0xFF, 0, 0);
  QColor SeparatorColor = QColor(0xC0, 0xC0, 0xC0);
  QColor Background = QColor(0x80, 0x80, 0x80);
  int SeparatorHeight = 2;
  int Margin = 2;
  double Maximum = 100.0;

  double Value() const { return value_; }
  void SetValue(double x);
  void Layout(int w, int h);
  void Refresh();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  double value_ = 0;
  std::unique_ptr<QFont> ownCaptionFont_, ownNumberFont_;
};

}  // namespace vedar
