#include "uHtmlViewer.h"

#include "uOsPath.h"

#include <litehtml/litehtml.h>  // first: the element headers rely on it
#include <litehtml/el_text.h>


#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "gPack.h"
#include "uHtmlContainer.h"
#include "uHtmlElements.h"
#include "uHtmlForms.h"
#include "uHtmlLinks.h"
#include "uHtmlPieces.h"
#include "uHtmlPrint.h"
#include "uHtmlStyle.h"
#include "uFocusRing.h"
#include "uMessages.h"
#include "uUtils.h"

namespace vedar {

namespace {

// litehtml builds and lays a page out recursively, and measures a table's cells before it places
// them, so the time doubles with every table inside a table. Deeper pages are not shown.
constexpr int kMaxElementDepth = 512;
constexpr int kMaxTableDepth = 12;

// How deep tables (by tag or by style) sit inside each other; the walk keeps its own stack.
int TableDepth(const litehtml::element::ptr& root) {
  int deepest = 0;
  std::vector<std::pair<litehtml::element::ptr, int>> pending{{root, 0}};
  while (!pending.empty()) {
    auto [el, depth] = std::move(pending.back());
    pending.pop_back();
    const litehtml::style_display display = el->get_display();
    if (display == litehtml::display_table || display == litehtml::display_inline_table)
      deepest = std::max(deepest, ++depth);
    for (size_t i = 0; i < el->get_children_count(); ++i)
      pending.emplace_back(el->get_child(static_cast<int>(i)), depth);
  }
  return deepest;
}

// One context for each mode: their default sheets differ.
litehtml::context& HtmlContext(THtmlMode mode) {
  static litehtml::context contexts[3];
  static const bool loaded = [] {
    for (THtmlMode m : {THtmlMode::Quirks, THtmlMode::LimitedQuirks, THtmlMode::Standards})
      contexts[static_cast<int>(m)].load_master_stylesheet(HtmlDefaultStyleSheet(m));
    return true;
  }();
  (void)loaded;
  return contexts[static_cast<int>(mode)];
}

bool IsBlank(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

// The y of the element an anchor names: its own box when it is a block, else the first laid-out
// piece after it (an empty <a name> has no box of its own). `armed` carries a named inline anchor
// over into the next piece of the page.
bool FindAnchor(const litehtml::element::ptr& root, const std::string& name, int& y, bool& armed) {
  std::function<bool(const litehtml::element::ptr&)> walk = [&](const litehtml::element::ptr& el) {
    if (!el->is_visible()) return false;
    const bool leaf = el->get_children_count() == 0;
    if (armed) {
      if (leaf && (dynamic_cast<litehtml::el_text*>(el.get()) || el->get_placement().height > 0)) {
        y = el->get_placement().y;
        return true;
      }
    } else {
      const char* id = el->get_attr("id");
      const char* anchor = std::string_view(el->get_tagName()) == "a" ? el->get_attr("name") : nullptr;
      if ((id && name == id) || (anchor && name == anchor)) {
        if (el->get_display() != litehtml::display_inline) {
          y = el->get_placement().y;
          return true;
        }
        armed = true;
      }
    }
    for (size_t i = 0; i < el->get_children_count(); ++i)
      if (walk(el->get_child(static_cast<int>(i)))) return true;
    return false;
  };
  return walk(root);
}

// The pieces of a laid-out document that a page break should not cut, with their borders.
void CollectKeepBoxes(const litehtml::element::ptr& el, int dy, std::vector<THtmlKeepBox>& out) {
  if (!el->is_visible()) return;
  const litehtml::style_display display = el->get_display();
  const bool text = dynamic_cast<litehtml::el_text*>(el.get()) != nullptr;
  const bool row =
      display == litehtml::display_table_row || display == litehtml::display_table_cell;
  if (text || row || el->is_replaced() || dynamic_cast<THtmlControlElement*>(el.get())) {
    // Summed wide: a page may ask for paddings that take the placement to the ends of int
    // (cellpadding=2222222222).
    const litehtml::position p = el->get_placement();
    const long long top = static_cast<long long>(p.y) + dy - el->padding_top() - el->border_top();
    const long long bottom =
        static_cast<long long>(p.y) + dy + p.height + el->padding_bottom() + el->border_bottom();
    const auto clamped = [](long long y) {
      return static_cast<int>(std::clamp<long long>(y, INT_MIN, INT_MAX));
    };
    if (bottom > top) out.push_back({clamped(top), clamped(bottom), row});
  }
  for (size_t i = 0; i < el->get_children_count(); ++i)
    CollectKeepBoxes(el->get_child(static_cast<int>(i)), dy, out);
}

// The blank a laid-out piece has at its cut edge: the margin between the page's edge and the
// border of its first (last) block, found through the wrappers cut with it. Two pieces overlap by
// the smaller of the two blanks at their cut, as the two margins collapse in the whole page.
int EdgeGap(const litehtml::document::ptr& doc, bool top) {
  litehtml::element::ptr el = doc->root();
  for (int depth = 0; el && depth < 64; ++depth) {
    litehtml::element::ptr next;
    const int n = static_cast<int>(el->get_children_count());
    for (int i = 0; i < n; ++i) {
      const litehtml::element::ptr c = el->get_child(top ? i : n - 1 - i);
      if (!c->is_white_space() && c->get_display() != litehtml::display_none) {
        next = c;
        break;
      }
    }
    if (!next) return 0;
    const bool wrapper = std::string_view(next->get_tagName()) == "body" || next->get_attr(kHtmlCutAttr);
    const litehtml::style_display d = next->get_display();
    // Inline content at the edge has no margin to share: its lines end the piece.
    if (!wrapper && ((d != litehtml::display_block && d != litehtml::display_table && d != litehtml::display_list_item) ||
                     std::string_view(next->get_tagName()) == "br"))
      return 0;
    if (!wrapper) {
      const litehtml::position p = next->get_placement();
      if (top) return std::max(0, p.y - next->padding_top() - next->border_top());
      return std::max(0, doc->height() - (p.y + p.height + next->padding_bottom() + next->border_bottom()));
    }
    el = next;
  }
  return 0;
}

}  // namespace

// The shown page and everything that lives as long as it does.
class THtmlDocument {
 public:
  explicit THtmlDocument(QWidget* host) : forms(host) { pieceTimer.setInterval(0); }

  struct TRun {
    QRect rect;                    // in its piece
    uint32_t begin = 0, size = 0;  // its text in the piece's
  };

  // The container outlives the document: litehtml hands its fonts back on destruction.
  THtmlContainer container;
  THtmlForms forms;
  QCursor linkCursor = Qt::PointingHandCursor;

  // A long page is laid out in pieces, one under the other: the first screens at once, the rest
  // while the event loop idles. Two pieces overlap by the margin the blocks at their cut share.
  // litehtml takes about 150 bytes for each byte of a page, so a page of many pieces keeps only
  // the documents of the pieces near the view (and of the focused control): the others are let go
  // and read again from the page's text when they are needed. What a piece measured stays.
  struct TPiece {
    litehtml::document::ptr doc;  // null while let go
    int top = 0, height = 0, width = 0;  // document pixels
    int gapTop = 0, gapBottom = 0;       // the blanks at its cut edges
    int laidWidth = -1;                  // the width its figures and runs were taken at
    std::vector<TRun> runs;
    std::string text;  // UTF-8, the runs' text
    int links = -1;    // the links Tab stops at; -1 until the piece is walked
  };
  static constexpr size_t kHoldAll = 8;  // pieces a page may have and keep all their documents
  std::vector<TPiece> pieces;
  THtmlPieces plan;    // where the page is cut, read as far as the pieces need
  std::string source;  // the page's text while pieces are still to be made
  size_t pieceBytes = 32 * 1024;
  QTimer pieceTimer;
  int hoverPiece = -1;
  // The link that has the keyboard focus while the page itself has it: its piece and how many
  // links of that piece come before it.
  struct TLinkFocus {
    bool on = false;
    size_t piece = 0;
    int link = 0;
    std::weak_ptr<litehtml::element> element;
  } linkFocus;

  bool Pending() const { return pieces.size() < plan.Count() || (plan.Count() > 0 && !plan.Done()); }
  bool Releasing() const { return plan.Count() > kHoldAll; }
  int Height() const { return pieces.empty() ? 0 : pieces.back().top + pieces.back().height; }
  // The widest piece laid out at that width: a piece still to be laid out again after a resize
  // does not keep a horizontal scroll bar meanwhile.
  int Width(int laidAt) const {
    int w = 0;
    for (const TPiece& p : pieces)
      if (p.laidWidth == laidAt) w = std::max(w, p.width);
    return w;
  }
  // The piece at a document y: the last one that starts at or above it.
  int PieceAt(int y) const {
    if (pieces.empty()) return -1;
    auto it = std::upper_bound(pieces.begin(), pieces.end(), y, [](int v, const TPiece& p) { return v < p.top; });
    return it == pieces.begin() ? 0 : static_cast<int>(it - pieces.begin()) - 1;
  }
  // Where piece k's band ends: the next piece's top (the last one runs on).
  int BandEnd(size_t k) const { return k + 1 < pieces.size() ? pieces[k + 1].top : INT_MAX / 4; }
  std::vector<THtmlPieceRoot> Roots() const {
    std::vector<THtmlPieceRoot> out;
    out.reserve(pieces.size());
    for (const TPiece& p : pieces) out.push_back({p.doc ? p.doc->root() : nullptr, p.top});
    return out;
  }
  void PlaceTops(size_t from = 1) {
    for (size_t k = std::max<size_t>(from, 1); k < pieces.size(); ++k) {
      const TPiece& prev = pieces[k - 1];
      pieces[k].top = prev.top + prev.height - std::min(prev.gapBottom, pieces[k].gapTop);
    }
  }

  // Reads piece k of the page (again), its controls binding to its new elements.
  litehtml::document::ptr Read(size_t k) {
    forms.SetPiece(k);
    litehtml::context* context = &HtmlContext(container.mode);
    return plan.Done() && plan.Count() == 1
               ? litehtml::document::createFromUTF8(source.c_str(), &container, context)
               : litehtml::document::createFromUTF8(plan.Text(source, k).c_str(), &container, context);
  }
  // Takes a laid-out piece's figures, and its runs when laid out at a new width. True when the
  // pieces under it move.
  bool Measure(TPiece& p, int width) {
    const int height = p.doc->height(), gapTop = EdgeGap(p.doc, true), gapBottom = EdgeGap(p.doc, false);
    const bool moved = height != p.height || gapTop != p.gapTop || gapBottom != p.gapBottom;
    p.height = height;
    p.width = p.doc->width();
    p.gapTop = gapTop;
    p.gapBottom = gapBottom;
    if (p.laidWidth != width) {
      p.runs.clear();
      p.text.clear();
      if (p.doc->root()) CollectRuns(p, p.doc->root());
      p.runs.shrink_to_fit();
      p.text.shrink_to_fit();
      p.laidWidth = width;
    }
    return moved;
  }
  // Piece k laid out at `width`, read again first when its document was let go. True when the
  // pieces under it move.
  bool Lay(size_t k, int width) {
    TPiece& p = pieces[k];
    if (p.doc && p.laidWidth == width) return false;
    if (!p.doc) p.doc = Read(k);
    p.doc->media_changed();
    p.doc->render(std::max(1, width));
    return Measure(p, width);
  }
  void Release(size_t k) {
    if (!pieces[k].doc || !Releasing()) return;
    if (hoverPiece == static_cast<int>(k)) hoverPiece = -1;
    pieces[k].doc.reset();
  }
  // The first piece laid out at another width than the view's (after a resize or a print run).
  size_t Stale(int width) const {
    for (size_t k = 0; k < pieces.size(); ++k)
      if (pieces[k].laidWidth != width) return k;
    return pieces.size();
  }

  std::string currentFile;
  std::string pendingUrl;  // a link clicked inside litehtml's handling, followed after it
  std::string hoverUrl;
  TStringList history, titles;
  int historyIndex = -1;
  int historyMax = 20;
  QColor background = Qt::white;
  int layoutWidth = -1;

  double printScale = 1.0;
  THtmlViewer::PrintHeaderFn printHeader;
  // The document as laid out for a printer while a print run lasts.
  struct TPrintRun {
    bool active = false;
    int generation = 0;  // a handler that replaces the page ends the run
    TPrintGeometry geometry;
    double sx = 1, sy = 1;  // device pixels per document pixel
    int width = 1, pageHeight = 1;  // document pixels
    int layWidth = 1;  // the width the pieces are laid out at (content wider is shrunk to fit)
    std::vector<int> breaks;
    int PageCount() const { return static_cast<int>(breaks.size()) - 1; }
  } print;

  // The selection is the runs (text pieces in document order, counted over all pieces) between two
  // boundaries.
  int selBegin = 0, selEnd = 0;
  bool noSelect = false;
  bool keepPictures = false;
  bool pressed = false, dragging = false;
  QPoint pressPoint;  // viewport
  int anchorBoundary = 0;

  int generation = 0;  // counts the documents shown

  void Drop() {
    ++generation;
    pieceTimer.stop();
    forms.Clear();
    pieces.clear();
    plan = {};
    source.clear();
    source.shrink_to_fit();
    hoverPiece = -1;
    linkFocus = {};
    selBegin = selEnd = 0;
    pendingUrl.clear();
    hoverUrl.clear();
    pressed = dragging = false;
  }

  static void CollectRuns(TPiece& piece, const litehtml::element::ptr& el) {
    if (!el->is_visible()) return;
    if (auto* text = dynamic_cast<litehtml::el_text*>(el.get())) {
      const litehtml::position p = el->get_placement();
      if (p.width <= 0 && p.height <= 0) return;
      std::string utf8;
      text->get_text(utf8);
      piece.runs.push_back({QRect(p.x, p.y, p.width, p.height), static_cast<uint32_t>(piece.text.size()),
                            static_cast<uint32_t>(utf8.size())});
      piece.text += utf8;
      return;
    }
    for (size_t i = 0; i < el->get_children_count(); ++i) CollectRuns(piece, el->get_child(static_cast<int>(i)));
  }
  int RunCount() const {
    size_t n = 0;
    for (const TPiece& p : pieces) n += p.runs.size();
    return static_cast<int>(n);
  }
  // Calls f(document rectangle, text) for the runs [from, to) of the pieces first..last.
  template <class F>
  void EachRun(int from, int to, F&& f, size_t first = 0, size_t last = SIZE_MAX) const {
    int base = 0;
    for (size_t k = 0; k < pieces.size() && base < to; ++k) {
      const TPiece& p = pieces[k];
      const int n = static_cast<int>(p.runs.size());
      if (k >= first && k <= last && base + n > from)
        for (int i = std::max(0, from - base); i < n && base + i < to; ++i) {
          const TRun& run = p.runs[static_cast<size_t>(i)];
          f(run.rect.translated(0, p.top), std::string_view(p.text).substr(run.begin, run.size));
        }
      base += n;
    }
  }

  // How many runs come before a point in reading order.
  int Boundary(const QPoint& pt) const {
    int n = 0, base = 0;
    for (const TPiece& p : pieces) {
      if (p.top > pt.y()) break;  // nothing below is above the point or on its line
      const int count = static_cast<int>(p.runs.size());
      if (p.top + p.height <= pt.y()) {
        if (count > 0) n = base + count;
      } else {
        for (int i = 0; i < count; ++i) {
          const QRect r = p.runs[static_cast<size_t>(i)].rect.translated(0, p.top);
          const bool above = r.y() + r.height() <= pt.y();
          const bool leftOnLine = r.y() <= pt.y() && r.x() + r.width() / 2 < pt.x();
          if (above || leftOnLine) n = base + i + 1;
        }
      }
      base += count;
    }
    return n;
  }

  std::string SelectedUtf8() const {
    std::string out;
    int lineBottom = INT_MIN, lastRight = 0;
    bool first = true;
    EachRun(selBegin, selEnd, [&](const QRect& rect, std::string_view text) {
      const bool blank = IsBlank(text);
      const int top = rect.y(), bottom = rect.y() + rect.height();
      if (!first && top >= lineBottom) {
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += "\r\n";
        lineBottom = bottom;
        if (blank) return;
      } else if (!first && !blank && rect.x() > lastRight + 2 && !out.empty() && out.back() != ' ') {
        out += ' ';  // neighbouring cells
      }
      if (first && blank) return;
      out += blank ? std::string_view(" ") : text;
      lineBottom = first ? bottom : std::max(lineBottom, bottom);
      lastRight = rect.x() + rect.width();
      first = false;
    });
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }
};

THtmlViewer::THtmlViewer(QWidget* parent) : QAbstractScrollArea(parent) {
  doc_ = std::make_unique<THtmlDocument>(viewport());
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
  THtmlContainer& c = doc_->container;
  c.onAnchorClick = [this](const std::string& url) { doc_->pendingUrl = url; };
  c.onCursor = [this](const std::string& cursor) {
    viewport()->setCursor(cursor == "pointer" ? doc_->linkCursor : QCursor(Qt::ArrowCursor));
  };
  c.createControl = [this](const char* tag, const litehtml::string_map& attributes,
                           const std::shared_ptr<litehtml::document>& doc) {
    return doc_->forms.Create(tag, attributes, doc);
  };
  connect(&doc_->pieceTimer, &QTimer::timeout, this, &THtmlViewer::PieceTimer);
}

THtmlViewer::~THtmlViewer() = default;

// ---------------------------------------------------------------- loading

void THtmlViewer::Show(std::string utf8, const std::string& base) {
  THtmlDocument& d = *doc_;
  BlankStyleCommentMarks(utf8);
  ExpandPreTabs(utf8);
  d.Drop();
  if (!d.keepPictures) d.container.ClearImages();
  d.container.title.clear();
  // Program form: "\" between folders, a leading "/" kept (an absolute name here).
  const std::string folder = ProgramName(std::string_view(base));
  d.container.base = folder.empty() ? folder : AddBackslash(folder);
  d.container.client = viewport()->rect();
  viewport()->unsetCursor();
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  // Every piece is laid out in the mode of the page's DOCTYPE (gumbo's own reading of it misses).
  d.container.mode = HtmlModeOf(utf8);
  // The page is read as far as its first piece (a short page whole): its form controls, how deep
  // it nests and where it is cut. The rest is read as the pieces after it are laid out.
  d.plan.Begin(utf8.size(), d.pieceBytes);
  d.source = std::move(utf8);
  ReadPieces(1);
  Relayout();
}

bool THtmlViewer::ReadPieces(size_t count) {
  THtmlDocument& d = *doc_;
  if (d.plan.Done() || d.plan.Count() >= count) return d.plan.Count() > 0;
  int depth = 0;
  const THtmlPieces::TProgress progress = d.plan.ReadOn(d.source, count, [&](const THtmlPieces::TStretch& stretch) {
    depth = std::max(depth, d.forms.Scan(stretch));
    return depth <= kMaxElementDepth;
  });
  if (progress.refused) {
    d.Drop();
    UpdateScrollBars();
    viewport()->update();
    ShowMessage(Message{MessageKind::Error, {}, T1251("Страница не показана: элементы вложены друг в друга глубже ") +
                                                    std::to_string(kMaxElementDepth) + T1251(" уровней.")});
    return false;
  }
  if (const size_t k = progress.changedFrom; k < d.pieces.size()) {
    // Cut anew from piece k on: what was laid out there goes; the controls stay, with their state.
    d.pieces.resize(k);
    d.forms.Recut(k);
    if (d.hoverPiece >= static_cast<int>(k)) d.hoverPiece = -1;
    if (d.linkFocus.piece >= k) d.linkFocus = {};
    d.selBegin = d.selEnd = 0;
  }
  return true;
}

void THtmlViewer::SetPieceBytes(size_t bytes) { doc_->pieceBytes = bytes; }

bool THtmlViewer::LayoutPending() const { return Busy(); }

size_t THtmlViewer::HeldPieces() const {
  size_t n = 0;
  for (const THtmlDocument::TPiece& p : doc_->pieces) n += p.doc ? 1 : 0;
  return n;
}

bool THtmlViewer::Busy() const {
  const THtmlDocument& d = *doc_;
  return d.Pending() || d.Stale(d.layoutWidth) < d.pieces.size();
}

std::pair<size_t, size_t> THtmlViewer::NearPieces() const {
  const THtmlDocument& d = *doc_;
  const int v = VScrollPos(), h = std::max(1, viewport()->height());
  return {static_cast<size_t>(std::max(0, d.PieceAt(v - h))), static_cast<size_t>(std::max(0, d.PieceAt(v + 2 * h)))};
}

size_t THtmlViewer::FocusPiece() const {
  const THtmlDocument& d = *doc_;
  if (d.linkFocus.on && d.linkFocus.piece < d.pieces.size()) return d.linkFocus.piece;
  const int i = d.forms.EntryOf(QApplication::focusWidget());
  return i >= 0 && d.forms.EntryMade(static_cast<size_t>(i)) ? d.forms.EntryPiece(static_cast<size_t>(i)) : SIZE_MAX;
}

void THtmlViewer::ReleaseIfFar(size_t k) {
  THtmlDocument& d = *doc_;
  if (!d.Releasing() || !d.pieces[k].doc) return;
  const auto [first, last] = NearPieces();
  if ((k + 1 < first || k > last + 1) && k != FocusPiece()) d.Release(k);
}

void THtmlViewer::KeepNearView() {
  THtmlDocument& d = *doc_;
  if (d.pieces.empty() || d.print.active) return;
  // A piece laid out again may grow or shrink and move the view's own pieces with it: the view
  // keeps to the text it shows.
  const size_t anchor = static_cast<size_t>(std::max(0, d.PieceAt(VScrollPos())));
  const int offset = VScrollPos() - d.pieces[anchor].top;
  bool moved = false;
  for (int round = 0; round < 4; ++round) {
    const auto [first, last] = NearPieces();
    bool again = false;
    for (size_t k = first; k <= last && k < d.pieces.size(); ++k)
      if (d.Lay(k, d.layoutWidth)) {
        d.PlaceTops(k + 1);
        again = true;
      }
    if (const size_t focus = FocusPiece(); focus < d.pieces.size() && d.Lay(focus, d.layoutWidth)) {
      d.PlaceTops(focus + 1);
      again = true;
    }
    moved |= again;
    if (!again) break;
  }
  if (moved) {
    UpdateScrollBars();
    const QSignalBlocker quiet(verticalScrollBar());
    verticalScrollBar()->setValue(d.pieces[anchor].top + offset);
  }
  if (!d.Releasing()) return;
  const auto [first, last] = NearPieces();
  const size_t focus = FocusPiece();
  for (size_t k = 0; k < d.pieces.size(); ++k)
    if ((k + 1 < first || k > last + 1) && k != focus) d.Release(k);
}

void THtmlViewer::LayStale(size_t k) {
  THtmlDocument& d = *doc_;
  const size_t anchor = static_cast<size_t>(std::max(0, d.PieceAt(VScrollPos())));
  const int offset = VScrollPos() - d.pieces[anchor].top;
  if (d.Lay(k, d.layoutWidth)) {
    d.PlaceTops(k + 1);
    UpdateScrollBars();
    if (anchor > k) verticalScrollBar()->setValue(d.pieces[anchor].top + offset);
  }
  ReleaseIfFar(k);
}

void THtmlViewer::AddPiece() {
  THtmlDocument& d = *doc_;
  if (!d.Pending() || !ReadPieces(d.pieces.size() + 1) || d.pieces.size() >= d.plan.Count()) return;
  const size_t k = d.pieces.size();
  litehtml::document::ptr doc = d.Read(k);
  if (doc && doc->root() && TableDepth(doc->root()) > kMaxTableDepth) {
    d.Drop();
    ShowMessage(Message{MessageKind::Error, {}, T1251("Страница не показана: таблицы вложены друг в друга глубже ") +
                                                    std::to_string(kMaxTableDepth) + T1251(" уровней.")});
    return;
  }
  d.pieces.emplace_back().doc = std::move(doc);
  d.Lay(k, d.layoutWidth);
  d.PlaceTops(k);
  ReleaseIfFar(k);
  if (!d.Pending() && !d.Releasing()) {
    d.source.clear();
    d.source.shrink_to_fit();
  }
}

void THtmlViewer::GrowPieces(int height) {
  THtmlDocument& d = *doc_;
  while (d.Pending() && (d.pieces.empty() || d.Height() < height)) AddPiece();
  if (Busy()) d.pieceTimer.start();
  else d.pieceTimer.stop();
}

void THtmlViewer::FinishPieces() {
  THtmlDocument& d = *doc_;
  if (!Busy()) return;
  while (d.Pending()) AddPiece();
  for (size_t k = d.Stale(d.layoutWidth); k < d.pieces.size(); ++k)
    if (d.pieces[k].laidWidth != d.layoutWidth) LayStale(k);
  d.pieceTimer.stop();
  UpdateScrollBars();
  PlaceControls();
  viewport()->update();
}

void THtmlViewer::PieceTimer() {
  THtmlDocument& d = *doc_;
  if (d.print.active) return;  // the print run has the pieces at the paper's width
  if (d.Pending()) {
    // The next stretch of the page is read in a turn of its own: together with the piece's
    // layout it would keep the pupil waiting as long as both.
    if (d.pieces.size() >= d.plan.Count()) ReadPieces(d.pieces.size() + 1);
    else AddPiece();
  } else if (const size_t k = d.Stale(d.layoutWidth); k < d.pieces.size()) {
    LayStale(k);
  } else {
    d.pieceTimer.stop();
    return;
  }
  if (!Busy()) d.pieceTimer.stop();
  UpdateScrollBars();
  if (d.pieces.empty()) {  // the page was refused
    viewport()->update();
    return;
  }
  if (d.pieces.back().top < VScrollPos() + 2 * viewport()->height()) {
    PlaceControls();
    viewport()->update();
  }
  emit ScrollChanged();  // the range grew
}

bool THtmlViewer::LoadResolved(const std::string& name, bool addHistory) {
  std::vector<Message> shown;
  std::string bytes;
  {
    ScopedMessageHandler record([&](const Message& m) { shown.push_back(m); });
    bytes = TPack(name).Take();
  }
  if (!shown.empty()) {
    for (const Message& m : shown) ShowMessage(m);
    return false;
  }
  Show(HtmlBytesToUtf8(bytes), ExtractFilePath(name));
  doc_->currentFile = name;
  if (addHistory) AddToHistory(name);
  return true;
}

bool THtmlViewer::LoadFromFile(const std::string& name) {
  std::string resolved = ResolveHtmlName(name, Base());
  // Found nowhere, the name is reported as it was written (a contents line, a command), not joined
  // to the shown page's folder.
  if (resolved != name && !PackFileExists(resolved)) resolved = name;
  return LoadResolved(resolved, true);
}

void THtmlViewer::LoadFromString(const std::string& html, const std::string& base) {
  Show(HtmlBytesToUtf8(html), base);
  doc_->currentFile.clear();
}

void THtmlViewer::LoadStrings(const TStringList& lines, const std::string& base) {
  std::string html;
  for (const std::string& line : lines) html += line + "\r\n";
  LoadFromString(html, base);
}

void THtmlViewer::LoadFromBuffer(const char* data, size_t size, const std::string& base) {
  LoadFromString(std::string(data, size), base);
}

void THtmlViewer::LoadFromStream(TMemoryStream& stream, const std::string& base) {
  LoadFromString(stream.Bytes(), base);
}

void THtmlViewer::Clear() {
  doc_->Drop();
  doc_->container.title.clear();
  doc_->currentFile.clear();
  UpdateScrollBars();
  viewport()->update();
}

std::string THtmlViewer::CurrentFile() const { return doc_->currentFile; }

std::string THtmlViewer::DocumentTitle() const { return Trim(Utf8ToCp1251(doc_->container.title)); }

std::string THtmlViewer::Base() const { return doc_->container.base; }

// ---------------------------------------------------------------- layout

void THtmlViewer::Relayout() {
  THtmlDocument& d = *doc_;
  emit LayoutProgress(0);
  const int width = std::max(1, viewport()->width());
  d.container.client = QRect(0, 0, width, viewport()->height());
  d.layoutWidth = width;
  // The pieces held now; the others when they come near the view or the event loop idles.
  for (size_t k = 0; k < d.pieces.size(); ++k)
    if (d.pieces[k].doc) d.Lay(k, width);
  d.PlaceTops();
  GrowPieces(VScrollPos() + 2 * std::max(1, viewport()->height()));
  UpdateScrollBars();
  PlaceControls();
  viewport()->update();
  emit LayoutProgress(100);
}

void THtmlViewer::UpdateScrollBars() {
  const int w = doc_->Width(doc_->layoutWidth);
  const int h = doc_->Height();
  const QSize view = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, w - view.width()));
  horizontalScrollBar()->setPageStep(std::max(1, view.width()));
  verticalScrollBar()->setRange(0, std::max(0, h - view.height()));
  verticalScrollBar()->setPageStep(std::max(1, view.height()));
}

void THtmlViewer::PlaceControls() {
  THtmlDocument& d = *doc_;
  KeepNearView();
  // The widgets of the pieces on the screen and a screen either side.
  const auto [first, last] = NearPieces();
  d.forms.Place(d.Roots(), HScrollPos(), VScrollPos(), first, last);
}

std::vector<THtmlStop> THtmlViewer::StopsOf(size_t k) {
  THtmlDocument& d = *doc_;
  if (d.Lay(k, d.layoutWidth)) {
    d.PlaceTops(k + 1);
    UpdateScrollBars();
  }
  const THtmlDocument::TPiece& piece = d.pieces[k];
  std::vector<THtmlStop> stops = PieceStops(piece.doc ? piece.doc->root() : nullptr, d.forms.PieceElements(k));
  int links = 0;
  for (const THtmlStop& s : stops) links += s.entry < 0 ? 1 : 0;
  d.pieces[k].links = links;
  return stops;
}

bool THtmlViewer::TakeStop(size_t k, const THtmlStop& stop, bool next) {
  THtmlDocument& d = *doc_;
  const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
  QRect box;
  QWidget* w = nullptr;
  if (stop.entry >= 0) {
    const size_t i = static_cast<size_t>(stop.entry);
    const THtmlFormControl* c = d.forms.EntryControl(i);
    if (!c) return false;
    if (const QWidget* made = c->Widget) {
      if (!made->isEnabled() || !(made->focusPolicy() & Qt::TabFocus)) return false;
    } else if ((c->Kind != THtmlControlKind::Radio && c->Kind != THtmlControlKind::CheckBox) ||
               c->HasAttr("disabled") || !c->TabStop()) {
      return false;
    }
    if (!d.forms.EntryBox(i, d.Roots(), box) || !(w = d.forms.RealizedWidget(i))) return false;
  } else {
    const std::vector<QRect> boxes = LinkBoxes(stop.element);
    if (boxes.empty()) return false;
    for (const QRect& r : boxes) box |= r;
    box.translate(0, d.pieces[k].top);
  }
  // The page takes the focus before it marks the link: coming in by Tab starts it afresh.
  if (!w && !hasFocus()) setFocus(reason);
  d.linkFocus = {};
  if (!w) d.linkFocus = {true, k, stop.link, stop.element};
  const int v = VScrollPos(), h = viewport()->height();
  if (box.top() < v || box.bottom() >= v + h) SetVScrollPos(box.height() < h ? box.center().y() - h / 2 : box.top());
  PlaceControls();
  if (w) w->setFocus(reason);
  viewport()->update();
  return true;
}

std::shared_ptr<litehtml::element> THtmlViewer::FocusedLink() {
  THtmlDocument& d = *doc_;
  if (!d.linkFocus.on || d.linkFocus.piece >= d.pieces.size()) return nullptr;
  if (auto el = d.linkFocus.element.lock()) return el;
  if (!d.pieces[d.linkFocus.piece].doc) return nullptr;
  for (const THtmlStop& stop : StopsOf(d.linkFocus.piece))
    if (stop.entry < 0 && stop.link == d.linkFocus.link) {
      d.linkFocus.element = stop.element;
      return stop.element;
    }
  return nullptr;
}

void THtmlViewer::focusInEvent(QFocusEvent* event) {
  // Coming to the page from elsewhere by Tab or a click starts at the page itself.
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
      event->reason() == Qt::MouseFocusReason)
    doc_->linkFocus = {};
  viewport()->update();
  QAbstractScrollArea::focusInEvent(event);
}

void THtmlViewer::focusOutEvent(QFocusEvent* event) {
  viewport()->update();
  QAbstractScrollArea::focusOutEvent(event);
}

bool THtmlViewer::WalkStops(size_t k, std::vector<THtmlStop> stops, long pos, bool next) {
  THtmlDocument& d = *doc_;
  const int step = next ? 1 : -1;
  for (;;) {
    for (long i = pos + step; i >= 0 && i < static_cast<long>(stops.size()); i += step)
      if (TakeStop(k, stops[static_cast<size_t>(i)], next)) return true;
    ReleaseIfFar(k);
    if (next) {
      if (k + 1 >= d.pieces.size()) AddPiece();
      if (k + 1 >= d.pieces.size()) return false;
      ++k;
    } else {
      if (k == 0) return false;
      --k;
    }
    // A piece let go with nothing to stop at is not read again for it.
    if (!d.pieces[k].doc && d.pieces[k].links == 0 && !d.forms.PieceHasEntries(k)) {
      stops.clear();
      pos = -1;
      continue;
    }
    stops = StopsOf(k);
    pos = next ? -1 : static_cast<long>(stops.size());
  }
}

void THtmlViewer::FocusLastStop() {
  THtmlDocument& d = *doc_;
  FinishPieces();
  if (!d.pieces.empty()) {
    const size_t k = d.pieces.size() - 1;
    std::vector<THtmlStop> stops = StopsOf(k);
    const long end = static_cast<long>(stops.size());
    if (WalkStops(k, std::move(stops), end, false)) return;
  }
  d.linkFocus = {};
  setFocus(Qt::BacktabFocusReason);
  viewport()->update();
}

bool THtmlViewer::focusNextPrevChild(bool next) {
  // Tab walks the page's links and controls in the page's order, also through pieces whose
  // widgets are hidden or not laid out yet, and brings the one it stops at into view. The page
  // itself stands before them: Tab from it goes to the first, Shift+Tab from the first back to it.
  THtmlDocument& d = *doc_;
  QWidget* focused = QApplication::focusWidget();
  const int entry = d.forms.EntryOf(focused);
  const bool onPage = focused == this || focused == viewport();
  if (entry < 0 && !onPage) return QAbstractScrollArea::focusNextPrevChild(next);
  size_t k = 0;
  std::vector<THtmlStop> stops;
  long pos = -1;
  if (entry >= 0 && d.forms.EntryMade(static_cast<size_t>(entry))) {
    k = d.forms.EntryPiece(static_cast<size_t>(entry));
    stops = StopsOf(k);
    // A control that does not show now stands among the others by its entry.
    pos = next ? -1 : static_cast<long>(stops.size());
    for (long i = 0; i < static_cast<long>(stops.size()); ++i) {
      const int e = stops[static_cast<size_t>(i)].entry;
      if (e == entry) {
        pos = i;
        break;
      }
      if (e >= 0 && e < entry && next) pos = i;
      if (e > entry && !next) {
        pos = i;
        break;
      }
    }
  } else if (onPage && d.linkFocus.on && d.linkFocus.piece < d.pieces.size()) {
    k = d.linkFocus.piece;
    stops = StopsOf(k);
    pos = next ? -1 : static_cast<long>(stops.size());
    for (long i = 0; i < static_cast<long>(stops.size()); ++i)
      if (stops[static_cast<size_t>(i)].entry < 0 && stops[static_cast<size_t>(i)].link == d.linkFocus.link) pos = i;
  } else if (onPage && next) {
    if (d.pieces.empty()) AddPiece();
    if (d.pieces.empty()) return QAbstractScrollArea::focusNextPrevChild(next);
    stops = StopsOf(0);
  } else {
    return QAbstractScrollArea::focusNextPrevChild(next);
  }
  if (WalkStops(k, std::move(stops), pos, next)) return true;
  d.linkFocus = {};
  viewport()->update();
  if (next) return QAbstractScrollArea::focusNextPrevChild(next);
  setFocus(Qt::BacktabFocusReason);
  return true;
}

size_t THtmlViewer::HeldPieceAt(int y) {
  THtmlDocument& d = *doc_;
  const size_t k = static_cast<size_t>(std::max(0, d.PieceAt(y)));
  if (!d.pieces[k].doc && d.Lay(k, d.layoutWidth)) {
    d.PlaceTops(k + 1);
    UpdateScrollBars();
  }
  return k;
}

QPoint THtmlViewer::DocumentPoint(const QPoint& p) const {
  return p + QPoint(HScrollPos(), VScrollPos());
}

void THtmlViewer::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (doc_->print.active) return;  // the run's end lays the view out at its size then
  if ((!doc_->pieces.empty() || doc_->Pending()) && viewport()->width() != doc_->layoutWidth) {
    Relayout();
  } else {
    UpdateScrollBars();
    PlaceControls();
  }
}

void THtmlViewer::scrollContentsBy(int, int) {
  PlaceControls();
  viewport()->update();
  emit ScrollChanged();
}

void THtmlViewer::paintEvent(QPaintEvent*) {
  THtmlDocument& d = *doc_;
  QPainter p(viewport());
  const QRect area = viewport()->rect();
  p.fillRect(area, d.background);
  // A PageEvent handler may let the view paint while the document has the printer's layout.
  if (d.pieces.empty() || d.print.active) return;
  d.container.painter = &p;
  const int v = VScrollPos();
  for (int k = std::max(0, d.PieceAt(v)); k < static_cast<int>(d.pieces.size()); ++k) {
    const THtmlDocument::TPiece& piece = d.pieces[static_cast<size_t>(k)];
    if (piece.top - v >= area.bottom()) break;
    if (!piece.doc) continue;  // laid out again as the view moved; not yet when painting runs first
    // Each piece paints its root's background over its own band only.
    const QRect band = area.intersected(QRect(area.x(), piece.top - v, area.width(), d.BandEnd(static_cast<size_t>(k)) - piece.top));
    if (band.isEmpty()) continue;
    p.save();
    p.setClipRect(band);
    const litehtml::position clip(band.x(), band.y(), band.width(), band.height());
    piece.doc->draw(reinterpret_cast<litehtml::uint_ptr>(&p), -HScrollPos(), piece.top - v, &clip);
    p.restore();
  }
  d.container.painter = nullptr;
  if (d.selEnd > d.selBegin) {
    QColor highlight = palette().color(QPalette::Highlight);
    highlight.setAlpha(110);
    const QPoint shift(-HScrollPos(), -VScrollPos());
    const size_t first = static_cast<size_t>(std::max(0, d.PieceAt(v))),
                 last = static_cast<size_t>(std::max(0, d.PieceAt(v + area.height())));
    d.EachRun(d.selBegin, d.selEnd, [&](const QRect& rect, std::string_view) { p.fillRect(rect.translated(shift), highlight); },
              first, last);
  }
  if (!hasFocus()) return;
  // The keyboard's place: a ring round the focused link, or round the page itself.
  if (const auto link = FocusedLink()) {
    const QPoint shift(-HScrollPos(), d.pieces[d.linkFocus.piece].top - VScrollPos());
    p.setBrush(Qt::NoBrush);
    for (const QRect& r : LinkBoxes(link)) {
      // Just outside the text, so it covers none of it: dark dots on a light line.
      const QRectF ring = QRectF(r.translated(shift)).adjusted(-2.5, -1.5, 2.5, 1.5);
      p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 2));
      p.drawRect(ring);
      p.setPen(QPen(QColor(0x1A, 0x1A, 0x1A), 1, Qt::DotLine));
      p.drawRect(ring);
    }
    return;
  }
  p.end();
  PaintFocusRing(*viewport(), *this);
}

QImage THtmlViewer::RenderToImage(int width) { return RenderToImage(width, 0, nullptr); }

QImage THtmlViewer::RenderToImage(int width, int maxHeight, int* fullHeight) {
  THtmlDocument& d = *doc_;
  if (fullHeight) *fullHeight = 0;
  width = std::max(1, width);
  FinishPieces();
  if (d.pieces.empty()) {
    QImage empty(width, 1, QImage::Format_RGB32);
    empty.fill(d.background);
    return empty;
  }
  d.container.client = QRect(0, 0, width, viewport()->height());
  for (size_t k = 0; k < d.pieces.size(); ++k) {
    d.Lay(k, width);
    d.Release(k);
  }
  d.PlaceTops();
  if (fullHeight) *fullHeight = d.Height();
  int height = std::max(1, d.Height());
  if (maxHeight > 0) height = std::min(height, maxHeight);
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) {  // more than the memory can hold
    Relayout();
    return image;
  }
  image.fill(d.background);
  {
    QPainter p(&image);
    d.container.client = QRect(0, 0, width, height);
    d.container.painter = &p;
    for (size_t k = 0; k < d.pieces.size() && d.pieces[k].top < height; ++k) {
      const QRect band = QRect(0, 0, width, height).intersected(QRect(0, d.pieces[k].top, width, d.BandEnd(k) - d.pieces[k].top));
      if (band.isEmpty()) continue;
      d.Lay(k, width);
      p.save();
      p.setClipRect(band);
      const litehtml::position clip(band.x(), band.y(), band.width(), band.height());
      d.pieces[k].doc->draw(reinterpret_cast<litehtml::uint_ptr>(&p), 0, d.pieces[k].top, &clip);
      p.restore();
      d.container.painter = nullptr;
      d.forms.Render(d.Roots(), p, {}, k);
      d.container.painter = &p;
      d.Release(k);
    }
    d.container.painter = nullptr;
  }
  Relayout();  // back to the view's own width
  return image;
}

// ---------------------------------------------------------------- printing

double THtmlViewer::PrintScale() const { return doc_->printScale; }

void THtmlViewer::SetPrintScale(double scale) {
  doc_->printScale = std::isfinite(scale) ? std::clamp(scale, 0.1, 10.0) : 1.0;
}

void THtmlViewer::SetPrintHeader(PrintHeaderFn header) { doc_->printHeader = std::move(header); }

bool THtmlViewer::BeginPrint(const TPrintGeometry& geometry, bool events) {
  THtmlDocument& d = *doc_;
  if (events) {
    bool stop = false;
    emit PageEvent(0, &stop);
    if (stop) return false;
  }
  auto& run = d.print;
  run = {};
  FinishPieces();
  if (d.pieces.empty() || geometry.printable.isEmpty()) return true;
  run.active = true;
  run.generation = d.generation;
  run.geometry = geometry;
  run.sx = geometry.dpiX / 96.0 * d.printScale;
  run.sy = geometry.dpiY / 96.0 * d.printScale;
  run.width = std::max(1, static_cast<int>(geometry.printable.width() / run.sx));
  run.pageHeight = std::max(1, static_cast<int>(geometry.printable.height() / run.sy));
  d.container.print = true;
  d.container.client = QRect(0, 0, run.width, run.pageHeight);
  run.layWidth = run.width;
  // Each piece is laid out for the paper even when it holds that width already: the print style.
  std::vector<THtmlKeepBox> boxes;
  for (size_t k = 0; k < d.pieces.size(); ++k) {
    d.pieces[k].laidWidth = -1;
    d.Lay(k, run.layWidth);
    d.PlaceTops(k);
    if (d.pieces[k].doc->root()) CollectKeepBoxes(d.pieces[k].doc->root(), d.pieces[k].top, boxes);
    d.Release(k);
  }
  // Content wider than the paper is shrunk to fit rather than cut off at the right edge.
  if (const int wide = d.Width(run.layWidth); wide > run.width) {
    const double fit = static_cast<double>(run.width) / wide;
    run.sx *= fit;
    run.sy *= fit;
    run.width = wide;
    run.pageHeight = std::max(1, static_cast<int>(geometry.printable.height() / run.sy));
  }
  run.breaks = HtmlPageBreaks(d.Height(), run.pageHeight, std::move(boxes));
  return true;
}

bool THtmlViewer::PageGo(int pageNumber) {
  bool stop = false;
  emit PageEvent(pageNumber, &stop);
  return !stop && doc_->print.active && !doc_->pieces.empty() && doc_->generation == doc_->print.generation;
}

void THtmlViewer::DrawPrintPage(QPainter& p, int pageNumber) {
  THtmlDocument& d = *doc_;
  const auto& run = d.print;
  const int top = run.breaks[static_cast<size_t>(pageNumber - 1)];
  const QRect band(0, top, run.width, run.breaks[static_cast<size_t>(pageNumber)] - top);
  p.save();
  p.scale(run.sx, run.sy);
  p.translate(0, -top);
  p.setClipRect(band);
  d.container.client = band;  // what the root's background fills
  std::vector<size_t> drawn;
  for (size_t k = 0; k < d.pieces.size(); ++k) {
    const QRect part = band.intersected(QRect(0, d.pieces[k].top, run.width, d.BandEnd(k) - d.pieces[k].top));
    if (part.isEmpty()) {
      d.Release(k);
      continue;
    }
    d.Lay(k, run.layWidth);
    d.container.painter = &p;
    p.save();
    p.setClipRect(part);
    // litehtml counts a box that only touches the band (starting on its end, or ending on its
    // start) as inside it: a picture that begins the next page would be drawn here as well, and
    // a printer's or viewer's rounding of the clip shows a strip of it. Its own rows only.
    const litehtml::position clip(part.x(), part.y() + 1, part.width(), part.height() - 2);
    d.pieces[k].doc->draw(reinterpret_cast<litehtml::uint_ptr>(&p), 0, d.pieces[k].top, &clip);
    p.restore();
    d.container.painter = nullptr;
    drawn.push_back(k);
  }
  const std::vector<THtmlPieceRoot> roots = d.Roots();
  for (size_t k : drawn) d.forms.Render(roots, p, band, k);
  p.restore();
  if (d.printHeader) d.printHeader(p, pageNumber, run.geometry.printable.width());
}

void THtmlViewer::EndPrint() {
  THtmlDocument& d = *doc_;
  const bool wasActive = d.print.active;
  d.print = {};
  d.container.print = false;
  if (wasActive)
    for (THtmlDocument::TPiece& piece : d.pieces) piece.laidWidth = -1;  // laid out for paper
  if (wasActive && !d.pieces.empty()) Relayout();  // back to the view's own width
}

int THtmlViewer::PrintPageCount(const QPageLayout& layout, int dpi) {
  BeginPrint(TPrintGeometry::FromLayout(layout, dpi), false);
  const int count = doc_->print.active ? doc_->print.PageCount() : 0;
  EndPrint();
  return count;
}

int THtmlViewer::PrintPageCount(const QPrinter& printer) {
  return PrintPageCount(printer.pageLayout(), printer.resolution());
}

bool THtmlViewer::RenderPreview(TPageRecorder& recorder, QPrinter& printer) {
  const TPrintGeometry geometry = TPrintGeometry::FromPrinter(printer);
  recorder.Clear();
  recorder.SetGeometry(geometry);
  bool ok = BeginPrint(geometry, true);
  for (int n = 1; ok && doc_->print.active && n <= doc_->print.PageCount(); ++n) {
    ok = PageGo(n);
    if (!ok) break;
    auto picture = std::make_unique<QPicture>();
    {
      QPainter p(picture.get());
      DrawPrintPage(p, n);
    }
    const auto& run = doc_->print;
    const int top = run.breaks[static_cast<size_t>(n - 1)];
    const int bottom = run.breaks[static_cast<size_t>(n)];
    recorder.AddPage(std::move(picture), QRect(0, top, run.width, bottom - top));
  }
  EndPrint();
  return ok;
}

bool THtmlViewer::PrintPages(QPrinter& printer, int fromPage, int toPage) {
  return PrintRun(printer, [&](int count) {
    const int from = std::max(1, fromPage);
    const int to = toPage <= 0 ? count : std::min(toPage, count);
    std::vector<int> pages;
    for (int n = from; n <= to; ++n) pages.push_back(n);
    return pages;
  });
}

bool THtmlViewer::PrintPageList(QPrinter& printer, const std::vector<int>& pages) {
  return PrintRun(printer, [&](int count) {
    std::vector<int> chosen;
    for (int n : pages)
      if (n >= 1 && n <= count) chosen.push_back(n);
    return chosen;
  });
}

bool THtmlViewer::PrintRun(QPrinter& printer, const std::function<std::vector<int>(int count)>& choose) {
  if (!BeginPrint(TPrintGeometry::FromPrinter(printer), true)) return false;
  const std::vector<int> pages = choose(doc_->print.active ? doc_->print.PageCount() : 0);
  bool ok = !pages.empty();
  QPainter p;
  for (size_t i = 0; ok && i < pages.size(); ++i) {
    ok = PageGo(pages[i]) && (p.isActive() ? printer.newPage() : p.begin(&printer));
    if (ok) DrawPrintPage(p, pages[i]);
  }
  if (p.isActive()) {
    if (!ok) printer.abort();
    p.end();
  }
  EndPrint();
  return ok;
}

// ---------------------------------------------------------------- history

void THtmlViewer::AddToHistory(const std::string& name) {
  THtmlDocument& d = *doc_;
  if (d.historyIndex > 0) {
    d.history.erase(d.history.begin(), d.history.begin() + d.historyIndex);
    d.titles.erase(d.titles.begin(), d.titles.begin() + d.historyIndex);
  }
  if (!d.history.empty() && SameText(d.history.front(), name)) {
    d.titles.front() = DocumentTitle();
  } else {
    d.history.insert(d.history.begin(), name);
    d.titles.insert(d.titles.begin(), DocumentTitle());
  }
  d.historyIndex = 0;
  if (static_cast<int>(d.history.size()) > d.historyMax) {
    d.history.resize(static_cast<size_t>(d.historyMax));
    d.titles.resize(static_cast<size_t>(d.historyMax));
  }
  emit HistoryChanged();
}

const TStringList& THtmlViewer::History() const { return doc_->history; }
const TStringList& THtmlViewer::TitleHistory() const { return doc_->titles; }
int THtmlViewer::HistoryIndex() const { return doc_->historyIndex; }
int THtmlViewer::HistoryMaxCount() const { return doc_->historyMax; }

void THtmlViewer::SetHistoryIndex(int index) {
  THtmlDocument& d = *doc_;
  if (index < 0 || index >= static_cast<int>(d.history.size())) return;
  if (!LoadResolved(d.history[static_cast<size_t>(index)], false)) return;
  d.historyIndex = index;
  d.titles[static_cast<size_t>(index)] = DocumentTitle();
  emit HistoryChanged();
}

void THtmlViewer::SetHistoryMaxCount(int count) {
  THtmlDocument& d = *doc_;
  d.historyMax = std::max(1, count);
  if (static_cast<int>(d.history.size()) <= d.historyMax) return;
  d.history.resize(static_cast<size_t>(d.historyMax));
  d.titles.resize(static_cast<size_t>(d.historyMax));
  d.historyIndex = std::min(d.historyIndex, d.historyMax - 1);
  emit HistoryChanged();
}

// ---------------------------------------------------------------- scrolling

int THtmlViewer::Position() const { return VScrollPos(); }
void THtmlViewer::SetPosition(int y) { SetVScrollPos(y); }
int THtmlViewer::HScrollPos() const { return horizontalScrollBar()->value(); }
void THtmlViewer::SetHScrollPos(int x) { horizontalScrollBar()->setValue(x); }
int THtmlViewer::VScrollPos() const { return verticalScrollBar()->value(); }
void THtmlViewer::SetVScrollPos(int y) {
  if (doc_->Pending() && y + viewport()->height() > doc_->Height()) {
    GrowPieces(y + 2 * viewport()->height());
    UpdateScrollBars();
  }
  verticalScrollBar()->setValue(y);
}
int THtmlViewer::HScrollMax() const { return horizontalScrollBar()->maximum(); }
int THtmlViewer::VScrollMax() const { return verticalScrollBar()->maximum(); }
int THtmlViewer::HPageStep() const { return horizontalScrollBar()->pageStep(); }
int THtmlViewer::VPageStep() const { return verticalScrollBar()->pageStep(); }
int THtmlViewer::DocumentWidth() const { return doc_->Width(doc_->layoutWidth); }
int THtmlViewer::DocumentHeight() const { return doc_->Height(); }

bool THtmlViewer::JumpToAnchor(const std::string& name) {
  FinishPieces();
  THtmlDocument& d = *doc_;
  const std::string utf8 = Cp1251ToUtf8(name);
  // Pieces let go are read again only when their text holds the name (or an inline anchor at the
  // end of the one before points into them); a name written with references is looked for everywhere.
  const bool literal = utf8.find('&') == std::string::npos && d.Releasing();
  bool armed = false;
  for (size_t k = 0; k < d.pieces.size(); ++k) {
    if (!d.pieces[k].doc && !armed && literal && d.plan.Text(d.source, k).find(utf8) == std::string::npos) continue;
    if (d.Lay(k, d.layoutWidth)) d.PlaceTops(k + 1);
    const THtmlDocument::TPiece& piece = d.pieces[k];
    int y = 0;
    const bool found = piece.doc->root() && FindAnchor(piece.doc->root(), utf8, y, armed);
    const int top = piece.top;
    ReleaseIfFar(k);
    if (found) {
      UpdateScrollBars();
      SetVScrollPos(top + y);
      return true;
    }
  }
  if (!armed) return false;
  SetVScrollPos(INT_MAX);  // nothing after it: the end of the page
  return true;
}

// ---------------------------------------------------------------- appearance and selection

void THtmlViewer::SetDefaultBackground(const QColor& color) {
  doc_->background = color;
  viewport()->update();
}

QColor THtmlViewer::DefaultBackground() const { return doc_->background; }

void THtmlViewer::SetDefaultFontName(const std::string& name) {
  doc_->container.defaultFontName = Cp1251ToUtf8(name);
}

void THtmlViewer::SetDefaultFontSize(int points) {
  doc_->container.defaultFontPx = std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

void THtmlViewer::SetLinkCursor(const QCursor& cursor) { doc_->linkCursor = cursor; }

QCursor THtmlViewer::LinkCursor() const { return doc_->linkCursor; }

void THtmlViewer::SetNoSelect(bool on) {
  doc_->noSelect = on;
  if (on) doc_->selBegin = doc_->selEnd = 0;
  viewport()->update();
}

bool THtmlViewer::NoSelect() const { return doc_->noSelect; }

void THtmlViewer::SetKeepPictures(bool on) { doc_->keepPictures = on; }

void THtmlViewer::ClearPictures() { doc_->container.ClearImages(); }

void THtmlViewer::SelectAll() {
  FinishPieces();
  doc_->selBegin = 0;
  doc_->selEnd = doc_->RunCount();
  viewport()->update();
}

std::string THtmlViewer::SelectedText() const { return Utf8ToCp1251(doc_->SelectedUtf8()); }

void THtmlViewer::CopyToClipboard() {
  const std::string text = doc_->SelectedUtf8();
  if (!text.empty()) QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
}

std::vector<THtmlFormControl*> THtmlViewer::FormControls() const {
  // Every control of the page: what is not read yet is read now (not laid out).
  auto* self = const_cast<THtmlViewer*>(this);
  const size_t laid = doc_->pieces.size();
  self->ReadPieces(SIZE_MAX);
  if (doc_->pieces.size() < laid) self->Relayout();  // cut anew
  return doc_->forms.Controls();
}

void THtmlViewer::UncheckRadios() { doc_->forms.UncheckRadios(); }

// ---------------------------------------------------------------- links and input

void THtmlViewer::FollowLink(const std::string& url) {
  bool handled = false;
  emit LinkClicked(url, &handled);
  if (handled || url.empty()) return;
  if (url[0] == '#') {
    JumpToAnchor(url.substr(1));
    return;
  }
  // Other schemes (http:, mailto:, javascript:) are not the viewer's; "C:" is a drive.
  if (const size_t colon = url.find(':');
      colon != std::string::npos && colon > 1 && url.find_first_of("/\\") > colon)
    return;
  std::string path = url;
  std::string fragment;
  if (const size_t hash = path.find('#'); hash != std::string::npos) {
    fragment = path.substr(hash + 1);
    path.resize(hash);
  }
  const std::string name = ResolveHtmlName(path, Base());
  const std::string ext = LowerCase(ExtractFileExt(name));
  if (!fragment.empty() && SameText(name, doc_->currentFile)) {
    JumpToAnchor(fragment);
  } else if (ext == ".htm" || ext == ".html") {
    if (LoadResolved(name, true) && !fragment.empty()) JumpToAnchor(fragment);
  } else if (ext == ".bmp" || ext == ".gif" || ext == ".jpg" || ext == ".jpeg" || ext == ".png") {
    std::string src = Cp1251ToUtf8(ExtractFileName(name));
    std::string quoted;
    for (char ch : src) quoted += ch == '"' ? std::string("&quot;") : ch == '&' ? std::string("&amp;") : std::string(1, ch);
    Show("<html><body><img src=\"" + quoted + "\"></body></html>", ExtractFilePath(name));
    doc_->currentFile = name;
  }
}

void THtmlViewer::mousePressEvent(QMouseEvent* event) {
  emit DocumentMouseDown(event);
  THtmlDocument& d = *doc_;
  if (d.linkFocus.on) {
    d.linkFocus = {};
    viewport()->update();
  }
  if (d.pieces.empty() || event->button() != Qt::LeftButton) return;
  const QPoint vp = event->position().toPoint();
  const QPoint pt = DocumentPoint(vp);
  const auto& piece = d.pieces[HeldPieceAt(pt.y())];
  litehtml::position::vector redraw;
  if (piece.doc->on_lbutton_down(pt.x(), pt.y() - piece.top, vp.x(), vp.y(), redraw)) viewport()->update();
  d.pressed = true;
  d.dragging = false;
  d.pressPoint = vp;
  if (!d.noSelect) {
    d.anchorBoundary = d.Boundary(pt);
    d.selBegin = d.selEnd = 0;
    viewport()->update();
  }
}

void THtmlViewer::mouseMoveEvent(QMouseEvent* event) {
  emit DocumentMouseMove(event);
  THtmlDocument& d = *doc_;
  if (d.pieces.empty()) return;
  const QPoint vp = event->position().toPoint();
  const QPoint pt = DocumentPoint(vp);
  const int k = static_cast<int>(HeldPieceAt(pt.y()));
  litehtml::position::vector redraw;
  if (d.hoverPiece != k && d.hoverPiece >= 0 && d.hoverPiece < static_cast<int>(d.pieces.size()) &&
      d.pieces[static_cast<size_t>(d.hoverPiece)].doc)
    d.pieces[static_cast<size_t>(d.hoverPiece)].doc->on_mouse_leave(redraw);
  d.hoverPiece = k;
  const auto& piece = d.pieces[static_cast<size_t>(k)];
  if (piece.doc->on_mouse_over(pt.x(), pt.y() - piece.top, vp.x(), vp.y(), redraw)) viewport()->update();
  std::string url;
  for (auto el = piece.doc->get_over_element(); el; el = el->parent()) {
    const char* href = el->get_attr("href");
    if (href && std::string_view(el->get_tagName()) == "a") {
      url = href;
      break;
    }
  }
  if (url != d.hoverUrl) {
    d.hoverUrl = url;
    emit LinkHover(Utf8ToCp1251(url));
  }
  if (!d.pressed || d.noSelect || !(event->buttons() & Qt::LeftButton)) return;
  if (!d.dragging && (vp - d.pressPoint).manhattanLength() < QApplication::startDragDistance()) return;
  d.dragging = true;
  const int focus = d.Boundary(pt);
  d.selBegin = std::min(d.anchorBoundary, focus);
  d.selEnd = std::max(d.anchorBoundary, focus);
  viewport()->update();
}

void THtmlViewer::mouseReleaseEvent(QMouseEvent* event) {
  emit DocumentMouseUp(event);
  THtmlDocument& d = *doc_;
  if (d.pieces.empty() || event->button() != Qt::LeftButton) return;
  const QPoint vp = event->position().toPoint();
  const QPoint pt = DocumentPoint(vp);
  const bool dragged = d.dragging;
  d.pressed = d.dragging = false;
  d.pendingUrl.clear();
  const auto& piece = d.pieces[HeldPieceAt(pt.y())];
  litehtml::position::vector redraw;
  if (piece.doc->on_lbutton_up(pt.x(), pt.y() - piece.top, vp.x(), vp.y(), redraw)) viewport()->update();
  // Following a link may replace the document, so it waits until litehtml is done with it.
  const std::string url = std::move(d.pendingUrl);
  d.pendingUrl.clear();
  if (!url.empty() && !dragged) FollowLink(Utf8ToCp1251(url));
}

bool THtmlViewer::viewportEvent(QEvent* event) {
  // Leaving the view leaves any link too.
  if (event->type() == QEvent::Leave && !doc_->pieces.empty()) {
    litehtml::position::vector redraw;
    const int k = doc_->hoverPiece;
    doc_->hoverPiece = -1;
    if (k >= 0 && k < static_cast<int>(doc_->pieces.size()) && doc_->pieces[static_cast<size_t>(k)].doc &&
        doc_->pieces[static_cast<size_t>(k)].doc->on_mouse_leave(redraw))
      viewport()->update();
    if (!doc_->hoverUrl.empty()) {
      doc_->hoverUrl.clear();
      emit LinkHover({});
    }
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void THtmlViewer::wheelEvent(QWheelEvent* event) {
  emit DocumentWheel(event);
  const QPoint delta = event->angleDelta();
  QScrollBar* v = verticalScrollBar();
  QScrollBar* h = horizontalScrollBar();
  v->setValue(v->value() - delta.y() * 3 * v->singleStep() / 120);
  h->setValue(h->value() - delta.x() * 3 * h->singleStep() / 120);
  event->accept();
}

bool THtmlViewer::ScrollKey(int key) {
  QScrollBar* v = verticalScrollBar();
  QScrollBar* h = horizontalScrollBar();
  switch (key) {
    case Qt::Key_Up: v->setValue(v->value() - v->singleStep()); break;
    case Qt::Key_Down: v->setValue(v->value() + v->singleStep()); break;
    case Qt::Key_Left: h->setValue(h->value() - h->singleStep()); break;
    case Qt::Key_Right: h->setValue(h->value() + h->singleStep()); break;
    case Qt::Key_PageUp: v->setValue(v->value() - v->pageStep()); break;
    case Qt::Key_PageDown: v->setValue(v->value() + v->pageStep()); break;
    case Qt::Key_Home: v->setValue(0); break;
    case Qt::Key_End:
      FinishPieces();
      v->setValue(v->maximum());
      break;
    default: return false;
  }
  return true;
}

void THtmlViewer::keyPressEvent(QKeyEvent* event) {
  emit DocumentKeyDown(event);
  if (event->matches(QKeySequence::Copy)) return CopyToClipboard();
  if (event->matches(QKeySequence::SelectAll)) return SelectAll();
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && doc_->linkFocus.on) {
    if (const auto link = FocusedLink()) {
      event->accept();
      return FollowLink(Utf8ToCp1251(LinkHref(link)));
    }
  }
  if (!ScrollKey(event->key())) return QAbstractScrollArea::keyPressEvent(event);
  event->accept();
}

void THtmlViewer::keyReleaseEvent(QKeyEvent* event) {
  emit DocumentKeyUp(event);
  QAbstractScrollArea::keyReleaseEvent(event);
}

}  // namespace vedar
