#pragma once
#include <QWidget>
#include <string>

namespace vedar {

// Stands in for the real control so that every structure file builds; its keys are ignored.
// A container until the player lands.
class TSkFlash : public QWidget {
  Q_OBJECT
 public:
  explicit TSkFlash(QWidget* parent = nullptr);
  std::string Action;
  void SetKey(const std::string& /*key*/, const std::string& /*value*/) {}
};

}  // namespace vedar
