// Tab order by layout.
#include "uTabOrder.h"

#include <QHash>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

namespace vedar {
namespace {

struct Extent {
  int64_t begin;
  int64_t end;  // past the last pixel; a box of no size still counts one
};

Extent Vertical(const QRect& r) { return {r.top(), int64_t{r.top()} + std::max(1, r.height())}; }
Extent Horizontal(const QRect& r) { return {r.left(), int64_t{r.left()} + std::max(1, r.width())}; }

// Cuts `ids`, sorted by where their extents begin, into runs of overlapping extents: a box joins
// the run before it when they share anything (`strong`: at least half of the smaller of the two
// extents, its own and the run's so far). Calls `run(first, last)` for each run, in order.
template <class ExtentOf, class Run>
void Runs(const std::vector<size_t>& ids, size_t from, size_t to, bool strong, ExtentOf extentOf, Run run) {
  size_t start = from;
  Extent band{};
  for (size_t i = from; i < to; ++i) {
    const Extent e = extentOf(ids[i]);
    if (i == start) {
      band = e;
      continue;
    }
    const int64_t shared = std::min(e.end, band.end) - std::max(e.begin, band.begin);
    const int64_t smaller = std::min(e.end - e.begin, band.end - band.begin);
    if (shared > 0 && (!strong || shared * 2 >= smaller)) {
      band.end = std::max(band.end, e.end);
    } else {
      run(start, i);
      start = i;
      band = e;
    }
  }
  if (start < to) run(start, to);
}

// Strict total orders of indices: the whole box decides, and only equal boxes fall back to the
// index.
struct TByTop {
  const std::vector<QRect>* boxes;
  bool operator()(size_t a, size_t b) const {
    const QRect &p = (*boxes)[a], &q = (*boxes)[b];
    return std::make_tuple(p.top(), p.left(), p.height(), p.width(), a) <
           std::make_tuple(q.top(), q.left(), q.height(), q.width(), b);
  }
};
struct TByLeft {
  const std::vector<QRect>* boxes;
  bool operator()(size_t a, size_t b) const {
    const QRect &p = (*boxes)[a], &q = (*boxes)[b];
    return std::make_tuple(p.left(), p.top(), p.width(), p.height(), a) <
           std::make_tuple(q.left(), q.top(), q.width(), q.height(), b);
  }
};

// Cuts a set of boxes into rows, each row into columns, each column into rows again, and so on
// while a cut divides something. Rows need a strong overlap, as lines of a form are not quite
// level and the next line may touch; columns only part where nothing overlaps, as the fields of a
// form stand out from their column by different widths. A set that neither way divides is one
// row, read from left to right.
class TReadingOrder {
 public:
  TReadingOrder(const std::vector<QRect>& boxes, std::vector<size_t>& ids) : boxes_(boxes), ids_(ids) {}

  // Orders ids_[from, to); `rows`: cut into rows (else columns); `otherStuck`: the cut the other
  // way just divided nothing.
  void Arrange(size_t from, size_t to, bool rows, bool otherStuck, int depth) {
    if (to - from < 2) return;
    const auto first = ids_.begin() + static_cast<std::ptrdiff_t>(from);
    const auto last = ids_.begin() + static_cast<std::ptrdiff_t>(to);
    // Past this depth the rest is read by its tops: the cuts stay a fixed number of sorts of n
    // boxes, whatever staircase the boxes make.
    if (depth >= kMaxDepth) return std::sort(first, last, TByTop{&boxes_});
    if (rows) std::sort(first, last, TByTop{&boxes_});
    else std::sort(first, last, TByLeft{&boxes_});
    std::vector<std::pair<size_t, size_t>> runs;
    const std::vector<QRect>& boxes = boxes_;
    auto extent = [&boxes, rows](size_t i) { return rows ? Vertical(boxes[i]) : Horizontal(boxes[i]); };
    Runs(ids_, from, to, rows, extent, [&runs](size_t a, size_t b) { runs.emplace_back(a, b); });
    if (runs.size() == 1) {
      if (otherStuck) return std::sort(first, last, TByLeft{&boxes_});
      return Arrange(from, to, !rows, true, depth + 1);
    }
    for (const auto& [a, b] : runs) Arrange(a, b, !rows, false, depth + 1);
  }

 private:
  static constexpr int kMaxDepth = 12;

  const std::vector<QRect>& boxes_;
  std::vector<size_t>& ids_;
};

// Adds the stops under `w`, in the order of the widget tree.
void Collect(QWidget* w, std::vector<QWidget*>& out) {
  for (QObject* child : w->children()) {
    auto* c = qobject_cast<QWidget*>(child);
    if (!c || c->isWindow() || c->isHidden() || !c->isEnabled() || c->width() <= 0 || c->height() <= 0)
      continue;
    // A widget whose focus goes to another takes none of its own: the other is found inside
    // it, or it is the editor of a stop that holds it.
    const bool takes = !c->focusProxy() && (c->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
    const bool container = qobject_cast<QScrollArea*>(c) != nullptr;
    if (takes && !container) {
      out.push_back(c);
      continue;
    }
    const size_t before = out.size();
    Collect(c, out);
    if (takes && out.size() == before) out.push_back(c);
  }
}

}  // namespace

std::vector<size_t> ReadingOrder(const std::vector<QRect>& boxes) {
  std::vector<size_t> ids(boxes.size());
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = i;
  TReadingOrder{boxes, ids}.Arrange(0, ids.size(), true, false, 0);
  return ids;
}

std::vector<QWidget*> TabStops(QWidget* root) {
  std::vector<QWidget*> found;
  if (!root) return found;
  Collect(root, found);
  std::vector<QRect> boxes;
  boxes.reserve(found.size());
  for (QWidget* w : found) boxes.emplace_back(w->mapTo(root, QPoint(0, 0)), w->size());
  std::vector<QWidget*> stops;
  stops.reserve(found.size());
  for (size_t i : ReadingOrder(boxes)) stops.push_back(found[i]);
  return stops;
}

QWidget* NextTabStop(QWidget* root, QWidget* focus, bool next) {
  const std::vector<QWidget*> stops = TabStops(root);
  if (stops.empty()) return nullptr;
  QHash<const QWidget*, size_t> place;
  place.reserve(static_cast<qsizetype>(stops.size()));
  for (size_t i = 0; i < stops.size(); ++i) place.insert(stops[i], i);
  const QWidget* holder = focus;
  while (holder && holder != root && !place.contains(holder)) holder = holder->parentWidget();
  if (!holder || holder == root) return next ? stops.front() : stops.back();
  const size_t at = place.value(holder);
  const bool inside = focus != holder && focus->focusProxy() != holder;
  if (!next && inside) return stops[at];
  const size_t n = stops.size();
  return stops[(at + (next ? 1 : n - 1)) % n];
}

bool MoveTabFocus(QWidget* root, bool next) {
  if (!root) return false;
  QWidget* target = NextTabStop(root, root->window()->focusWidget(), next);
  if (!target) return false;
  target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  for (QWidget* w = target->parentWidget(); w && w != root; w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(target);
  return true;
}

}  // namespace vedar
