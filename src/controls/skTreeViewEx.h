#pragma once
// The extended tree of structure files (`tree_ex`): a table of contents read from an indented
// file, with optional check boxes, one open top-level branch at a time, and items that carry a
// value (a page) raised with the tree's action.
#include <string>
#include <string_view>

#include "uTreeBase.h"

namespace vedar {

class TSkTreeEx : public TTreeBase {
  Q_OBJECT
 public:
  explicit TSkTreeEx(QWidget* parent = nullptr);

  // Selecting an item opens its branch.
  bool AutoExpand = true;

  void Load(const std::string& fileName);
  int FindByValue(std::string_view value) const { return Model()->FindValue(value); }
  // The focused item's value when an item is selected; empty otherwise.
  std::string ClickValue() const;
  void SetCheckBoxes(bool on) { Model()->SetCheckBoxes(on); }
  void CheckAll(bool on) { Model()->SetAllChecked(on); }
  // Inverts the focused item's box, when it has one.
  void ToggleCheck();
  // The next (previous) visible item in tree order becomes the focused one; false when there
  // is none or nothing is focused.
  bool Next();
  bool Previous();
  // Takes the input focus and focuses the item of the value (nothing focused when none has it).
  void GoToValue(const std::string& value);
  // Keeps the tree on the page shown elsewhere, without raising the action.
  void FollowValue(const std::string& value);
  // "caption=value" of the focused item; empty when it has no value.
  std::string FavoriteEntry() const;
  void SetColors(const QColor& text, const QColor& selectedBack, const QColor& selectedText);
  void SetKey(const std::string& key, const std::string& value);

 signals:
  // The engine raises the tree's action.
  void Activated();
  void KeyDown(int key);

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

 private:
  void OneOpenBranch(const QModelIndex& expanded);
  bool Move(int node);
  bool OnCheckBox(const QPoint& pos, const QModelIndex& index) const;

  // A press on an item is down: its release raises the action once. The release that ends a
  // double-click follows no press event, so it raises nothing.
  bool pressed_ = false;
  // A branch chosen by a press opens at the release, so nothing moves under the pointer.
  bool expandOnRelease_ = false;
  bool closing_ = false;
};

}  // namespace vedar
