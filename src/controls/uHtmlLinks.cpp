#include "uHtmlLinks.h"

#include <litehtml/el_text.h>

#include <algorithm>
#include <cstring>

namespace vedar {

namespace {

bool IsLink(const litehtml::element::ptr& el) {
  const char* tag = el->get_tagName();
  if (!tag || std::strcmp(tag, "a") != 0) return false;
  const char* href = el->get_attr("href");
  return href && *href;
}

}  // namespace

std::vector<THtmlStop> PieceStops(const litehtml::element::ptr& root,
                                  const std::vector<std::pair<const litehtml::element*, size_t>>& controls) {
  std::vector<THtmlStop> out;
  if (!root) return out;
  int links = 0;
  // Deep pages are walked with a stack of their own.
  std::vector<litehtml::element::ptr> pending{root};
  while (!pending.empty()) {
    litehtml::element::ptr el = std::move(pending.back());
    pending.pop_back();
    if (!el->is_visible()) continue;
    const litehtml::element* key = el.get();
    const auto control = std::lower_bound(controls.begin(), controls.end(), key,
                                          [](const auto& entry, const litehtml::element* e) { return entry.first < e; });
    if (control != controls.end() && control->first == key) {
      out.push_back({el, static_cast<int>(control->second), -1});
      continue;
    }
    if (IsLink(el)) {
      // A link that shows nothing (a bare name, an empty tag) is not a place to stop.
      if (!LinkBoxes(el).empty()) out.push_back({el, -1, links});
      ++links;  // counted either way, so the count does not depend on the width laid out at
    }
    for (size_t i = el->get_children_count(); i-- > 0;) pending.push_back(el->get_child(static_cast<int>(i)));
  }
  return out;
}

std::vector<QRect> LinkBoxes(const litehtml::element::ptr& anchor) {
  std::vector<QRect> leaves;
  std::vector<litehtml::element::ptr> pending{anchor};
  while (!pending.empty()) {
    litehtml::element::ptr el = std::move(pending.back());
    pending.pop_back();
    if (!el->is_visible()) continue;
    const size_t n = el->get_children_count();
    if (n == 0) {
      const litehtml::position p = el->get_placement();
      const bool blank = dynamic_cast<litehtml::el_text*>(el.get()) && el->is_white_space();
      if (p.width > 0 && p.height > 0 && !blank) leaves.emplace_back(p.x, p.y, p.width, p.height);
      continue;
    }
    for (size_t i = n; i-- > 0;) pending.push_back(el->get_child(static_cast<int>(i)));
  }
  // Neighbouring pieces of text on one line make one box.
  std::vector<QRect> out;
  for (const QRect& r : leaves) {
    if (!out.empty()) {
      QRect& last = out.back();
      const bool sameLine = r.top() < last.bottom() && r.bottom() > last.top() && r.left() >= last.left();
      if (sameLine) {
        last = last.united(r);
        continue;
      }
    }
    out.push_back(r);
  }
  return out;
}

std::string LinkHref(const litehtml::element::ptr& anchor) {
  const char* href = anchor ? anchor->get_attr("href") : nullptr;
  return href ? href : "";
}

}  // namespace vedar
