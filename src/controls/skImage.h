#pragma once
#include <QLabel>
#include <string>

namespace vedar {

// Stands in for the real control so that every structure file builds; its keys are ignored.
class TSkImage : public QLabel {
  Q_OBJECT
 public:
  explicit TSkImage(QWidget* parent = nullptr);
  std::string Action;
  void SetKey(const std::string& /*key*/, const std::string& /*value*/) {}
};

}  // namespace vedar
