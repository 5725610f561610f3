/*
 * Shows a TTreeModel through its own TTreeDelegate, and lets callers work in node numbers, which
 * the model turns into view indexes and back. The quiet_ counter is raised around a load and
 * around a quiet Focus, and derived controls read it through Quiet() to hold back their actions.
 * Reveal opens every ancestor of a node before scrolling to it.
 */
#include "uTreeBase.h"

#include <QScrollBar>
#include <algorithm>
#include <vector>

#include "gPackUtils.h"
#include "uFocusRing.h"

namespace vedar {

void TTreeBase::paintEvent(QPaintEvent* event) {
  QTreeView::paintEvent(event);
  // Over the skin, which shows no focus.
  PaintFocusRing(*viewport(), *this);
}

TTreeBase::TTreeBase(QWidget* parent) : QTreeView(parent) {
  model_ = new TTreeModel(this);
  delegate_ = new TTreeDelegate(this);
  setModel(model_);
  setItemDelegate(delegate_);
  setHeaderHidden(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setExpandsOnDoubleClick(false);
  // Large trees: every row has one height, and the view scrolls by pixels, not by rows.
  setUniformRowHeights(true);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Mouse tracking and hover let the delegate see State_MouseOver, which it needs for hot-tracked
  // items.
  viewport()->setMouseTracking(true);
  setAttribute(Qt::WA_Hover);
}

void TTreeBase::LoadLines(const std::string& fileName, bool withRaise) {
  FileName = fileName;
  const std::unique_ptr<TStringList> lines = LoadStringList(fileName);
  // A counter rather than a flag, so quiet sections can nest: an inner one ending does not end the
  // outer one.
  ++quiet_;
  model_->Load(*lines, withRaise);
  --quiet_;
}

int TTreeBase::CurrentNode() const { return model_->NodeOf(currentIndex()); }

int TTreeBase::SelectedNode() const {
  const QModelIndex current = currentIndex();
  // The current index can stay valid after its selection is cleared; such a node counts as
  // unselected.
  if (!current.isValid() || !selectionModel()->isSelected(current)) return -1;
  return model_->NodeOf(current);
}

std::string TTreeBase::SelectedValue() const {
  const int node = SelectedNode();
  // The -1 check comes first, so Node is never called with an out-of-range number.
  return node < 0 ? std::string() : model_->Node(node).Value;
}

int TTreeBase::NextVisible(int node) const {
  if (node < 0) return -1;
  // indexBelow walks rows in on-screen order through expanded branches. Past the last row it gives
  // an invalid index, which NodeOf maps to -1.
  return model_->NodeOf(indexBelow(model_->IndexOf(node)));
}

int TTreeBase::PreviousVisible(int node) const {
  if (node < 0) return -1;
  return model_->NodeOf(indexAbove(model_->IndexOf(node)));
}

void TTreeBase::Reveal(int node) {
  if (node < 0 || node >= model_->Count()) return;
  // From the top down: opening a top-level branch may close the others first, which must not
  // undo an inner branch opened before it.
  std::vector<int> ancestors;
  // Walks up through Parent until -1. For a node at level 2 this gives [parent, grandparent], and
  // reversing turns it into [grandparent, parent].
  for (int p = model_->Node(node).Parent; p >= 0; p = model_->Node(p).Parent) ancestors.push_back(p);
  std::reverse(ancestors.begin(), ancestors.end());
  for (int p : ancestors)
    if (!isExpanded(model_->IndexOf(p))) expand(model_->IndexOf(p));
  scrollTo(model_->IndexOf(node));
}

void TTreeBase::Focus(int node, bool quiet) {
  if (quiet) ++quiet_;
  const QModelIndex index = model_->IndexOf(node);
  if (index.isValid()) {
    setCurrentIndex(index);
  } else {
    selectionModel()->clearSelection();
    // NoUpdate leaves the selection alone and only drops the current index.
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  if (quiet) --quiet_;
}

void TTreeBase::SetBorder(bool on) { setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame); }

void TTreeBase::SetBackground(const QColor& color) {
  QPalette pal = palette();
  pal.setColor(QPalette::Base, color);
  setPalette(pal);
  // Without auto-fill, the viewport would not paint the Base colour set above.
  viewport()->setAutoFillBackground(true);
}

void TTreeBase::SetScrollColor(const QColor& color) {
  // A groove of the colour and a handle a shade darker, whatever style draws the rest.
  const QString sheet = QStringLiteral(
                            "QScrollBar { background: %1; border: none; }"
                            "QScrollBar::handle { background: %2; border-radius: 3px; min-height: 20px; min-width: 20px; }"
                            "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }")
                            .arg(color.name(), color.darker(140).name());
  // The handle is darker(140), so its value is divided by 1.4; for example, 140 becomes 100.
  verticalScrollBar()->setStyleSheet(sheet);
  horizontalScrollBar()->setStyleSheet(sheet);
}

}  // namespace vedar
