#include "skHTML.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

#include "gPack.h"
#include "skLabel.h"
#include "skPopMenu.h"
#include "skTreeView.h"
#include "skTreeViewEx.h"
#include "skUtils.h"
#include "uUtils.h"

namespace vedar {

TSkHtml::TSkHtml(QWidget* parent) : THtmlEx(parent) {
  THtmlViewer* v = Viewer();
  v->SetDefaultBackground(Qt::white);
  v->SetHistoryMaxCount(20);
  connect(v, &THtmlViewer::LinkClicked, this, [this](const std::string& url, bool* handled) {
    if (HandleLink(url)) *handled = true;
  });
  connect(v, &THtmlViewer::HistoryChanged, this, &TSkHtml::UpdateTitle);
  connect(v, &THtmlViewer::LinkHover, this, [this](const std::string&) { SyncBars(); });
  connect(v, &THtmlViewer::DocumentMouseDown, this, [this](QMouseEvent* e) {
    if (!MoveCursor) return;
    dragX_ = e->position().toPoint().x();
    dragY_ = e->position().toPoint().y();
    dragging_ = true;
  });
  connect(v, &THtmlViewer::DocumentMouseMove, this, [this](QMouseEvent* e) {
    if (!dragging_ || !MoveCursor) return;
    // The anchor stays where the drag began: the farther the pointer, the faster the page moves.
    const QPoint p = e->position().toPoint();
    Viewer()->SetHScrollPos(Viewer()->HScrollPos() + (dragX_ - p.x()) / 10);
    Viewer()->SetVScrollPos(Viewer()->VScrollPos() + (dragY_ - p.y()) / 10);
    SyncBars();
  });
  connect(v, &THtmlViewer::DocumentMouseUp, this, [this](QMouseEvent*) { dragging_ = false; });
  v->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(v, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    if (Menu) Menu->popup(Viewer()->mapToGlobal(pos));
  });
}

void TSkHtml::SetMoveCursor(bool on) {
  MoveCursor = on;
  Viewer()->SetNoSelect(on);
}

void TSkHtml::Raise(const std::string& action) {
  if (OnAction) OnAction(action);
}

bool TSkHtml::HandleLink(const std::string& url) {
  const std::string head = TextBefore(url, "#");
  const std::string kind = LowerCase(ExtractFileExt(head));
  if (!url.empty() && url[0] == '$') {
    const std::string command = url.substr(1);
    Raise(Action.empty() ? command : Action + "*" + command);
    return true;  // the viewer ignores it
  }
  if (kind == ".swf") {
    Raise("swf*" + ExpandRelativePath(url, ExtractFilePath(Viewer()->CurrentFile())));
    return true;
  }
  if (kind == ".jpg" || kind == ".gif" || kind == ".bmp" || kind == ".png") {
    if (PicturesInWindow) {
      if (ShowPictureWindow)
        ShowPictureWindow(Viewer()->CurrentFile(), url);
      else
        ShowPicturePage(Viewer()->CurrentFile(), url);
    } else {
      Raise(Action.empty() ? url : Action + "*" + url);
    }
    return true;
  }
  if (kind == ".htm" || kind == ".html") {
    FollowPage(head);
    return false;  // the viewer loads the page and jumps to the anchor
  }
  if (!url.empty() && url[0] == '#') return false;
  ShellOpen(url, "", "open");
  return false;
}

void TSkHtml::FollowPage(const std::string& name) {
  // A name is the program folder's, or else a link relative to the page shown now. Both trees
  // resolve it alike: a link inside a page of a course folder names a page of that folder.
  if (!LinkedTreeEx && !LinkedTree) return;
  std::string full = ExpandRelativePath(name, {});
  if (!PackFileExists(name) && !PackFileExists(full))
    full = ExpandRelativePath(name, ExtractFilePath(Viewer()->CurrentFile()));
  if (LinkedTreeEx)
    LinkedTreeEx->FollowValue(StripProgramDir(full));
  else
    LinkedTree->FollowValue(StripProgramDir(full));
}

std::string TSkHtml::ShowPicturePage(const std::string& baseFile, const std::string& picture) {
  const std::string full = ExpandRelativePath(picture, ExtractFilePath(baseFile));
  Viewer()->LoadFromString("<img src=\"" + full + "\">", ExtractFilePath(full));
  SyncBars();
  return full;
}

void TSkHtml::ShowCentred(const std::string& text, const std::string& alignment) {
  LoadLines({"<table width=\"100%\" height=\"100%\" border=\"0\"><tr><td><div align=\"" +
                 (alignment.empty() ? std::string("center") : alignment) + "\">",
             text, "</div></td></tr></table>"});
}

void TSkHtml::UpdateTitle() {
  if (TitleLabel) {
    const TStringList& titles = Viewer()->TitleHistory();
    const int i = Viewer()->HistoryIndex();
    // The title shows whole: the label's own shortening is not applied to it.
    if (i >= 0 && i < static_cast<int>(titles.size())) {
      TitleLabel->SetShorten(false);
      TitleLabel->SetCaption(titles[static_cast<size_t>(i)]);
    }
  }
  SyncBars();
}

}  // namespace vedar
