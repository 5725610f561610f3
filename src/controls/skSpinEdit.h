#pragma once
#include <QSpinBox>
#include <functional>
#include <string>

namespace vedar {

// A number input whose own limits clamp every change, typed ones included.
class TSkSpinEdit : public QSpinBox {
  Q_OBJECT
 public:
  explicit TSkSpinEdit(QWidget* parent = nullptr);

  std::string Action;
  // Called after every change once set.
  std::function<void()> OnChange;

  int Minimum() const { return min_; }
  int Maximum() const { return max_; }
  void SetMinimum(int min);
  void SetMaximum(int max);

 private:
  void Changed(int value);
  int min_ = -1;
  int max_ = 1000000;
};

}  // namespace vedar
