/*
 * The simple structure-file tree reads its nodes through the base class's LoadLines, then adds a
 * browsing history, next and previous buttons and an open-block mode on top. Every selection
 * change goes through selectionChanged, which calls Record unless GoHistory has switched
 * HistoryRecording off, and then calls UpdateButtons. HistoryNodes is kept oldest first and
 * HistoryCaptions newest first, so index i of HistoryEntry and caption i name the same step.
 * Clicked is emitted only for a completed mouse click on the selected item or for the release of a
 * navigation key; the engine decides what to do with it.
 */
#include "skTreeView.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "skSpeedButton.h"
#include "uUtils.h"

namespace vedar {

TSkTree::TSkTree(QWidget* parent) : TTreeBase(parent) {
  SetBorder(false);
  setIndentation(16);
  SetSelectedColor(palette().color(QPalette::Highlight));
  SetSelectedFont("**#FFFFFF");
  UpdateButtons();
}

void TSkTree::Load(const std::string& fileName) {
  // The history holds node indices of the old file, which would point at the wrong nodes once new
  // ones are read.
  HistoryNodes.clear();
  HistoryCaptions.clear();
  HistoryPosition = 0;
  // Updates are off so that loading and expanding every node is drawn only once.
  setUpdatesEnabled(false);
  LoadLines(fileName, true);
  if (OpenBlock) expandAll();
  setUpdatesEnabled(true);
  UpdateButtons();
}

void TSkTree::GoToName(const std::string& name) {
  setFocus();
  // A name no node has gives -1. Reveal and Focus are still called with it, and the header says
  // this leaves nothing selected.
  const int node = FindByName(name);
  Reveal(node);
  Focus(node, false);
}

void TSkTree::FollowValue(const std::string& value) {
  // Already on that value: nothing is selected again, so Record adds no history step.
  if (SelectedNode() >= 0 && TTreeModel::SameValue(SelectedValue(), value)) return;
  const int node = FindByName(value);
  Reveal(node);
  Focus(node, false);
}

bool TSkTree::RaisesWhenEmpty() const {
  const int node = SelectedNode();
  return node >= 0 && Model()->Node(node).Raise != 0;
}

bool TSkTree::Next() {
  // NextVisible gets -1 when nothing is selected, and the header says false is returned then.
  // scrollTo keeps the new node in view.
  const int next = NextVisible(SelectedNode());
  if (next < 0) return false;
  Focus(next, false);
  scrollTo(Model()->IndexOf(next));
  return true;
}

bool TSkTree::Previous() {
  const int previous = PreviousVisible(SelectedNode());
  if (previous < 0) return false;
  Focus(previous, false);
  scrollTo(Model()->IndexOf(previous));
  return true;
}

// For example, with HistoryNodes [A, B, C], i = 0 gives C, i = 2 gives A, and i = 3 or i = -1
// gives -1.
int TSkTree::HistoryEntry(int i) const {
  const int count = static_cast<int>(HistoryNodes.size());
  if (i < 0 || i > count - 1) return -1;
  return HistoryNodes[static_cast<size_t>(count - 1 - i)];
}

bool TSkTree::GoHistory(int i) {
  if (Model()->Count() == 0) return false;
  const int node = HistoryEntry(i);
  if (node < 0) return false;
  // Recording is off, so this selection neither adds an entry nor resets HistoryPosition to 0; the
  // position is set before the selection moves.
  HistoryRecording = false;
  HistoryPosition = i;
  Reveal(node);
  Focus(node, false);
  HistoryRecording = true;
  // The result is true only when the selection really ended on the history node.
  return SelectedNode() == node;
}

void TSkTree::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  TTreeBase::selectionChanged(selected, deselected);
  if (HistoryRecording) Record();
  UpdateButtons();
}

void TSkTree::Record() {
  const int node = SelectedNode();
  // The node the history stands at, selected again (the page it raised following back to the
  // tree, a second click), is no new step.
  if (node >= 0 && node == HistoryEntry(HistoryPosition)) return;
  // Any other selection, and losing the selection, makes the newest entry the current one again.
  HistoryPosition = 0;
  if (node < 0) return;
  // Nodes are appended at the back and captions inserted at the front, so both count from the
  // newest. Only a repeat of the current entry is skipped, so A, B, A stores A twice.
  HistoryNodes.push_back(node);
  HistoryCaptions.insert(HistoryCaptions.begin(), FromQString(Model()->Node(node).Caption));
  // Past kHistoryMax (20) entries, the oldest goes from both lists: the front of the nodes and the
  // back of the captions.
  if (static_cast<int>(HistoryNodes.size()) > kHistoryMax) {
    HistoryNodes.erase(HistoryNodes.begin());
    HistoryCaptions.pop_back();
  }
}

void TSkTree::UpdateButtons() {
  const int node = SelectedNode();
  // With nothing selected, the buttons keep whatever state they had; a QPointer whose button is
  // gone is null and is skipped.
  if (node < 0) return;
  if (NextButton) NextButton->setEnabled(NextVisible(node) >= 0);
  if (PrevButton) PrevButton->setEnabled(PreviousVisible(node) >= 0);
}

// In open block the user cannot fold items and no root decoration shows; turning it off opens up
// folding again but collapses nothing.
void TSkTree::SetOpenBlock(bool on) {
  OpenBlock = on;
  setItemsExpandable(!on);
  if (on) {
    setUpdatesEnabled(false);
    expandAll();
    setUpdatesEnabled(true);
  }
  setRootIsDecorated(!on);
  viewport()->update();
}

void TSkTree::ExpandAll() {
  // Drawn once, at the end; a tree hidden by its toggle stays hidden.
  setUpdatesEnabled(false);
  expandAll();
  setUpdatesEnabled(true);
  // Expanding moves the rows, so the selected node is scrolled back into view.
  if (SelectedNode() >= 0) scrollTo(Model()->IndexOf(SelectedNode()));
  UpdateButtons();
}

void TSkTree::CollapseAll() {
  setUpdatesEnabled(false);
  collapseAll();
  setUpdatesEnabled(true);
  UpdateButtons();
}

void TSkTree::SetSelectedColor(const QColor& color) {
  Delegate()->SelectedBackground = color;
  QPalette pal = palette();
  // Both the active and inactive groups are set, so the selection keeps its colour when the tree
  // loses focus.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    pal.setColor(group, QPalette::Highlight, color);
  setPalette(pal);
  viewport()->update();
}

void TSkTree::SetSelectedFont(const std::string& spec) {
  QFont font = Delegate()->HasSelectedFont ? Delegate()->SelectedFont : this->font();
  const QColor before = Delegate()->SelectedText.isValid() ? Delegate()->SelectedText : QColor(Qt::white);
  // The colour is packed with red in the low byte: red 0x12, green 0x34, blue 0x56 give 0x563412.
  // The current font and colour are what ParseFontSpec starts from.
  TColor color = static_cast<TColor>(before.red() | before.green() << 8 | before.blue() << 16);
  ParseFontSpec(font, color, spec);
  Delegate()->SelectedFont = font;
  Delegate()->HasSelectedFont = true;
  Delegate()->SelectedText = ColorToQColor(color);
  viewport()->update();
}

void TSkTree::SetKey(const std::string& key, const std::string& value) {
  // Unknown keys are ignored. The second argument of TextToBool is the value used by each key.
  if (key == "min_width") setMinimumWidth(StrToInt(value));
  else if (key == "min_height") setMinimumHeight(StrToInt(value));
  else if (key == "max_width") setMaximumWidth(StrToInt(value));
  else if (key == "max_height") setMaximumHeight(StrToInt(value));
  else if (key == "bordur") SetBorder(TextToBool(value, true));
  else if (key == "open_block") SetOpenBlock(TextToBool(value, false));
  else if (key == "color") SetBackground(ColorToQColor(HexToColor(value)));
  else if (key == "color_select") SetSelectedColor(ColorToQColor(HexToColor(value)));
  else if (key == "font_select") SetSelectedFont(value);
}

void TSkTree::mousePressEvent(QMouseEvent* event) {
  // Only a press that lands on an item can later end in a click.
  pressed_ = indexAt(event->position().toPoint()).isValid();
  TTreeBase::mousePressEvent(event);
}

void TSkTree::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  TTreeBase::mouseReleaseEvent(event);
  // Clicked needs three things: the press began on an item, the release is over the current index,
  // and a node is selected. A press off the items, or a drag released elsewhere, emits nothing.
  if (wasPressed && indexAt(event->position().toPoint()) == currentIndex() && SelectedNode() >= 0)
    emit Clicked();
}

void TSkTree::mouseDoubleClickEvent(QMouseEvent* event) {
  // The tree's own double-click handling does not run: it only opens or closes the branch.
  const int node = SelectedNode();
  if (node >= 0 && Model()->hasChildren(Model()->IndexOf(node))) {
    setUpdatesEnabled(false);
    // Only a node with children is toggled, with updates off so the change draws once, and the
    // buttons then follow the new visible order.
    setExpanded(Model()->IndexOf(node), !isExpanded(Model()->IndexOf(node)));
    setUpdatesEnabled(true);
    UpdateButtons();
  }
  event->accept();
}

void TSkTree::keyReleaseEvent(QKeyEvent* event) {
  TTreeBase::keyReleaseEvent(event);
  // An auto-repeated key emits nothing until its final release. Any modifier except the keypad one
  // also cancels the click.
  if (event->isAutoRepeat() || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return;
  // Keys that move or choose; a hot key's letter released over the tree raises nothing.
  switch (event->key()) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Space:
      if (SelectedNode() >= 0) emit Clicked();
      break;
    default:
      break;
  }
}

void TSkTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
  // In an open block every node is open and no button is drawn.
  if (!OpenBlock) TTreeBase::drawBranches(painter, rect, index);
}

}  // namespace vedar
