#include "uHtmlForms.h"

#include <gumbo.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "uHtmlElements.h"

namespace vedar {

// ---------------------------------------------------------------- THtmlFormControl

std::string THtmlFormControl::Attr(std::string_view name) const {
  const std::string key = LowerCase(name);
  for (const auto& [n, v] : Attributes)
    if (n == key) return v;
  return {};
}

bool THtmlFormControl::Checked() const {
  if (!Widget) return (Kind == THtmlControlKind::Radio || Kind == THtmlControlKind::CheckBox) && HeldChecked;
  const auto* button = qobject_cast<const QAbstractButton*>(Widget.data());
  return button && button->isChecked();
}

bool THtmlFormControl::TabStop() const {
  return Kind != THtmlControlKind::Radio || !Group || Group->Stop() == this;
}

void THtmlFormControl::SetChecked(bool on) {
  if (!Widget) {
    if (Kind != THtmlControlKind::Radio && Kind != THtmlControlKind::CheckBox) return;
    if (!Group) {
      HeldChecked = on;
      return;
    }
    if (on && Group->checked && Group->checked != this) Group->checked->SetChecked(false);
    const THtmlFormControl* stop = Group->Stop();
    HeldChecked = on;
    if (on) Group->checked = this;
    else if (Group->checked == this) Group->checked = nullptr;
    Group->Restop(stop);
    return;
  }
  auto* button = qobject_cast<QAbstractButton*>(Widget.data());
  if (!button) return;
  // An exclusive group refuses to clear its checked button; code may clear it.
  QButtonGroup* group = button->group();
  const bool exclusive = group && group->exclusive();
  if (exclusive && !on) group->setExclusive(false);
  button->setChecked(on);
  if (exclusive && !on) group->setExclusive(true);
}

std::string THtmlFormControl::Text() const {
  if (auto* edit = qobject_cast<const QLineEdit*>(Widget.data())) return FromQString(edit->text());
  if (auto* area = qobject_cast<const QPlainTextEdit*>(Widget.data())) {
    std::string text = FromQString(area->toPlainText());
    for (size_t p = 0; (p = text.find('\n', p)) != std::string::npos; p += 2) text.insert(p, "\r");
    return text;
  }
  if (Kind == THtmlControlKind::Select) {
    if (Multiple()) {
      // The chosen values, joined by the control's separator (";" without one).
      const std::string separ = HasAttr("separ") && !Attr("separ").empty() ? Attr("separ") : ";";
      std::string joined;
      for (int i = 0; i < static_cast<int>(Options.size()); ++i)
        if (Selected(i)) joined += (joined.empty() ? "" : separ) + Options[static_cast<size_t>(i)].first;
      return joined;
    }
    const int index = ItemIndex();
    return index >= 0 && index < static_cast<int>(Options.size()) ? Options[index].first : "";
  }
  if (Kind == THtmlControlKind::Radio || Kind == THtmlControlKind::CheckBox) {
    const std::string value = Attr("value");
    return value.empty() && !HasAttr("value") ? "on" : value;
  }
  return Attr("value");  // a hidden input
}

void THtmlFormControl::SetText(const std::string& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(Widget.data())) return edit->setText(ToQString(text));
  if (auto* area = qobject_cast<QPlainTextEdit*>(Widget.data())) {
    std::string plain = text;
    for (size_t p; (p = plain.find("\r\n")) != std::string::npos;) plain.erase(p, 1);
    return area->setPlainText(ToQString(plain));
  }
  if (Kind == THtmlControlKind::Select) {
    for (size_t i = 0; i < Options.size(); ++i)
      if (Options[i].first == text) return SetItemIndex(static_cast<int>(i));
    return;
  }
  if (Kind == THtmlControlKind::Text && !Widget) {
    for (auto& [n, v] : Attributes)
      if (n == "value") {
        v = text;
        return;
      }
    Attributes.emplace_back("value", text);
  }
}

int THtmlFormControl::ItemIndex() const {
  if (const auto* combo = qobject_cast<const QComboBox*>(Widget.data())) return combo->currentIndex();
  for (int i = 0; i < static_cast<int>(Options.size()); ++i)
    if (Selected(i)) return i;
  return -1;
}

void THtmlFormControl::SetItemIndex(int index) {
  if (auto* combo = qobject_cast<QComboBox*>(Widget.data())) return combo->setCurrentIndex(index);
  if (auto* list = qobject_cast<QListWidget*>(Widget.data())) {
    list->clearSelection();
    if (index >= 0 && index < list->count()) {
      list->item(index)->setSelected(true);
      list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
    }
  }
}

bool THtmlFormControl::Selected(int index) const {
  if (const auto* combo = qobject_cast<const QComboBox*>(Widget.data())) return index >= 0 && combo->currentIndex() == index;
  const auto* list = qobject_cast<const QListWidget*>(Widget.data());
  return list && index >= 0 && index < list->count() && list->item(index)->isSelected();
}

void THtmlFormControl::SetSelected(int index, bool on) {
  auto* list = qobject_cast<QListWidget*>(Widget.data());
  if (!list || index < 0 || index >= list->count()) {
    if (on) SetItemIndex(index);
    return;
  }
  if (on && !Multiple()) return SetItemIndex(index);
  list->item(index)->setSelected(on);
}

bool THtmlFormControl::HasAttr(std::string_view name) const {
  const std::string key = LowerCase(name);
  for (const auto& [n, v] : Attributes)
    if (n == key) return true;
  return false;
}

void THtmlRadioGroup::Restop(const THtmlFormControl* before) const {
  const THtmlFormControl* now = Stop();
  if (now == before) return;
  if (before && before->Widget) before->Widget->setFocusPolicy(Qt::ClickFocus);
  if (now->Widget) now->Widget->setFocusPolicy(Qt::StrongFocus);
}

// ---------------------------------------------------------------- scanning

namespace {

// The font of a page's controls: a browser's 13 pixels, the monospaced one for a text area.
const QFont& PageControlFont(bool monospace) {
  static const QFont sans = [] {
    QFont f = QApplication::font();
    f.setFamilies({"Arial", f.family()});
    f.setPixelSize(13);
    return f;
  }();
  static const QFont mono = [] {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A browser's monospace face where the system has it (Liberation Mono for Courier New).
    f.setFamilies({"Courier New", f.family()});
    f.setPixelSize(13);
    return f;
  }();
  return monospace ? mono : sans;
}

// A page's circle or box has no text of its own, where the style would show the focus: the ring
// shows which answer the keyboard is on.
template <class Button>
class TFocusRing : public Button {
 public:
  using Button::Button;

 protected:
  // The arrows choose the next circle of the group, as in a browser, not only move the focus.
  void keyPressEvent(QKeyEvent* event) override {
    Button::keyPressEvent(event);
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right) return;
    auto* next = qobject_cast<QRadioButton*>(QApplication::focusWidget());
    if (next && next != static_cast<QWidget*>(this) && this->group() && next->group() == this->group())
      next->setChecked(true);
  }
  void paintEvent(QPaintEvent* event) override {
    Button::paintEvent(event);
    if (!this->hasFocus()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(this->palette().color(QPalette::Highlight), 1.5));
    painter.drawRoundedRect(QRectF(this->rect()).adjusted(0.75, 0.75, -0.75, -0.75), 3, 3);
  }
};

std::string GumboText(const GumboNode* node) {
  std::string out;
  if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE ||
      node->type == GUMBO_NODE_CDATA) {
    out = node->v.text.text;
  } else if (node->type == GUMBO_NODE_ELEMENT) {
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
      out += GumboText(static_cast<const GumboNode*>(children.data[i]));
  }
  return out;
}

// Blanks collapsed and trimmed, as an option's text shows.
std::string Collapsed(const std::string& s) {
  std::string out;
  bool blank = false;
  for (char c : s) {
    if (static_cast<unsigned char>(c) <= ' ') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

const char* GumboAttr(const GumboNode* node, const char* name) {
  const GumboAttribute* a = gumbo_get_attribute(&node->v.element.attributes, name);
  return a ? a->value : nullptr;
}

void CollectOptions(const GumboNode* node, std::vector<THtmlForms::TOption>& options) {
  const GumboVector& children = node->v.element.children;
  for (unsigned i = 0; i < children.length; ++i) {
    const auto* child = static_cast<const GumboNode*>(children.data[i]);
    if (child->type != GUMBO_NODE_ELEMENT) continue;
    if (child->v.element.tag == GUMBO_TAG_OPTION) {
      THtmlForms::TOption o;
      o.text = Collapsed(GumboText(child));
      const char* value = GumboAttr(child, "value");
      o.value = value ? value : o.text;
      o.selected = GumboAttr(child, "selected") != nullptr;
      options.push_back(std::move(o));
    } else if (child->v.element.tag == GUMBO_TAG_OPTGROUP) {
      CollectOptions(child, options);
    }
  }
}

// The same walk as litehtml's: elements in document order, children of elements only. A page
// may nest deeper than the stack goes, so the walk keeps its own. Takes the controls that start in
// the stretch; returns the deepest nesting of the whole text read.
int ScanTree(const THtmlPieces::TStretch& stretch, std::vector<THtmlForms::TScanned>& out) {
  int deepest = 0;
  std::vector<std::pair<const GumboNode*, int>> pending{{stretch.root, 1}};
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    if (node->type != GUMBO_NODE_ELEMENT) continue;
    deepest = std::max(deepest, depth);
    const GumboTag tag = node->v.element.tag;
    const size_t at = stretch.PageOffset(node->v.element.start_pos.offset);
    if ((tag == GUMBO_TAG_INPUT || tag == GUMBO_TAG_SELECT || tag == GUMBO_TAG_TEXTAREA) && at >= stretch.from &&
        at < stretch.to) {
      THtmlForms::TScanned s;
      s.tag = gumbo_normalized_tagname(tag);
      const GumboVector& attrs = node->v.element.attributes;
      for (unsigned i = 0; i < attrs.length; ++i) {
        const auto* a = static_cast<const GumboAttribute*>(attrs.data[i]);
        s.attributes.emplace_back(a->name, a->value);
      }
      if (tag == GUMBO_TAG_SELECT) CollectOptions(node, s.options);
      if (tag == GUMBO_TAG_TEXTAREA) s.text = GumboText(node);
      out.push_back(std::move(s));
    }
    const GumboVector& children = node->v.element.children;
    for (unsigned i = children.length; i-- > 0;)
      pending.emplace_back(static_cast<const GumboNode*>(children.data[i]), depth + 1);
  }
  return deepest;
}

// A list or text area places its scroll bars for its size from posted events, and one that is
// hidden never does (one never shown draws a scroll bar it does not need): before it is drawn
// into a picture, its own posted events are delivered, a hidden one shown off the screen for the
// moment. No timers of the page run meanwhile.
void SettleScrollBars(QWidget* w) {
  const bool hidden = !w->isVisible();
  if (hidden) {
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->show();
  }
  QCoreApplication::sendPostedEvents(w, 0);
  for (QObject* child : w->findChildren<QObject*>()) QCoreApplication::sendPostedEvents(child, 0);
  if (hidden) {
    w->hide();
    w->setAttribute(Qt::WA_DontShowOnScreen, false);
  }
}

bool ChainVisible(const litehtml::element::ptr& el, const litehtml::element::ptr& root) {
  litehtml::element::ptr e = el;
  for (; e; e = e->parent()) {
    if (!e->is_visible()) return false;
    if (e == root) return true;
  }
  return false;  // dropped from the tree (a control inside another control)
}

}  // namespace

// The controls take the page's control font from the page (set once, not on every widget).
THtmlForms::THtmlForms(QWidget* host) : host_(host) { host_->setFont(PageControlFont(false)); }

THtmlForms::~THtmlForms() { Clear(); }

int THtmlForms::Scan(const THtmlPieces::TStretch& stretch) {
  if (!stretch.root) return 0;
  std::vector<TScanned> scanned;
  const int depth = ScanTree(stretch, scanned);
  for (const TScanned& s : scanned) {
    entries_.push_back(Make(s));
    if (entries_.back().control) SetWidget(entries_.size() - 1, entries_.back().control->Widget);
  }
  return depth;
}

void THtmlForms::SetWidget(size_t i, QWidget* w) {
  if (!w) return;
  entries_[i].control->Widget = w;
  entryOf_[w] = i;
}

void THtmlForms::Clear() {
  // The focus stays in the page: hidden, the focused control would hand it to the next widget of
  // the window (a toolbar button, which a Space meant for an answer would then press). While a
  // message box is up, the window keeps the control to give the focus back to afterwards.
  QWidget* focused = QApplication::focusWidget();
  if (!focused || !host_->isAncestorOf(focused)) focused = host_->window()->focusWidget();
  if (focused && host_->isAncestorOf(focused))
    for (QWidget* w = host_; w; w = w->parentWidget())
      if (w->focusPolicy() != Qt::NoFocus) {
        w->setFocus(Qt::OtherFocusReason);
        break;
      }
  // A page is often replaced from inside an event of one of its own widgets (a hot key while a
  // radio has the focus, a key the widget passes on): Qt goes on delivering to that widget after
  // the handler returns, so the old widgets and groups leave only when the event loop is back.
  for (TEntry& e : entries_)
    if (QWidget* w = e.control ? e.control->Widget.data() : nullptr) {
      w->hide();
      w->deleteLater();
    }
  entries_.clear();
  entryOf_.clear();
  for (auto& [name, group] : groups_)
    if (group.buttons) group.buttons.release()->deleteLater();
  groups_.clear();
  next_ = piece_ = made_ = 0;
  radiosCleared_ = false;
  pieceBegin_.clear();
  shownFirst_ = 1, shownLast_ = 0;
}

void THtmlForms::UncheckRadios() {
  radiosCleared_ = true;
  for (TEntry& e : entries_)
    if (e.control && e.control->Kind == THtmlControlKind::Radio) e.control->SetChecked(false);
}

void THtmlForms::Recut(size_t k) {
  if (k >= pieceBegin_.size()) return;
  made_ = pieceBegin_[k];
  pieceBegin_.resize(k);
  for (size_t i = made_; i < entries_.size(); ++i)
    if (QWidget* w = EntryWidget(i); w && !w->hasFocus()) w->hide();
  shownFirst_ = 1, shownLast_ = 0;
}

void THtmlForms::SetPiece(size_t piece) {
  piece_ = piece;
  if (piece < pieceBegin_.size()) {
    next_ = pieceBegin_[piece];
    return;
  }
  pieceBegin_.resize(piece + 1, made_);
  next_ = made_;
}

void THtmlForms::Realize(size_t i) {
  TEntry& e = entries_[i];
  THtmlFormControl* control = e.control.get();
  if (!control || control->Widget || (control->Kind != THtmlControlKind::Radio && control->Kind != THtmlControlKind::CheckBox))
    return;
  QAbstractButton* button;
  if (control->Kind == THtmlControlKind::Radio) {
    button = new TFocusRing<QRadioButton>(host_);
    // Radios of one name exclude each other; every other radio stands alone.
    if (!control->Group) button->setAutoExclusive(false);
  } else {
    button = new TFocusRing<QCheckBox>(host_);
  }
  // Checked before it joins its group, which hears of a check only when the pupil or code makes one.
  button->setChecked(control->HeldChecked);
  button->setFocusPolicy(control->TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
  button->setEnabled(!control->HasAttr("disabled"));
  // Hidden as hide() leaves a widget that never showed, without its walk over the siblings.
  button->setAttribute(Qt::WA_WState_ExplicitShowHide);
  button->setAttribute(Qt::WA_WState_Hidden);
  SetWidget(i, button);
  if (THtmlRadioGroup* group = control->Group) {
    if (!group->buttons) {
      group->buttons = std::make_unique<QButtonGroup>();
      QButtonGroup* g = group->buttons.get();
      QObject::connect(g, &QButtonGroup::buttonToggled, g, [g, group](QAbstractButton* b, bool on) {
        THtmlFormControl* m = group->members[static_cast<size_t>(g->id(b))];
        const THtmlFormControl* stop = group->Stop();
        if (on) {
          // A circle without a widget holds its check: it goes when one with a widget is chosen.
          if (group->checked && group->checked != m && !group->checked->Widget) group->checked->HeldChecked = false;
          group->checked = m;
          group->chosen = true;
        } else if (group->checked == m) {
          group->checked = nullptr;
        }
        group->Restop(stop);
      });
    }
    // Its place in the group for an id: without one, Qt looks for the smallest id among all the
    // group's buttons.
    group->buttons->addButton(button, e.groupIndex);
  }
}

litehtml::element::ptr THtmlForms::Create(const char* tagName, const litehtml::string_map& attributes,
                                          const std::shared_ptr<litehtml::document>& doc) {
  const std::string tag = tagName;
  if (tag != "input" && tag != "select" && tag != "textarea") return nullptr;
  // gumbo reads the pieces as it read the whole page, so the controls come in the same order; one
  // it did not see (a page given without a scan) is made here from litehtml's attributes.
  if (next_ >= entries_.size() || entries_[next_].tag != tag) {
    TScanned s;
    s.tag = tag;
    for (const auto& [n, v] : attributes) s.attributes.emplace_back(n, v);
    const size_t at = std::min(next_, entries_.size());
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Make(s));
    for (size_t i = at; i < entries_.size(); ++i)
      if (entries_[i].control && entries_[i].control->Widget) entryOf_[entries_[i].control->Widget.data()] = i;
  }
  TEntry& e = entries_[next_++];
  if (piece_ + 1 == pieceBegin_.size()) made_ = std::max(made_, next_);
  e.piece = piece_;
  auto element = std::make_shared<THtmlControlElement>(doc, e.width, e.height, e.baseline);
  if (e.width >= 0) e.element = element;
  return element;
}

THtmlForms::TEntry THtmlForms::Make(const TScanned& s) {
  const std::string& tag = s.tag;
  TEntry entry;
  entry.tag = tag;
  auto control = std::make_unique<THtmlFormControl>();
  for (const auto& [n, v] : s.attributes) control->Attributes.emplace_back(LowerCase(n), Utf8ToCp1251(v));
  const THtmlFormControl& c = *control;
  const bool disabled = c.HasAttr("disabled");
  auto positive = [&](const char* name, int fallback) {
    const int n = std::atoi(c.Attr(name).c_str());
    return n > 0 ? n : fallback;
  };
  int width = -1, height = -1;
  QWidget* widget = nullptr;

  int baseline = 0;  // from the box's bottom up to its text's baseline
  // Where a control's one line of text sits in a box of `boxHeight`, counted from the bottom.
  auto textBaseline = [](const QWidget* w, int boxHeight) {
    const QFontMetrics fm(w->font());
    return boxHeight - ((boxHeight - fm.height()) / 2 + fm.ascent());
  };

  if (tag == "select") {
    control->Kind = THtmlControlKind::Select;
    for (const TOption& o : s.options)
      control->Options.emplace_back(Utf8ToCp1251(o.value), Utf8ToCp1251(o.text));
    const bool multiple = c.HasAttr("multiple");
    const int size = positive("size", 0);
    if (multiple || size > 1) {
      // A list box of `size` rows (four for a list of several choices without a size), as a
      // browser draws it; a click adds or takes away one choice of several.
      auto* list = new QListWidget(host_);
      list->setSelectionMode(multiple ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      int widest = 0;
      const QFontMetrics fm(list->font());
      for (const TOption& o : s.options) {
        list->addItem(QString::fromUtf8(o.text));
        widest = std::max(widest, fm.horizontalAdvance(QString::fromUtf8(o.text)));
      }
      int chosen = -1;
      for (size_t i = 0; i < s.options.size(); ++i)
        if (s.options[i].selected) {
          if (multiple) list->item(static_cast<int>(i))->setSelected(true);
          chosen = static_cast<int>(i);  // of one choice, the last one wins
        }
      if (!multiple && chosen >= 0) list->item(chosen)->setSelected(true);
      const int rows = size > 1 ? size : 4;
      const int row = fm.height() + 2;
      const int frame = 2 * list->frameWidth();
      // As wide as its widest choice and the scroll bar, which a browser makes room for whether the
      // list scrolls or not.
      const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 2);
      width = widest + margins + frame + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
      for (int i = 0; i < list->count(); ++i) list->item(i)->setSizeHint(QSize(widest + margins, row));
      height = rows * row + frame;
      // As in a browser, the text around sits on the baseline of the list's last row.
      baseline = frame / 2 + row - ((row - fm.height()) / 2 + fm.ascent());
      widget = list;
    } else {
      auto* combo = new QComboBox(host_);
      int chosen = 0;
      for (size_t i = 0; i < s.options.size(); ++i) {
        combo->addItem(QString::fromUtf8(s.options[i].text));
        if (s.options[i].selected) chosen = static_cast<int>(i);  // the last one wins
      }
      if (!s.options.empty()) combo->setCurrentIndex(chosen);
      const QSize hint = combo->sizeHint();
      width = hint.width();
      // A browser's drop-down list is a line of its text and a thin frame (19 pixels), lower than
      // a desktop's.
      height = std::min(hint.height(), QFontMetrics(combo->font()).height() + 4);
      baseline = textBaseline(combo, height);
      widget = combo;
    }
  } else if (tag == "textarea") {
    control->Kind = THtmlControlKind::TextArea;
    auto* area = new QPlainTextEdit(host_);
    area->setFont(PageControlFont(true));
    area->document()->setDocumentMargin(2);
    area->setPlainText(QString::fromUtf8(s.text));
    area->setReadOnly(c.HasAttr("readonly"));
    // As in a browser Tab leaves the field: a pupil without a mouse would be caught in it.
    area->setTabChangesFocus(true);
    const int cols = positive("cols", 20), rows = positive("rows", 2);
    const QFontMetrics fm(area->font());
    // As wide as a browser's (room for its scroll bar included), and high enough for `rows`
    // lines without a scroll bar.
    const int frame = 2 * area->frameWidth() + 2 * 2;
    width = cols * fm.averageCharWidth() + frame + area->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The widget lays its lines out at their fractional height.
    height = static_cast<int>(std::ceil(rows * QFontMetricsF(area->font()).lineSpacing())) + frame + 2;
    widget = area;
  } else {
    const std::string type = LowerCase(c.Attr("type"));
    if (type == "radio" || type == "checkbox") {
      // Exam pages hold tens of thousands of these: their widgets are made only when their part
      // of the page first comes near the screen (Realize); until then the control holds its state.
      control->Kind = type == "radio" ? THtmlControlKind::Radio : THtmlControlKind::CheckBox;
      control->HeldChecked = c.HasAttr("checked") && !(radiosCleared_ && control->Kind == THtmlControlKind::Radio);
      if (const std::string name = c.Attr("name"); control->Kind == THtmlControlKind::Radio && !name.empty()) {
        THtmlRadioGroup& group = groups_[name];
        entry.groupIndex = static_cast<int>(group.members.size());
        group.members.push_back(control.get());
        control->Group = &group;
        // Of several checked radios of one name, the last one stays checked, unless the pupil
        // chose one before this part of the page was read.
        if (control->HeldChecked) {
          control->HeldChecked = false;
          if (!group.chosen) control->SetChecked(true);
        }
      }
      width = height = 16;
      baseline = 2;  // the circle's foot a little under the text's baseline, as in a browser
    } else if (type.empty() || type == "text" || type == "password" || type == "email" ||
               type == "number" || type == "search" || type == "tel" || type == "url") {
      control->Kind = THtmlControlKind::Text;
      auto* edit = new QLineEdit(host_);
      edit->setText(ToQString(c.Attr("value")));
      if (type == "password") edit->setEchoMode(QLineEdit::Password);
      if (int max = positive("maxlength", 0); max > 0) edit->setMaxLength(max);
      edit->setReadOnly(c.HasAttr("readonly"));
      // A browser's width: `size` average characters (20 without a size) and its frame.
      const int size = positive("size", 20);
      const QFontMetrics fm(edit->font());
      width = size * fm.averageCharWidth() + 17;
      height = std::max(21, fm.height() + 6);
      baseline = textBaseline(edit, height);
      widget = edit;
    } else if (type == "hidden") {
      // Listed, with its value, but nothing shows.
      control->Kind = THtmlControlKind::Text;
    } else if (type == "button" || type == "submit" || type == "reset") {
      // Drawn as a browser draws them, but the program has its own buttons: they do nothing and
      // carry no answer.
      control->Kind = THtmlControlKind::Button;
      std::string text = c.Attr("value");
      if (text.empty() && !c.HasAttr("value"))
        text = type == "submit" ? T1251("Отправить") : type == "reset" ? T1251("Сбросить") : "";
      auto* push = new QPushButton(ToQString(text), host_);
      push->setAutoDefault(false);
      const QFontMetrics fm(push->font());
      width = fm.horizontalAdvance(push->text()) + 16;
      height = std::max(21, fm.height() + 6);
      baseline = textBaseline(push, height);
      widget = push;
    } else {
      // Pictures and files: nothing shows.
      return entry;
    }
  }
  if (widget) {
    widget->setEnabled(!disabled);
    // Hidden as hide() leaves a widget that never showed, without its walk over the thousands of
    // siblings a long page has; shown only when its piece is on the screen.
    widget->setAttribute(Qt::WA_WState_ExplicitShowHide);
    widget->setAttribute(Qt::WA_WState_Hidden);
    control->Widget = widget;  // its entry learns of it once the entry is in place
  }
  entry.control = std::move(control);
  entry.width = width;
  entry.height = height;
  entry.baseline = baseline;
  return entry;
}

void THtmlForms::PlaceEntries(size_t begin, size_t end, const std::vector<THtmlPieceRoot>& pieces, int dx, int dy,
                              bool show) {
  for (size_t i = begin; i < end && i < entries_.size(); ++i) {
    TEntry& e = entries_[i];
    const litehtml::element::ptr el = e.element.lock();
    const bool shows = el && e.piece < pieces.size() && ChainVisible(el, pieces[e.piece].root);
    if (show && shows) Realize(i);
    QWidget* w = e.control ? e.control->Widget.data() : nullptr;
    if (!w) continue;
    // Hidden, the focused widget would hand the focus on (to a toolbar button, which a Space meant
    // for an answer would press): it stays, out of sight.
    if (!shows || (!show && !w->hasFocus())) {
      w->hide();
      continue;
    }
    const litehtml::position pos = el->get_placement();
    w->setGeometry(pos.x - dx, pos.y + pieces[e.piece].top - dy, pos.width, pos.height);
    w->show();
  }
}

QWidget* THtmlForms::RealizedWidget(size_t i) {
  if (i >= entries_.size()) return nullptr;
  Realize(i);
  return EntryWidget(i);
}

void THtmlForms::Place(const std::vector<THtmlPieceRoot>& pieces, int dx, int dy, size_t first, size_t last) {
  auto range = [&](size_t k) {
    const size_t begin = k < pieceBegin_.size() ? pieceBegin_[k] : entries_.size();
    const size_t end = k + 1 < pieceBegin_.size() ? pieceBegin_[k + 1] : k < pieceBegin_.size() ? made_ : begin;
    return std::make_pair(begin, end);
  };
  // The pieces that showed before and do not now.
  for (size_t k = shownFirst_; k <= shownLast_ && k < pieceBegin_.size(); ++k)
    if (k < first || k > last) {
      const auto [begin, end] = range(k);
      PlaceEntries(begin, end, pieces, dx, dy, false);
    }
  for (size_t k = first; k <= last && k < pieceBegin_.size(); ++k) {
    const auto [begin, end] = range(k);
    PlaceEntries(begin, end, pieces, dx, dy, true);
  }
  // A focused widget out of sight moves with the page.
  if (QWidget* focused = QApplication::focusWidget(); focused && focused->parentWidget() == host_)
    if (const int i = EntryOf(focused); i >= 0) {
      const size_t k = entries_[static_cast<size_t>(i)].piece;
      if (k < first || k > last) PlaceEntries(static_cast<size_t>(i), static_cast<size_t>(i) + 1, pieces, dx, dy, false);
    }
  shownFirst_ = first;
  shownLast_ = last;
}

int THtmlForms::EntryOf(const QWidget* w) const {
  const auto it = w ? entryOf_.find(w) : entryOf_.end();
  return it == entryOf_.end() ? -1 : static_cast<int>(it->second);
}

QWidget* THtmlForms::EntryWidget(size_t i) const {
  return i < entries_.size() && entries_[i].control ? entries_[i].control->Widget.data() : nullptr;
}

bool THtmlForms::EntryBox(size_t i, const std::vector<THtmlPieceRoot>& pieces, QRect& box) const {
  if (i >= entries_.size()) return false;
  const TEntry& e = entries_[i];
  const litehtml::element::ptr el = e.element.lock();
  if (!el || e.piece >= pieces.size() || !ChainVisible(el, pieces[e.piece].root)) return false;
  const litehtml::position pos = el->get_placement();
  box = QRect(pos.x, pos.y + pieces[e.piece].top, pos.width, pos.height);
  return true;
}

std::vector<std::pair<const litehtml::element*, size_t>> THtmlForms::PieceElements(size_t k) const {
  std::vector<std::pair<const litehtml::element*, size_t>> out;
  if (k >= pieceBegin_.size()) return out;
  const size_t end = k + 1 < pieceBegin_.size() ? pieceBegin_[k + 1] : made_;
  for (size_t i = pieceBegin_[k]; i < end && i < entries_.size(); ++i)
    if (const litehtml::element::ptr el = entries_[i].element.lock()) out.emplace_back(el.get(), i);
  std::sort(out.begin(), out.end());
  return out;
}

bool THtmlForms::PieceHasEntries(size_t k) const {
  if (k >= pieceBegin_.size()) return false;
  return (k + 1 < pieceBegin_.size() ? pieceBegin_[k + 1] : made_) > pieceBegin_[k];
}

void THtmlForms::Render(const std::vector<THtmlPieceRoot>& pieces, QPainter& painter, const QRect& area,
                        size_t piece) {
  size_t begin = 0, end = entries_.size();
  if (piece != kAllPieces) {
    if (piece >= pieceBegin_.size()) return;
    begin = pieceBegin_[piece];
    end = piece + 1 < pieceBegin_.size() ? pieceBegin_[piece + 1] : made_;
  }
  for (size_t i = begin; i < end && i < entries_.size(); ++i) {
    TEntry& e = entries_[i];
    const litehtml::element::ptr el = e.element.lock();
    if (!el || e.piece >= pieces.size() || !ChainVisible(el, pieces[e.piece].root)) continue;
    litehtml::position pos = el->get_placement();
    pos.y += pieces[e.piece].top;
    if (!area.isNull() && !area.intersects(QRect(pos.x, pos.y, pos.width, pos.height))) continue;
    Realize(i);
    QWidget* w = e.control ? e.control->Widget.data() : nullptr;
    if (!w) continue;
    w->resize(pos.width, pos.height);
    if (qobject_cast<QAbstractScrollArea*>(w)) SettleScrollBars(w);
    // Without the window's background: a circle or box stands on the page's colour, as on the
    // screen, and so do the corners of a rounded button.
    w->render(&painter, QPoint(pos.x, pos.y), QRegion(), QWidget::DrawChildren);
  }
}

std::vector<THtmlFormControl*> THtmlForms::Controls() const {
  std::vector<THtmlFormControl*> out;
  out.reserve(entries_.size());
  for (const TEntry& e : entries_)
    if (e.control && e.control->Kind != THtmlControlKind::Button) out.push_back(e.control.get());
  return out;
}

}  // namespace vedar
