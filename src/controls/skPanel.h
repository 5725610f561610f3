#pragma once
#include <QColor>
#include <QFrame>
#include <string>

#include "skPlace.h"
#include "skUtils.h"

namespace vedar {

// Sizes in percent of the parent, centring in the parent and the hidden-position memory that
// both panels share.
class TPanelPlacement : public ICentring {
 public:
  int WidthPercent = 0;   // 0: not a percentage
  int HeightPercent = 0;
  bool CentreH = false;
  bool CentreV = false;
  std::string Action;
  TRememberedPlace Remembered;

  // "50%" is a percentage of the parent (applied at once), anything else pixels;
  // EConvertError for a text that is not a number.
  void SetWidthText(const std::string& value);
  void SetHeightText(const std::string& value);
  void ApplyPercentSizes();
  void SetCentreH(bool on) override;
  void SetCentreV(bool on) override;
  void Centre();
  void ToggleVisibleKeepPosition() { Remembered.ToggleVisible(self_); }
  // Takes the present size as the percentages, so that they survive a change of the parent.
  void RecomputePercents();

 protected:
  explicit TPanelPlacement(QWidget* self) : self_(self) {}

 private:
  QWidget* self_;
};

// A plain container with an optional centred caption.
class TSkPanel : public QFrame, public TPanelPlacement {
  Q_OBJECT
 public:
  explicit TSkPanel(QWidget* parent = nullptr);

  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return caption_; }
  // 0 for a maximum means no limit.
  void SetMinWidth(int width) { setMinimumWidth(width); }
  void SetMinHeight(int height) { setMinimumHeight(height); }
  void SetMaxWidth(int width) { setMaximumWidth(width > 0 ? width : QWIDGETSIZE_MAX); }
  void SetMaxHeight(int height) { setMaximumHeight(height > 0 ? height : QWIDGETSIZE_MAX); }

 signals:
  void DoubleClicked();
  void LeftMouseDown();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::string caption_;
};

// The coloured container that holds a window's controls.
class TParentPanel : public QFrame, public TPanelPlacement {
  Q_OBJECT
 public:
  explicit TParentPanel(QWidget* parent = nullptr);

  void SetColor(const QColor& color);

 signals:
  void DoubleClicked();
  void LeftMouseDown();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace vedar
