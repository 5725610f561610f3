#include "uTreeModel.h"

#include <algorithm>

namespace vedar {
namespace {

bool IsWholeNumber(std::string_view s) {
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  if (s.empty() || s.size() > 9) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

TTreeLine ParseTreeLine(std::string_view line, bool withRaise) {
  TTreeLine out;
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  out.Depth = static_cast<int>(std::min<size_t>(i, 1u << 20));
  std::string_view rest = line.substr(i);
  const size_t semi = rest.find(';');
  std::string_view caption = rest.substr(0, semi);
  while (!caption.empty() && IsBlank(caption.back())) caption.remove_suffix(1);
  out.Caption = std::string(caption);
  if (semi == std::string_view::npos) return out;
  std::string_view value = rest.substr(semi + 1);
  if (withRaise) {
    const size_t last = value.rfind(';');
    if (last != std::string_view::npos) {
      const std::string_view number = TrimBlanks(value.substr(last + 1));
      if (IsWholeNumber(number)) {
        out.Raise = std::stoi(std::string(number));
        value = value.substr(0, last);
      }
    }
  }
  // Blanks around a page name are the author's layout, never part of the name.
  out.Value = std::string(TrimBlanks(value));
  return out;
}

TTreeModel::TTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

std::string TTreeModel::Key(std::string_view value) {
  std::string key = LowerCase(value);
  std::replace(key.begin(), key.end(), '/', '\\');
  return key;
}

void TTreeModel::Load(const TStringList& lines, bool withRaise) {
  beginResetModel();
  nodes_.clear();
  top_.clear();
  byValue_.clear();
  nodes_.reserve(lines.size());
  // path[l] is the newest node of level l on the way down to the last node placed.
  std::vector<int> path;
  for (const std::string& text : lines) {
    if (TrimBlanks(text).empty()) continue;
    const TTreeLine line = ParseTreeLine(text, withRaise);
    int level = 0;
    int parent = -1;
    if (!nodes_.empty()) {
      const TTreeNode& prev = nodes_.back();
      const int prevIndex = static_cast<int>(nodes_.size()) - 1;
      if (line.Depth > prev.Level && prev.Level < kMaxLevel) {
        // One level deeper, or more: a child of the line before, so that no line is lost.
        level = prev.Level + 1;
        parent = prevIndex;
      } else if (line.Depth >= prev.Level) {
        level = prev.Level;
        parent = prev.Parent;
      } else {
        level = line.Depth;
        parent = level == 0 ? -1 : path[static_cast<size_t>(level - 1)];
      }
    }
    const int id = static_cast<int>(nodes_.size());
    TTreeNode node;
    node.Caption = ToQString(line.Caption);
    node.Value = line.Value;
    node.Parent = parent;
    node.Level = level;
    node.Raise = line.Raise;
    node.Checkable = checkBoxes_ && !node.Value.empty();
    std::vector<int>& siblings = parent < 0 ? top_ : nodes_[static_cast<size_t>(parent)].Children;
    node.Row = static_cast<int>(siblings.size());
    siblings.push_back(id);
    if (!node.Value.empty()) byValue_.emplace(Key(node.Value), id);  // the first one stays
    nodes_.push_back(std::move(node));
    path.resize(static_cast<size_t>(level) + 1);
    path[static_cast<size_t>(level)] = id;
  }
  endResetModel();
}

void TTreeModel::Clear() { Load({}, false); }

QModelIndex TTreeModel::IndexOf(int node) const {
  if (node < 0 || node >= Count()) return {};
  return createIndex(Node(node).Row, 0, static_cast<quintptr>(node));
}

int TTreeModel::NodeOf(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != this) return -1;
  return static_cast<int>(index.internalId());
}

int TTreeModel::FindValue(std::string_view value) const {
  if (byValue_.empty()) return -1;
  const auto it = byValue_.find(Key(value));
  return it == byValue_.end() ? -1 : it->second;
}

void TTreeModel::SetCheckBoxes(bool on) {
  checkBoxes_ = on;
  for (TTreeNode& n : nodes_) n.Checkable = on && !n.Value.empty();
  AllChanged();
}

void TTreeModel::SetChecked(int node, bool on) {
  if (node < 0 || node >= Count()) return;
  nodes_[static_cast<size_t>(node)].Checked = on;
  const QModelIndex i = IndexOf(node);
  emit dataChanged(i, i, {Qt::CheckStateRole});
}

void TTreeModel::SetAllChecked(bool on) {
  for (TTreeNode& n : nodes_)
    if (n.Checkable) n.Checked = on;
  AllChanged();
}

void TTreeModel::AllChanged() {
  // Views read the nodes when they paint; the top rows' change makes them repaint.
  if (!top_.empty()) emit dataChanged(IndexOf(top_.front()), IndexOf(top_.back()));
}

QModelIndex TTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return {};
  const std::vector<int>* rows = &top_;
  if (parent.isValid()) rows = &Node(NodeOf(parent)).Children;
  if (row >= static_cast<int>(rows->size())) return {};
  return createIndex(row, 0, static_cast<quintptr>((*rows)[static_cast<size_t>(row)]));
}

QModelIndex TTreeModel::parent(const QModelIndex& child) const {
  const int node = NodeOf(child);
  if (node < 0) return {};
  return IndexOf(Node(node).Parent);
}

int TTreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0) return 0;
  if (!parent.isValid()) return static_cast<int>(top_.size());
  return static_cast<int>(Node(NodeOf(parent)).Children.size());
}

int TTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool TTreeModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant TTreeModel::data(const QModelIndex& index, int role) const {
  const int node = NodeOf(index);
  if (node < 0) return {};
  const TTreeNode& n = Node(node);
  // No screen shows more of a caption than this: a longer one is measured and drawn only as far,
  // or every paint and hover would lay out all of it.
  constexpr qsizetype kShown = 1000;
  auto shown = [&] { return n.Caption.size() > kShown ? n.Caption.left(kShown) + QChar(0x2026) : n.Caption; };
  switch (role) {
    case Qt::DisplayRole:
      return shown();
    case Qt::ToolTipRole:
      return n.Caption.size() > 40 ? QVariant(shown()) : QVariant();
    case Qt::CheckStateRole:
      if (n.Checkable) return n.Checked ? Qt::Checked : Qt::Unchecked;
      return {};
    default:
      return {};
  }
}

Qt::ItemFlags TTreeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Not user-checkable: the controls toggle the boxes themselves (double-click, Space through
  // the engine, a press on the box), so the view's own toggling never doubles a change.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace vedar
