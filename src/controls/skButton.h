#pragma once
#include <QPushButton>
#include <string>

#include "skUtils.h"

class QLabel;

namespace vedar {

// A push button whose caption can be aligned and wrapped.
class TSkButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TSkButton(QWidget* parent = nullptr);

  std::string Action;

  void ToggleVisible();
  void SetTransparent(bool on);
  void SetTextAlignment(TTextAlignment alignment);
  void SetWordWrap(bool on);
  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return caption_; }
  void SetHint(const std::string& hint);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string caption_;
  // QPushButton can neither align nor wrap its text, so a label on top shows the caption.
  QLabel* label_;
};

}  // namespace vedar
