#pragma once
// The form controls of one page: real Qt widgets over the page, each covering the box litehtml
// laid out for its tag.
#include <litehtml/litehtml.h>

#include <QButtonGroup>
#include <QRect>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "uHtmlPieces.h"
#include "uHtmlViewer.h"

class QPainter;
struct GumboInternalNode;

namespace vedar {

// The radios of one name on a page, in page order. One at most is checked, and Tab stops at that
// one (the first without one checked): only its widget takes the focus by Tab. Kept as the checks
// change, so no question walks the group (a page may give thousands of radios one name).
struct THtmlRadioGroup {
  std::vector<THtmlFormControl*> members;
  THtmlFormControl* checked = nullptr;
  // A circle was chosen since the page was shown: a check the page's markup gives a member read
  // later does not undo it (read with the page, it would have come first).
  bool chosen = false;
  std::unique_ptr<QButtonGroup> buttons;  // the members' widgets, made with the first of them
  THtmlFormControl* Stop() const { return checked ? checked : members.front(); }
  // After `checked` changed: the focus policies of the stop before and the stop now.
  void Restop(const THtmlFormControl* before) const;
};

// A piece of the page as laid out: its root and where it starts in the document.
struct THtmlPieceRoot {
  litehtml::element::ptr root;
  int top = 0;
};

class THtmlForms {
 public:
  explicit THtmlForms(QWidget* host);
  ~THtmlForms();
  THtmlForms(const THtmlForms&) = delete;
  THtmlForms& operator=(const THtmlForms&) = delete;

  // Reads the controls of a stretch of the page from gumbo's tree before litehtml parses it, and
  // makes each control and its widget (hidden), after those of the stretches before: litehtml
  // hands attributes over sorted by name and drops options, and a piece's controls must be there
  // before it is laid out. Returns the deepest nesting of elements in the text read (the walk
  // itself takes no stack for it).
  int Scan(const THtmlPieces::TStretch& stretch);
  // The element for the next input, select or text area of the piece being parsed, bound to its
  // control; null for other tags.
  litehtml::element::ptr Create(const char* tag, const litehtml::string_map& attributes,
                                const std::shared_ptr<litehtml::document>& doc);
  // The piece whose elements Create makes from now on: the next one, or one made before whose
  // document was let go and is read again (its controls bind to the new elements).
  void SetPiece(size_t piece);
  // Deletes every widget and forgets every control.
  void Clear();
  // Unchecks every radio, also those of the stretches not read yet.
  void UncheckRadios();
  // Forgets the pieces from k on (their controls stay, with their state): the page is cut anew there.
  void Recut(size_t k);

  // Puts the widgets of pieces first..last over their elements' boxes, shifted by the scroll
  // offset, shown when the element is visible; the widgets of every other piece are hidden (all
  // but the one with the keyboard focus): thousands of sibling widgets shown at once make every
  // move of one of them cost a walk over all.
  void Place(const std::vector<THtmlPieceRoot>& pieces, int dx, int dy, size_t first, size_t last);

  // Tab across the page: the control whose widget is `w` (-1: none of the page's), and the box of
  // control i in the document when its piece is laid out and it shows.
  int EntryOf(const QWidget* w) const;
  size_t EntryCount() const { return entries_.size(); }
  QWidget* EntryWidget(size_t i) const;
  const THtmlFormControl* EntryControl(size_t i) const { return i < entries_.size() ? entries_[i].control.get() : nullptr; }
  // The same, made first when it is a radio or check box that has none yet.
  QWidget* RealizedWidget(size_t i);
  bool EntryBound(size_t i) const { return !entries_[i].element.expired(); }
  // Whether the piece of control i has been read, and which piece it is.
  bool EntryMade(size_t i) const { return i < made_; }
  size_t EntryPiece(size_t i) const { return entries_[i].piece; }
  bool EntryBox(size_t i, const std::vector<THtmlPieceRoot>& pieces, QRect& box) const;
  // The elements of piece k's controls and their entries, ordered by element address for lookup.
  std::vector<std::pair<const litehtml::element*, size_t>> PieceElements(size_t k) const;
  bool PieceHasEntries(size_t k) const;
  // Draws the visible controls as their widgets look, at document positions; with an `area`, only
  // those whose boxes meet it, with a `piece`, only those of that piece.
  static constexpr size_t kAllPieces = SIZE_MAX;
  void Render(const std::vector<THtmlPieceRoot>& pieces, QPainter& painter, const QRect& area = {},
              size_t piece = kAllPieces);

  std::vector<THtmlFormControl*> Controls() const;

  struct TOption {
    std::string value, text;  // UTF-8
    bool selected = false;
  };
  struct TScanned {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attributes;  // UTF-8, in the page's order
    std::vector<TOption> options;
    std::string text;  // a text area's content
  };

 private:
  struct TEntry {
    std::string tag;
    std::unique_ptr<THtmlFormControl> control;  // null for inputs that show nothing (image, file)
    int width = -1, height = -1, baseline = 0;  // the element's box; -1: nothing shows
    size_t piece = 0;
    int groupIndex = -1;  // a radio's place among its group's members
    std::weak_ptr<litehtml::element> element;
  };
  TEntry Make(const TScanned& s);
  void Realize(size_t i);

  QWidget* host_;
  size_t next_ = 0, piece_ = 0;
  size_t made_ = 0;  // entries of the pieces read so far
  bool radiosCleared_ = false;  // radios read from now on start unchecked
  std::vector<size_t> pieceBegin_;  // the first entry of each piece made
  size_t shownFirst_ = 1, shownLast_ = 0;  // the pieces whose widgets show (none at first)
  void PlaceEntries(size_t begin, size_t end, const std::vector<THtmlPieceRoot>& pieces, int dx, int dy, bool show);
  // The widget is given its entry, which Tab asks for at every step.
  void SetWidget(size_t i, QWidget* w);
  std::vector<TEntry> entries_;
  std::unordered_map<const QWidget*, size_t> entryOf_;
  std::map<std::string, THtmlRadioGroup> groups_;  // by name
};

}  // namespace vedar
