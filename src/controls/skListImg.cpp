// The image strip: its file, its page and the moves of its current item.
#include "skListImg.h"

#include <QKeyEvent>
#include <QToolTip>

#include "gPackUtils.h"
#include "skButton.h"
#include "skHTML.h"
#include "skUtils.h"
#include "uCursors.h"
#include "uUtils.h"

namespace vedar {

// The strip is one HTML child that fills this widget. Its links go to Command here rather than to
// the engine's dispatcher.
TListImg::TListImg(QWidget* parent) : QWidget(parent), html_(new TSkHtml(this)) {
  html_->PicturesInWindow = false;
  html_->OnAction = [this](const std::string& s) { Command(s); };
  html_->HorzBarWanted = true;
  // Only a horizontal bar: the page is a single-row table.
  html_->VertBarWanted = false;
  THtmlViewer* v = html_->Viewer();
  v->SetNoSelect(true);
  // Every move builds the page anew from the same thumbnails.
  v->SetKeepPictures(true);
  connect(v, &THtmlViewer::LinkHover, this, &TListImg::Hover);
  // Only the left and right arrow keys move the strip; any other key returns before the focus is
  // touched.
  connect(v, &THtmlViewer::DocumentKeyDown, this, [this](QKeyEvent* e) {
    if (e->key() == Qt::Key_Right) Move(1);
    else if (e->key() == Qt::Key_Left) Move(-1);
    else return;
    if (html_->Viewer()->isVisible()) html_->Viewer()->setFocus();
  });
  // Set once here; resizeEvent keeps the child the size of the strip after that.
  html_->setGeometry(rect());
}

void TListImg::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  html_->setGeometry(rect());
}

// The tooltip that Hover last set for the link under the mouse.
std::string TListImg::Hint() const { return FromQString(html_->Viewer()->viewport()->toolTip()); }

void TListImg::SetKey(const std::string& key, const std::string& value) {
  if (key == "color") html_->Viewer()->SetDefaultBackground(ColorToQColor(HexToColor(value)));
  else if (key == "center") Centred = TextToBool(value, false);
  else if (key == "scroll") {
    html_->HorzBarWanted = TextToBool(value, false);
    html_->SyncBars();
  } else if (key == "load") Load(value);
  else if (key == "next_gif" || key == "prev_gif") {
    std::string rest = value;
    // From a value such as "a.gif*b.gif", the part before the first "*" is the linked arrow and
    // the part after it is the unlinked picture shown at that end of the strip.
    const std::string first = CutAtFirst(rest, "*");
    (key == "next_gif" ? NextArrow : PrevArrow) = first;
    (key == "next_gif" ? NextArrowAtEnd : PrevArrowAtStart) = rest;
  }
}

void TListImg::Load(const std::string& fileName) {
  // A missing file has been reported by the lookup and gives no lines.
  Fill(*LoadStringList(fileName));
}

// Each line is "thumbnail=name;hint". For "t1.gif=p1.jpg;First" the thumbnail is t1.gif, the name
// is p1.jpg and the hint is "First". Both paths are expanded against the program folder and
// lower-cased, so a name given to SelectName must match in that form.
void TListImg::Fill(const TStringList& lines) {
  std::vector<TItem> items;
  std::vector<std::pair<std::string, std::string>> hints;
  for (const std::string& line : lines) {
    if (Trim(line).empty()) continue;
    std::string rest = line;
    const std::string thumbnail = CutAtFirst(rest, "=");  // the whole line when there is no "="
    const std::string name = CutAtFirst(rest, ";");
    const std::string full = LowerCase(ExpandRelativePath(name, ProgramDir()));
    items.push_back({full, LowerCase(ExpandRelativePath(thumbnail, ProgramDir()))});
    hints.emplace_back(full, rest);
  }
  // A file with no usable lines leaves the current strip as it is.
  if (items.empty()) return;
  html_->Viewer()->ClearPictures();  // the new file's pictures, read afresh
  items_ = std::move(items);
  hints_ = std::move(hints);
  currentIndex_ = 0;
  // No name is current, so no item gets the red frame until one is selected; index 0 still sets
  // the arrows' states.
  currentName_.clear();
  Render();
  UpdateButtons();
}

TStringList TListImg::PageLines() const {
  TStringList lines;
  if (items_.empty()) return lines;
  if (Centred) lines.push_back("<center>");
  lines.push_back("<table border=\"0\"><tr>");
  const int last = static_cast<int>(items_.size()) - 1;
  if (!PrevArrow.empty()) {
    // At the start, the unlinked picture is used only when one was given; otherwise the linked
    // arrow stays, and Command ignores a move past the end.
    if (currentIndex_ == 0 && !PrevArrowAtStart.empty())
      lines.push_back("<td><img src=\"" + HtmlText(PrevArrowAtStart) + "\"></td>");
    else
      lines.push_back("<td><a href=\"$prev\"><img src=\"" + HtmlText(PrevArrow) + "\" Active></a></td>");
  }
  for (const TItem& item : items_) {
    lines.push_back("<td>");
    std::string cell;
    const bool current = item.Name == currentName_;
    // An item with an empty name shows its bare thumbnail, with no frame and no link.
    if (!item.Name.empty()) {
      if (current)
        cell += "<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"#FF0000\"><tr><td>";
      else
        cell += "<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\"  bordercolor=\"#FFFFFF\"><tr><td><a href=\"" +
                HtmlText(item.Name) + "\">";
    }
    cell += "<img src=\"" + HtmlText(item.Thumbnail) + "\">";
    if (!item.Name.empty()) cell += std::string(current ? "" : "</a>") + "</td></tr></table>";
    lines.push_back(cell);
    lines.push_back("</td>");
  }
  if (!NextArrow.empty()) {
    if (currentIndex_ == last && !NextArrowAtEnd.empty())
      lines.push_back("<td><img src=\"" + HtmlText(NextArrowAtEnd) + "\"></td>");
    else
      lines.push_back("<td><a href=\"$next\"><img src=\"" + HtmlText(NextArrow) + "\" Active></a></td>");
  }
  lines.push_back("</tr></table>");
  if (Centred) lines.push_back("</center>");
  OpenHtml(lines, "Link=FFFFFF leftMargin=" + std::to_string(LeftMargin) + " topMargin=" +
                      std::to_string(TopMargin) + " rigthMargin=" + std::to_string(RightMargin));
  CloseHtml(lines);
  return lines;
}

void TListImg::Render() {
  const TStringList lines = PageLines();
  // Empty only when there are no items, which leaves the page as it was.
  if (lines.empty()) return;
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  html_->LoadText(text);
}

void TListImg::SelectIndex(int i) {
  if (i < 0 || i >= static_cast<int>(items_.size())) return;
  currentIndex_ = i;
  SelectName(items_[static_cast<size_t>(i)].Name);
}

void TListImg::SelectName(const std::string& name) {
  int found = -1;
  // Searched from the end, so when two items have the same name the later one becomes current.
  for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i)
    if (items_[static_cast<size_t>(i)].Name == name) {
      found = i;
      break;
    }
  if (found < 0) return;
  currentName_ = name;
  currentIndex_ = found;
  // The horizontal scroll position is kept across the rebuild, so the strip does not jump back to
  // its start.
  const int x = html_->HorzPosition();
  Render();
  UpdateButtons();
  html_->SetHorzPosition(x);
}

void TListImg::UpdateButtons() {
  if (prev_) prev_->setEnabled(currentIndex_ != 0);
  // With no items the index is 0, so both buttons end up disabled.
  if (next_) next_->setEnabled(currentIndex_ < static_cast<int>(items_.size()) - 1);
}

void TListImg::BindButton(TSkButton* button, bool next) {
  if (!button) return;
  // Earlier connections of the button are dropped, so binding it again does not make one click
  // move twice.
  disconnect(button, &QPushButton::clicked, nullptr, nullptr);
  connect(button, &QPushButton::clicked, this, [this, next] { Move(next ? 1 : -1); });
  (next ? next_ : prev_) = button;
  UpdateButtons();
}

void TListImg::Move(int step) {
  // At either end nothing moves, and nothing is reported: the author's action would only run
  // again for the picture already shown.
  const int to = currentIndex_ + step;
  if (to < 0 || to >= static_cast<int>(items_.size())) return;
  Command(items_[static_cast<size_t>(to)].Name);
}

void TListImg::Command(std::string s) {
  if (s == "next" || s == "prev") {
    const int to = currentIndex_ + (s == "next" ? 1 : -1);
    if (to < 0 || to >= static_cast<int>(items_.size())) return;
    // "next" and "prev" become the target item's name; at either end nothing happens and nothing
    // is reported.
    s = items_[static_cast<size_t>(to)].Name;  // selected below, the page built once
  }
  THtmlViewer* v = html_->Viewer();
  v->setEnabled(false);
  SelectName(s);
  v->setEnabled(true);
  // With Action "show", the notice is "show*" followed by the name; with no Action it is the name
  // alone. It is sent even when SelectName found no such item.
  const std::string notice = Action.empty() ? s : Action + "*" + s;
  if (OnNotice) OnNotice(notice);
  if (v->isVisible()) v->setFocus();
}

void TListImg::Hover(const std::string& name) {
  THtmlViewer* v = html_->Viewer();
  if (!name.empty()) {
    v->SetLinkCursor(CursorForNumber(crZoomIn));
    std::string hint;
    // The first item with that name gives the hint, while SelectName picks the last one.
    for (const auto& [n, h] : hints_)
      if (n == name) {
        hint = h;
        break;
      }
    v->viewport()->setToolTip(ToQString(hint));
  } else {
    // Off a link, the normal link cursor comes back and any tooltip that is showing is hidden.
    v->SetLinkCursor(QCursor(Qt::PointingHandCursor));
    v->viewport()->setToolTip(QString());
    QToolTip::hideText();
  }
}

}  // namespace vedar
