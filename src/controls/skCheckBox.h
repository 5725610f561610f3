#pragma once
#include <QCheckBox>
#include <string>

#include "uText.h"

namespace vedar {

// A check box that can name the controls it switches.
class TSkCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit TSkCheckBox(QWidget* parent = nullptr);

  std::string Action;
  TStringList ControlNames;  // lower case

  // "a;b;c": each non-empty name is added, lower-cased.
  void AddControlledNames(const std::string& value);
  void SetCaption(const std::string& caption);
  void SetHint(const std::string& hint);
};

}  // namespace vedar
