#pragma once
#include <QTreeWidget>
#include <string>

namespace vedar {

// Stands in for the real control so that every structure file builds; its keys are ignored.
class TSkTree : public QTreeWidget {
  Q_OBJECT
 public:
  explicit TSkTree(QWidget* parent = nullptr);
  std::string Action;
  // Selects the node of a page; the tree control itself comes later.
  void FollowValue(const std::string& /*value*/) {}
  void SetKey(const std::string& /*key*/, const std::string& /*value*/) {}
};

}  // namespace vedar
