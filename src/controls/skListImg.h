#pragma once
#include <QWidget>
#include <string>

namespace vedar {

// Stands in for the real control so that every structure file builds; its keys are ignored.
class TListImg : public QWidget {
  Q_OBJECT
 public:
  explicit TListImg(QWidget* parent = nullptr);
  std::string Action;
  void SetKey(const std::string& /*key*/, const std::string& /*value*/) {}
};

}  // namespace vedar
