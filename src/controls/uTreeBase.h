#pragma once
// What both tree controls share: the node model and its skinned painting, loading a contents
// file through the archive lookup, the border and scroll-bar colours, showing a node (its
// branch opened from the top down and scrolled into view), visible-order neighbours, and the
// hide-and-show that keeps the control's place.
#include <QPointer>
#include <QTreeView>
#include <string>
#include <string_view>

#include "skPlace.h"
#include "uTreeDelegate.h"
#include "uTreeModel.h"

namespace vedar {

class TSkHtml;

class TTreeBase : public QTreeView {
  Q_OBJECT
 public:
  explicit TTreeBase(QWidget* parent = nullptr);

  std::string Action;
  // The HTML control that shows this tree's pages and that this tree follows.
  QPointer<TSkHtml> LinkedHtml;
  std::string FileName;

  TTreeModel* Model() const { return model_; }
  TTreeDelegate* Delegate() const { return delegate_; }

  // The focused node, -1 when none.
  int CurrentNode() const;
  // The focused node when it is also selected, -1 otherwise.
  int SelectedNode() const;
  // The value of the selected node; empty when nothing is selected.
  std::string SelectedValue() const;
  // -1 when there is none, or for -1.
  int NextVisible(int node) const;
  int PreviousVisible(int node) const;

  // Opens the node's branch from the top down and scrolls the node into view.
  void Reveal(int node);
  // Focuses and selects the node (-1: nothing). With `quiet` the change raises no action.
  void Focus(int node, bool quiet);

  void SetBorder(bool on);
  void SetBackground(const QColor& color);
  void SetScrollColor(const QColor& color);
  void ToggleVisibleKeepPosition() { place_.ToggleVisible(this); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Reads the lines of a contents file (a missing file: the lookup's message and no nodes).
  void LoadLines(const std::string& fileName, bool withRaise);
  // True while a change that must raise no action (a load, a page followed) runs.
  bool Quiet() const { return quiet_ > 0; }

 private:
  TTreeModel* model_;
  TTreeDelegate* delegate_;
  TRememberedPlace place_;
  int quiet_ = 0;
};

}  // namespace vedar
