/*
 * Declares the progress bar control with its own starting range.
 */
#pragma once
#include <QProgressBar>

namespace vedar {

class TSkProgressBar : public QProgressBar {
  Q_OBJECT
 public:
  explicit TSkProgressBar(QWidget* parent = nullptr);
};

}  // namespace vedar
