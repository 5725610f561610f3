#pragma once
// The keyboard's way through a page: the places Tab stops at in one laid-out piece (links and form
// controls, in the order the page has them), and where a link stands to draw its focus round it.
#include <litehtml/litehtml.h>

#include <QRect>
#include <string>
#include <utility>
#include <vector>

namespace vedar {

struct THtmlStop {
  litehtml::element::ptr element;
  int entry = -1;  // the form control's entry; -1 for a link
  int link = -1;   // for a link: how many links of the piece come before it
};

// The stops of a piece in document order. `controls` maps control elements to their entries,
// ordered by address. Links are <a> with an href that show something; hidden parts are skipped.
std::vector<THtmlStop> PieceStops(const litehtml::element::ptr& root,
                                  const std::vector<std::pair<const litehtml::element*, size_t>>& controls);

// The boxes a link shows in, in its piece's coordinates: one for each line it runs over.
std::vector<QRect> LinkBoxes(const litehtml::element::ptr& anchor);

// The link's target as written (UTF-8).
std::string LinkHref(const litehtml::element::ptr& anchor);

}  // namespace vedar
