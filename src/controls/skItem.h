#pragma once
#include <QAction>
#include <string>

namespace vedar {

// One entry of a pop-up menu.
class TSkItem : public QAction {
  Q_OBJECT
 public:
  explicit TSkItem(QObject* parent = nullptr);
  std::string Action;
  std::string FavoriteKey;
};

}  // namespace vedar
