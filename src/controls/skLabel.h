#pragma once
#include <QLabel>
#include <string>

#include "skUtils.h"

namespace vedar {

// A text that can shorten itself at a word to fit its width and can look like a link.
class TSkLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TSkLabel(QWidget* parent = nullptr);

  std::string Action;

  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return caption_; }
  bool Shorten() const { return shorten_; }
  void SetShorten(bool on);
  void SetUrlLook(bool on);
  void SetTextAlignment(TTextAlignment alignment);
  void SetWordWrap(bool on);
  void SetAutoSize(bool on);

 signals:
  void Clicked();
  void LeftMouseDown();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ApplyCaption();
  void ApplyShorten();
  std::string caption_;
  bool shorten_ = false;
  bool autoSize_ = false;
  bool pressed_ = false;
};

}  // namespace vedar
