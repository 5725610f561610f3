/*
 * The extended structure-file tree is a table of contents whose items carry values. At most one
 * top-level branch is open at a time. Making an item current opens its branch while AutoExpand is
 * set, and items can carry check boxes. Activated is emitted from selectionChanged for keyboard
 * and programmatic selection, and from mouseReleaseEvent for the mouse. pressed_ links the two
 * paths: while a press is down it holds back both the action and the branch opening until the
 * release.
 */
#include "skTreeViewEx.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "uUtils.h"

namespace vedar {

TSkTreeEx::TSkTreeEx(QWidget* parent) : TTreeBase(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(true);
  setIndentation(16);
  SetBorder(true);
  // Every expansion, whether from the code or from the user, goes through OneOpenBranch.
  connect(this, &QTreeView::expanded, this, &TSkTreeEx::OneOpenBranch);
}

void TSkTreeEx::Load(const std::string& fileName) { LoadLines(fileName, false); }

std::string TSkTreeEx::ClickValue() const {
  // There can be a current index without any selection; that case gives no value.
  if (!selectionModel()->hasSelection()) return {};
  const int node = CurrentNode();
  return node < 0 ? std::string() : Model()->Node(node).Value;
}

void TSkTreeEx::ToggleCheck() {
  const int node = CurrentNode();
  if (node >= 0 && Model()->Node(node).Checkable) Model()->SetChecked(node, !Model()->Node(node).Checked);
}

bool TSkTreeEx::Move(int node) {
  if (node < 0) return false;
  Focus(node, false);
  scrollTo(Model()->IndexOf(node));
  return true;
}

bool TSkTreeEx::Next() {
  if (CurrentNode() < 0) return false;
  // Stepping through items does not open the branches it passes. AutoExpand is set back to true
  // afterwards, whatever it was before.
  AutoExpand = false;
  const bool moved = Move(NextVisible(CurrentNode()));
  AutoExpand = true;
  return moved;
}

bool TSkTreeEx::Previous() {
  if (CurrentNode() < 0) return false;
  AutoExpand = false;
  const bool moved = Move(PreviousVisible(CurrentNode()));
  AutoExpand = true;
  return moved;
}

void TSkTreeEx::GoToValue(const std::string& value) {
  setFocus();
  const int node = FindByValue(value);
  Reveal(node);
  Focus(node, false);
  // scrollTo is called only for a real node, because -1 has no index.
  if (node >= 0) scrollTo(Model()->IndexOf(node));
}

void TSkTreeEx::FollowValue(const std::string& value) {
  const int current = CurrentNode();
  if (current >= 0 && TTreeModel::SameValue(Model()->Node(current).Value, value)) return;
  const int node = FindByValue(value);
  Reveal(node);
  // Returns early when the value is already current, so the focus does not jump back and forth.
  Focus(node, true);
  if (node >= 0) scrollTo(Model()->IndexOf(node));
}

std::string TSkTreeEx::FavoriteEntry() const {
  const std::string value = ClickValue();
  if (value.empty()) return {};
  // For example, caption "Intro" and value "p1.htm" give "Intro=p1.htm".
  return FromQString(Model()->Node(CurrentNode()).Caption) + "=" + value;
}

void TSkTreeEx::SetColors(const QColor& text, const QColor& selectedBack, const QColor& selectedText) {
  // An invalid QColor, such as SetKey's {}, leaves that colour unchanged.
  if (text.isValid()) Delegate()->Text = text;
  if (selectedBack.isValid()) Delegate()->SelectedBackground = selectedBack;
  if (selectedText.isValid()) Delegate()->SelectedText = selectedText;
  viewport()->update();
}

void TSkTreeEx::SetKey(const std::string& key, const std::string& value) {
  // The hex value is converted only when a colour key matches.
  auto color = [&] { return ColorToQColor(HexToColor(value)); };
  if (key == "color_bg") SetBackground(color());
  else if (key == "color_bg_select") SetColors({}, color(), {});
  else if (key == "color_text") SetColors(color(), {}, {});
  else if (key == "color_text_select") SetColors({}, {}, color());
  else if (key == "color_track") Delegate()->HotTrack = color();
  else if (key == "color_scroll") SetScrollColor(color());
  else if (key == "check") SetCheckBoxes(TextToBool(value, true));
  else if (key == "bordur") SetBorder(TextToBool(value, true));
  else if (key == "min_width") setMinimumWidth(StrToInt(value));
  else if (key == "min_height") setMinimumHeight(StrToInt(value));
  // "skin" is read and has no effect: the colour keys are the skin of this tree.
}

void TSkTreeEx::OneOpenBranch(const QModelIndex& expanded) {
  // Only top-level branches are handled. collapseAll also closes any open nested branches.
  // closing_ stops the recursion when expand(expanded) emits expanded again.
  if (closing_ || expanded.parent().isValid()) return;
  closing_ = true;
  collapseAll();
  expand(expanded);
  closing_ = false;
}

void TSkTreeEx::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  TTreeBase::currentChanged(current, previous);
  // During a mouse press the opening waits for the release, so the rows under the pointer do not
  // move.
  if (AutoExpand && current.isValid() && Model()->hasChildren(current) && !isExpanded(current)) {
    if (pressed_)
      expandOnRelease_ = true;
    else
      expand(current);
  }
}

void TSkTreeEx::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  TTreeBase::selectionChanged(selected, deselected);
  // A press raises the action when it is released, once, however the selection moved meanwhile.
  if (!Quiet() && !pressed_ && !selected.isEmpty()) emit Activated();
}

bool TSkTreeEx::OnCheckBox(const QPoint& pos, const QModelIndex& index) const {
  // Items without a box never hit. The box is measured with the delegate's CheckBoxRect inside the
  // item's visual rectangle.
  if (!index.isValid() || !Model()->Node(Model()->NodeOf(index)).Checkable) return false;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualRect(index);
  return Delegate()->CheckBoxRect(option, index).contains(pos);
}

void TSkTreeEx::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && OnCheckBox(event->position().toPoint(), index)) {
    // A press on a box ticks it and leaves the selection, and the page shown, alone.
    const int node = Model()->NodeOf(index);
    Model()->SetChecked(node, !Model()->Node(node).Checked);
    event->accept();
    return;
  }
  // A click on a box returns before this line, so it never counts as a press on the item.
  pressed_ = index.isValid();
  TTreeBase::mousePressEvent(event);
}

void TSkTreeEx::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  TTreeBase::mouseReleaseEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  // chosen is computed after the base release has settled the selection. The branch opens before
  // Activated is emitted.
  const bool chosen = wasPressed && index.isValid() && index == currentIndex() && selectionModel()->isSelected(index);
  if (expandOnRelease_) {
    expandOnRelease_ = false;
    if (currentIndex().isValid()) expand(currentIndex());
  }
  if (chosen) emit Activated();
}

void TSkTreeEx::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && OnCheckBox(event->position().toPoint(), index)) {
    mousePressEvent(event);  // the second press on a box ticks it again
    return;
  }
  // A double-click anywhere else toggles the current item's box. The base handler is not called,
  // so a double-click never folds a branch.
  ToggleCheck();
  event->accept();
}

void TSkTreeEx::keyPressEvent(QKeyEvent* event) {
  // Every key press, Space included, reaches the engine before the view sees it.
  emit KeyDown(event->key());
  // Space ticks the box through the engine; the view would also take it as a search for the
  // items that begin with a blank and move on.
  if (event->key() == Qt::Key_Space) {
    event->accept();
    return;
  }
  TTreeBase::keyPressEvent(event);
}

void TSkTreeEx::drawBranches(QPainter*, const QRect&, const QModelIndex&) const {
  // No tree lines and no expand buttons: a branch opens when its item is chosen.
}

}  // namespace vedar
