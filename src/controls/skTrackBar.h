#pragma once
#include <QSlider>
#include <string>

namespace vedar {

class TSkTrackBar : public QSlider {
  Q_OBJECT
 public:
  explicit TSkTrackBar(QWidget* parent = nullptr);
  std::string Action;
};

}  // namespace vedar
