#pragma once
#include <QWidget>
#include <string>

namespace vedar {

// Stands in for the real control so that every structure file builds; its keys are ignored.
// A white area until the HTML viewer lands.
class TSkHtml : public QWidget {
  Q_OBJECT
 public:
  explicit TSkHtml(QWidget* parent = nullptr);
  std::string Action;
  void SetKey(const std::string& /*key*/, const std::string& /*value*/) {}
};

}  // namespace vedar
