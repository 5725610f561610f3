#pragma once
#include <QToolButton>
#include <string>

namespace vedar {

class TSkPopMenu;

// A tool button that can stay down: alone (set by the program) or one at a time within a group
// of buttons under the same parent.
class TSkSpeedButton : public QToolButton {
  Q_OBJECT
 public:
  explicit TSkSpeedButton(QWidget* parent = nullptr);

  std::string Action;
  bool RememberedDown = false;
  std::string HintDown;
  std::string HintUp;

  // Reads a Windows bitmap through the archive lookup; the colour of its bottom-left pixel
  // becomes transparent. EInvalidGraphic when the content is not a bitmap.
  void SetGlyphFile(const std::string& name);
  bool Down() const { return isChecked(); }
  // Shows the state and remembers it.
  void SetDown(bool down);
  void ToggleDown();
  void UpdateHint();
  int Group() const { return group_; }
  // 0: a click never latches; otherwise the buttons of the group are down one at a time.
  void SetGroup(int group);
  void SetMenu(TSkPopMenu* menu);
  void ToggleVisible();
  void SetCaption(const std::string& caption);
  void SetHint(const std::string& hint);
  void SetTransparent(bool on);

 protected:
  void nextCheckState() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ShowDown(bool down);
  int group_ = 0;
};

}  // namespace vedar
