/*
 * Keeps each control's placement state in a hidden TPlacement child and lays out a container's
 * children from it. Ensure makes that state on first use. It records the control's geometry and
 * its parent's client size as the rule, and hangs a TContainerWatch on the parent so that resizes
 * and children showing or hiding rerun ApplyLayout. ApplyLayout first moves unaligned children by
 * their anchors, then carves aligned children out of the client area in the order top, bottom,
 * left, right, client. Place recurses into every child whose size changed. The setters retake the
 * rule whenever the program moves a control, so anchors measure from its latest place.
 */
#include "uAlignLayout.h"

#include <QEvent>
#include <algorithm>
#include <vector>

namespace vedar {
namespace {

// Per-control placement state, kept as a hidden child object of the control.
class TPlacement : public QObject {
 public:
  explicit TPlacement(QWidget* control) : QObject(control) {
    setObjectName(QStringLiteral("vedar_placement"));
    // The counter is shared by every placement of the run, so order ranks siblings by when their
    // placement was made, not by their place in the parent's child list.
    static quint64 counter = 0;
    order = ++counter;
  }
  TAlign align = TAlign::None;
  TAnchors anchors = kDefaultAnchors;
  QRect rule;          // bounds when the anchors last took them
  QSize parentSize;    // the parent's client size at that moment
  quint64 order;       // creation order
};

// Watches a container's size and its children's visibility.
class TContainerWatch : public QObject {
 public:
  explicit TContainerWatch(QWidget* container) : QObject(container) {
    setObjectName(QStringLiteral("vedar_container_watch"));
    // The same watch also becomes the event filter of each registered child in Ensure, which is
    // how it hears of their visibility changes.
    container->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Resize:
        if (watched == parent()) ApplyLayout(static_cast<QWidget*>(watched));
        break;
      case QEvent::ShowToParent:
      case QEvent::HideToParent:
        // Show and hide come from the children, so a child that appears or vanishes frees or takes
        // space among its aligned siblings; returning false lets every event go on to its target.
        if (watched != parent()) ApplyLayout(static_cast<QWidget*>(parent()));
        break;
      default:
        break;
    }
    return false;
  }
};

TPlacement* Find(const QWidget* control) {
  // A null control has no placement; only direct children are searched, so a nested control's
  // placement is never mistaken for this one's.
  return control ? control->findChild<TPlacement*>(QStringLiteral("vedar_placement"),
                                                   Qt::FindDirectChildrenOnly)
                 : nullptr;
}

void Watch(QWidget* container) {
  // Keeps at most one watch per container, however many children register.
  if (!container->findChild<TContainerWatch*>(QStringLiteral("vedar_container_watch"),
                                              Qt::FindDirectChildrenOnly))
    new TContainerWatch(container);
}

TPlacement* Ensure(QWidget* control) {
  TPlacement* p = Find(control);
  if (!p) {
    p = new TPlacement(control);
    // The first rule is wherever the control stands now, measured against the parent's present
    // client size.
    p->rule = control->geometry();
    if (QWidget* parent = control->parentWidget()) {
      p->parentSize = ClientRect(parent).size();
      Watch(parent);
      if (auto* w = parent->findChild<TContainerWatch*>(QStringLiteral("vedar_container_watch"),
                                                        Qt::FindDirectChildrenOnly))
        control->installEventFilter(w);
    }
  }
  return p;
}

void TakeRule(QWidget* control, TPlacement* p) {
  p->rule = control->geometry();
  if (QWidget* parent = control->parentWidget()) p->parentSize = ClientRect(parent).size();
}

// Moves a control on behalf of the layout, then lays out its own children when its size changed.
void Place(QWidget* control, const QRect& r) {
  const QSize before = control->size();
  control->setGeometry(r);
  // A pure move leaves the control's own children alone; only a size change lays them out again.
  if (before != r.size()) ApplyLayout(control);
}

// One axis of an anchored control: start and length for the new parent length.
void AnchorAxis(bool low, bool high, int start, int length, int oldParent, int newParent,
                int& outStart, int& outLength) {
  // Example: parent 400 to 500, so delta is 100. With both sides anchored a width of 100 becomes
  // 200. With only the high side, start 50 becomes 150. Growth is always measured from the rule,
  // not from the last placement.
  const int delta = newParent - oldParent;
  outStart = start;
  outLength = length;
  if (low && high) {
    outLength = std::max(0, length + delta);
  } else if (high) {
    outStart = start + delta;
  } else if (!low) {
    // Neither side: the centre keeps its proportion.
    if (oldParent > 0) outStart = (2 * start + length) * newParent / oldParent / 2 - length / 2;
  }
}

}  // namespace

void RegisterControl(QWidget* control) { Ensure(control); }

TAlign GetAlign(const QWidget* control) {
  const TPlacement* p = Find(control);
  return p ? p->align : TAlign::None;
}

void SetAlign(QWidget* control, TAlign align) {
  TPlacement* p = Ensure(control);
  // An unchanged align keeps the old rule and triggers no layout.
  if (p->align == align) return;
  p->align = align;
  TakeRule(control, p);
  if (QWidget* parent = control->parentWidget()) ApplyLayout(parent);
}

TAnchors GetAnchors(const QWidget* control) {
  const TPlacement* p = Find(control);
  return p ? p->anchors : kDefaultAnchors;
}

void SetAnchors(QWidget* control, TAnchors anchors) {
  TPlacement* p = Ensure(control);
  p->anchors = anchors;
  // Anchors take effect at the next layout; the current geometry becomes the rule they keep from
  // now on.
  TakeRule(control, p);
}

QRect ClientRect(const QWidget* container) { return container->contentsRect(); }

void SetBounds(QWidget* control, const QRect& bounds) {
  TPlacement* p = Ensure(control);
  const QSize before = control->size();
  control->setGeometry(bounds);
  TakeRule(control, p);
  if (before != bounds.size()) ApplyLayout(control);
  // A docked control's new size changes the space left to its siblings, so the parent is laid out
  // again; that pass may override the position just set.
  if (p->align != TAlign::None && p->align != TAlign::Custom)
    if (QWidget* parent = control->parentWidget()) ApplyLayout(parent);
}

int BoundedPlace(long long value) {
  // Clamped as a long long first, so a value beyond int range still ends within the widget size
  // limit.
  return static_cast<int>(std::clamp<long long>(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void SetLeft(QWidget* c, int left) {
  SetBounds(c, QRect(BoundedPlace(left), c->y(), c->width(), c->height()));
}
void SetTop(QWidget* c, int top) {
  SetBounds(c, QRect(c->x(), BoundedPlace(top), c->width(), c->height()));
}
void SetWidth(QWidget* c, int width) {
  SetBounds(c, QRect(c->x(), c->y(), BoundedPlace(width), c->height()));
}
void SetHeight(QWidget* c, int height) {
  SetBounds(c, QRect(c->x(), c->y(), c->width(), BoundedPlace(height)));
}

void ApplyLayout(QWidget* container) {
  if (!container) return;
  const QRect client = ClientRect(container);
  std::vector<std::pair<TPlacement*, QWidget*>> children;
  for (QObject* o : container->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    // Top-level windows parented here and controls never registered are left to themselves.
    if (!w || w->isWindow()) continue;
    if (TPlacement* p = Find(w)) children.emplace_back(p, w);
  }
  std::sort(children.begin(), children.end(),
            [](const auto& a, const auto& b) { return a.first->order < b.first->order; });

  for (auto& [p, w] : children) {
    // Custom is skipped here and is missing from the align order below, so neither pass ever moves
    // it.
    if (p->align != TAlign::None) continue;
    int x, width, y, height;
    AnchorAxis(p->anchors & akLeft, p->anchors & akRight, p->rule.x(), p->rule.width(),
               p->parentSize.width(), client.width(), x, width);
    AnchorAxis(p->anchors & akTop, p->anchors & akBottom, p->rule.y(), p->rule.height(),
               p->parentSize.height(), client.height(), y, height);
    const QRect r(x, y, width, height);
    if (r != w->geometry()) Place(w, r);
  }

  // rest is the part of the client area not yet taken. Example: client 300x200 and a Top child 30
  // high gives (0,0,300,30), and rest then starts at y 30.
  QRect rest = client;
  const TAlign order[] = {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right, TAlign::Client};
  for (TAlign a : order) {
    for (auto& [p, w] : children) {
      // Notebook pages fill their notebook whether shown or not.
      if (p->align != a || (w->isHidden() && !w->property("vedar_page").toBool())) continue;
      QRect r;
      switch (a) {
        case TAlign::Top:
          r = QRect(rest.left(), rest.top(), rest.width(), w->height());
          rest.setTop(rest.top() + w->height());
          break;
        case TAlign::Bottom:
          // QRect's bottom is inclusive: with rest.bottom() 199 and a height of 20, the child
          // starts at y 180.
          r = QRect(rest.left(), rest.bottom() + 1 - w->height(), rest.width(), w->height());
          rest.setBottom(rest.bottom() - w->height());
          break;
        case TAlign::Left:
          r = QRect(rest.left(), rest.top(), w->width(), std::max(0, rest.height()));
          rest.setLeft(rest.left() + w->width());
          break;
        case TAlign::Right:
          r = QRect(rest.right() + 1 - w->width(), rest.top(), w->width(), std::max(0, rest.height()));
          rest.setRight(rest.right() - w->width());
          break;
        default:
          r = QRect(rest.left(), rest.top(), std::max(0, rest.width()), std::max(0, rest.height()));
          break;
      }
      // Honour the control's own limits as the classic layout does.
      r.setSize(r.size().expandedTo(w->minimumSize()).boundedTo(w->maximumSize()));
      if (r != w->geometry()) Place(w, r);
    }
  }
}

// Ties are impossible because order is unique; an unregistered splitter or one without a parent
// has no neighbour.
QWidget* AlignedNeighbour(QWidget* splitter) {
  QWidget* parent = splitter->parentWidget();
  const TPlacement* sp = Find(splitter);
  if (!parent || !sp) return nullptr;
  QWidget* best = nullptr;
  quint64 bestOrder = 0;
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    const TPlacement* p = Find(w);
    if (!w || w == splitter || !p || p->align != sp->align || w->isHidden()) continue;
    // Keeps the largest order below the splitter's, which is the closest earlier sibling docked to
    // the same side.
    if (p->order < sp->order && p->order > bestOrder) {
      best = w;
      bestOrder = p->order;
    }
  }
  return best;
}

}  // namespace vedar
