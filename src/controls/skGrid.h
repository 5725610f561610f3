#pragma once
#include <QTableWidget>
#include <string>

namespace vedar {

// Stands in for the real control so that every structure file builds; its keys are ignored.
class TSkGrid : public QTableWidget {
  Q_OBJECT
 public:
  explicit TSkGrid(QWidget* parent = nullptr);
  std::string Action;
  void SetKey(const std::string& /*key*/, const std::string& /*value*/) {}
};

}  // namespace vedar
