/*
 * Implements the tool button whose down state is its checked state. Clicks go through
 * nextCheckState, which latches a button only in a non-zero group. ShowDown releases every other
 * button of the same group under the same parent. SetDown also stores the state in RememberedDown,
 * which ToggleDown flips, so a latch made by a click is not remembered there.
 */
#include "skSpeedButton.h"

#include <QImage>
#include <QPixmap>

#include "gPackUtils.h"
#include "skPopMenu.h"
#include "uErrors.h"
#include "uFocusRing.h"
#include "uPicture.h"

namespace vedar {

void TSkSpeedButton::paintEvent(QPaintEvent* event) {
  QToolButton::paintEvent(event);
  PaintFocusRing(*this);
}

TSkSpeedButton::TSkSpeedButton(QWidget* parent) : QToolButton(parent) {
  // Checkable only to show the down state; nextCheckState decides what a click does.
  setCheckable(true);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void TSkSpeedButton::SetGlyphFile(const std::string& name) {
  const std::unique_ptr<TPack> pack = OpenPackStream(name);
  const std::string& bytes = pack->Bytes();
  if (bytes.empty()) return;  // the lookup has told the person already
  QImage image = DecodePicture(bytes, name).convertToFormat(QImage::Format_ARGB32);
  // Every pixel matching the bottom-left pixel's colour becomes fully transparent, wherever it
  // lies in the image.
  const QRgb transparent = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (line[x] == transparent) line[x] = 0;
  }
  setIconSize(image.size());
  setIcon(QIcon(QPixmap::fromImage(image)));
}

void TSkSpeedButton::ShowDown(bool down) {
  setChecked(down);
  // Only a press down releases the others, and group 0 never touches other buttons.
  if (!down || group_ == 0 || !parentWidget()) return;
  for (auto* other : parentWidget()->findChildren<TSkSpeedButton*>(Qt::FindDirectChildrenOnly))
    if (other != this && other->group_ == group_) other->setChecked(false);
}

void TSkSpeedButton::SetDown(bool down) {
  ShowDown(down);
  RememberedDown = down;
}

void TSkSpeedButton::ToggleDown() {
  SetDown(!RememberedDown);
  UpdateHint();
}

// If the hint for the present state is empty, the current tooltip stays.
void TSkSpeedButton::UpdateHint() {
  if (Down() && !HintDown.empty())
    SetHint(HintDown);
  else if (!Down() && !HintUp.empty())
    SetHint(HintUp);
}

void TSkSpeedButton::SetGroup(int group) {
  group_ = group;
  // A button that is already down releases the other buttons of its new group.
  if (Down()) ShowDown(true);
}

void TSkSpeedButton::nextCheckState() {
  // A click latches only within a group, and the down button of a group stays down.
  if (group_ != 0 && !Down()) ShowDown(true);
}

void TSkSpeedButton::SetMenu(TSkPopMenu* menu) {
  setMenu(menu);
  // With a menu, the arrow part opens it while the main part still clicks.
  setPopupMode(menu ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
}

void TSkSpeedButton::ToggleVisible() { setVisible(isHidden()); }

void TSkSpeedButton::SetCaption(const std::string& caption) { setText(ToQString(caption)); }

void TSkSpeedButton::SetHint(const std::string& hint) { setToolTip(ToQString(hint)); }

void TSkSpeedButton::SetTransparent(bool on) { setAutoRaise(on); }

}  // namespace vedar
