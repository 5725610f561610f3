/*
 * Declares a radio button that carries an action string alongside its caption and hint.
 */
#pragma once
#include <QRadioButton>
#include <string>

namespace vedar {

class TSkRadioButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit TSkRadioButton(QWidget* parent = nullptr);
  std::string Action;
  void SetCaption(const std::string& caption);
  void SetHint(const std::string& hint);
};

}  // namespace vedar
