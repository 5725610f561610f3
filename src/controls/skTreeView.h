#pragma once
// The simple tree of structure files (`tree`): nodes read from the same indented file as the
// extended tree, a name index, a browsing history of 20 steps, next and previous buttons kept in
// step, an open-block mode, and the selected node in its own colour and font.
#include <QPointer>
#include <string>
#include <string_view>
#include <vector>

#include "uTreeBase.h"

namespace vedar {

class TSkSpeedButton;

class TSkTree : public TTreeBase {
  Q_OBJECT
 public:
  static constexpr int kHistoryMax = 20;

  explicit TSkTree(QWidget* parent = nullptr);

  bool OpenBlock = false;
  int HistoryPosition = 0;  // 0: the newest entry
  bool HistoryRecording = true;
  TStringList HistoryCaptions;    // newest first
  std::vector<int> HistoryNodes;  // oldest first
  QPointer<TSkSpeedButton> NextButton;
  QPointer<TSkSpeedButton> PrevButton;

  // Clears the nodes, the name index and the history (its nodes are gone), then reads the file.
  void Load(const std::string& fileName);
  // The first node whose name (its value) equals the name, ignoring case; -1 when none.
  int FindByName(std::string_view name) const { return Model()->FindValue(name); }
  // Takes the input focus and selects the node of the name (no selection when none has it).
  void GoToName(const std::string& name);
  // Keeps the tree on the page shown elsewhere.
  void FollowValue(const std::string& value);
  // The selected node's value, and whether it raises the action although it is empty.
  std::string ClickValue() const { return SelectedValue(); }
  bool RaisesWhenEmpty() const;
  // The next (previous) visible node becomes selected; false when there is none or nothing is
  // selected. The caller raises the click.
  bool Next();
  bool Previous();
  // The node of history entry i, counting from the newest (0); -1 out of range.
  int HistoryEntry(int i) const;
  // Selects history entry i without recording it; false when nothing was selected.
  bool GoHistory(int i);
  void SetOpenBlock(bool on);
  void ExpandAll();
  void CollapseAll();
  void SetSelectedColor(const QColor& color);
  // A font text (face*size*colour*styles) for the selected node.
  void SetSelectedFont(const std::string& spec);
  void UpdateButtons();
  void SetKey(const std::string& key, const std::string& value);

 signals:
  // A click or a key release: the engine raises the tree's action.
  void Clicked();

 protected:
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

 private:
  void Record();
  bool pressed_ = false;
};

}  // namespace vedar
