#pragma once
// The nodes of a contents tree, kept in tree order in one array, and the item model both tree
// controls show them through. The nodes come from the authors' indented "caption;value" lines.
#include <QAbstractItemModel>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "uText.h"

namespace vedar {

struct TTreeNode {
  QString Caption;
  std::string Value;  // 1251; as a rule a page name relative to the program folder
  int Parent = -1;    // -1: a top-level node
  int Level = 0;
  int Row = 0;        // place among the parent's children
  int Raise = 0;      // non-zero: the simple tree raises its action even for an empty value
  bool Checkable = false;
  bool Checked = false;
  std::vector<int> Children;
};

// One line of a contents file taken apart.
struct TTreeLine {
  int Depth = 0;  // leading tabs and blanks, each one level
  std::string Caption;
  std::string Value;
  int Raise = 0;
};

// `withRaise`: a third field ";N" after the value, when N is a whole number, is the
// raise-even-when-empty number (the simple tree's lines); otherwise everything after the first
// ";" is the value.
TTreeLine ParseTreeLine(std::string_view line, bool withRaise);

// The node array and the model over it. A node's index in the array is its absolute index: the
// lines are placed in file order and every line lands after all the nodes before it in tree
// order, so the array is the tree's own order.
class TTreeModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  // Levels deeper than this are kept at it: a file of huge indentation jumps stays a tree that
  // a view can lay out.
  static constexpr int kMaxLevel = 64;

  explicit TTreeModel(QObject* parent = nullptr);

  // Replaces every node. Blank lines make no node.
  void Load(const TStringList& lines, bool withRaise);
  void Clear();

  int Count() const { return static_cast<int>(nodes_.size()); }
  const TTreeNode& Node(int node) const { return nodes_[static_cast<size_t>(node)]; }
  QModelIndex IndexOf(int node) const;
  int NodeOf(const QModelIndex& index) const;  // -1 for an invalid index
  // The first node in file order whose value equals the text, ignoring case ("/" read as "\");
  // -1 when there is none. Constant time.
  int FindValue(std::string_view value) const;
  // Whether two values name the same thing by the rule FindValue uses.
  static bool SameValue(std::string_view a, std::string_view b) { return Key(a) == Key(b); }

  // Valued nodes show a check box; set before or after loading.
  void SetCheckBoxes(bool on);
  bool CheckBoxes() const { return checkBoxes_; }
  void SetChecked(int node, bool on);
  void SetAllChecked(bool on);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  static std::string Key(std::string_view value);

  void AllChanged();

  std::vector<TTreeNode> nodes_;
  std::vector<int> top_;
  std::unordered_map<std::string, int> byValue_;
  bool checkBoxes_ = false;
};

}  // namespace vedar
