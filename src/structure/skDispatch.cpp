// Action commands: the dispatch loop, the engine's own commands and the hand-over to the
// application.
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScreen>
#include <QUrl>

#include "skButton.h"
#include "skCheckBox.h"
#include "skComboBox.h"
#include "skEditBox.h"
#include "skFlash.h"
#include "skForm.h"
#include "skGrid.h"
#include "skHTML.h"
#include "skHtmlGrid.h"
#include "skImage.h"
#include "skItem.h"
#include "skLabel.h"
#include "skListBox.h"
#include "skMedia.h"
#include "skPanel.h"
#include "skPopMenu.h"
#include "skSpeedButton.h"
#include "skSpinEdit.h"
#include "skSplitter.h"
#include "skTreeView.h"
#include "skTreeViewEx.h"
#include "skUseStract.h"
#include "skUtils.h"
#include "skVocabulary.h"
#include "uFORM.h"
#include "uPrintEntry.h"
#include "uMessages.h"
#include "uOsPath.h"

namespace vedar {

// The action has no sending control and no position, so a menu_show in it places its menu by its
// button argument.
void TSkStract::RunAction(const std::string& action) {
  RHelpAction a;
  a.Action = action;
  DispatchAction(a);
}

namespace {

// Dispatches running now, in every window: click_but, form_show, a hand-over that runs an action
// again, all re-enter the dispatch. An action that reaches itself would go on until the stack
// runs out.
int dispatchDepth = 0;
// With 64 dispatches already running, the next one throws EActionLoop.
constexpr int kMaxDispatchDepth = 64;

}  // namespace

void TSkStract::DispatchAction(const RHelpAction& action) {
  // The limit is checked before the count goes up, so the throw leaves the depth as the running
  // dispatches set it; the message names the structure file and the action.
  if (dispatchDepth >= kMaxDispatchDepth)
    throw EActionLoop(window_->StructFile + "\r\n" + T1251("Действие зациклилось (вложено больше ") +
                      std::to_string(kMaxDispatchDepth) + T1251(" раз): ") + action.Action);
  ++dispatchDepth;
  // The guard lowers the count on every way out, exceptions included, so a stopped loop does not
  // leave later dispatches nearer the limit.
  const auto leave = qScopeGuard([] { --dispatchDepth; });
  // Nested dispatches let EActionLoop pass upward so that the whole chain unwinds; only the
  // outermost dispatch shows it.
  if (dispatchDepth > 1) {
    RunCommands(action);
    return;
  }
  // The first dispatch of a chain stops a loop as a whole, wherever it started: a click, a key,
  // a window's first action or the application.
  try {
    RunCommands(action);
  } catch (const EActionLoop& e) {
    // Only the loop error is caught here; any other exception leaves the dispatch to its caller.
    ShowMessage(Message{MessageKind::Error, {}, e.what()});
  }
}

// Commands run in order until one is neither an engine command nor nil; that one, together with
// everything after it, goes to OnAction, which ends this loop.
void TSkStract::RunCommands(const RHelpAction& action) {
  const TSkCommand commands(action.Action);
  for (int i = 0; i < commands.Count(); ++i) {
    const RCommand& cmd = commands.Command(i);
    const std::string arg1 = CommandArg(cmd.Args, 0);
    const std::string arg2 = CommandArg(cmd.Args, 1);
    // An engine command, including one a sandboxed engine passes over, is done here and the loop
    // moves on to the next command.
    if (RunEngineCommand(cmd, arg1, arg2, action)) continue;
    // Without an OnAction handler an unknown command is skipped and the following commands still
    // run.
    if (cmd.Name != "nil" && OnAction) {
      RHelpAction handed = action;
      // For "X*1//label*a*b" the application gets "x*1//label*a*b"; the engine itself runs none of
      // the commands after the handed one.
      handed.Action = commands.Rebuild(i);
      if (!cmd.Rest.empty()) handed.Action += "//" + cmd.Rest;
      OnAction(UserData, handed);
      return;
    }
  }
}

namespace {

QPoint ScreenOrigin(const QWidget* w) { return w->mapToGlobal(QPoint(0, 0)); }

// What a sandboxed engine passes over: each would start something outside the window, write a
// file where a person chose, or wait in a modal window.
bool ReachesOutside(std::string_view command) {
  // Names are compared exactly; they arrive lower-cased from TSkCommand.
  for (const char* name : {"run", "help", "flash_view", "html_print", "html_preview", "grid_print", "img_print",
                           "img_save_as", "img_wallpaper"})
    if (command == name) return true;
  return false;
}

bool IsHtmlName(std::string_view name) {
  // Only the extension decides, in any case, so "Page.HTM" counts.
  const std::string ext = LowerCase(ExtractFileExt(name));
  return ext == ".htm" || ext == ".html";
}

// A help file is a document: it is opened, never started as a program. An HTML help file opens
// at the topic in the desktop's viewer: the topic is a page of the help's folder when it names
// one ("part2.htm#b"), otherwise an anchor of the help file. Other kinds of help file open as
// they are; there is no way to hand them a topic.
void ShowHelp(const std::string& file, const std::string& topic) {
  // A missing file is reported with its shown path, and nothing is opened.
  if (!OsFileExists(file)) {
    ShowMessage(T1251("Не найден файл ") + "\r\n" + ShownPath(file));
    return;
  }
  std::string page = file;
  std::string anchor;
  // For other kinds of file, or an empty topic, the page stays the file itself with no anchor.
  if (IsHtmlName(file) && !topic.empty()) {
    std::string rest = topic;
    const std::string topicPage = CutAtFirst(rest, "#");
    if (IsHtmlName(topicPage)) {
      page = ExtractFilePath(file) + topicPage;
      anchor = rest;
    } else {
      anchor = topic;
    }
  }
  // The URL is built from the absolute local path so that the fragment acts as an anchor; it is
  // passed fully encoded to the desktop opener.
  QUrl url = QUrl::fromLocalFile(QFileInfo(OsPath(page)).absoluteFilePath());
  if (!anchor.empty()) url.setFragment(ToQString(anchor));
  ShellOpen(FromQString(url.toString(QUrl::FullyEncoded)), "", "open");
}

}  // namespace

// Builds the action of a clicked or changed control and dispatches it; a control of another kind,
// or an empty choice, raises nothing.
void TSkStract::ActivateControl(QObject* control) {
  RHelpAction a;
  a.Sender = control;
  // Spin edit and combo box format their value with false, while list box, check box and trees use
  // true.
  if (auto* c = qobject_cast<TSkSpinEdit*>(control)) {
    a.Action = FormatAction(c->Action, FromQString(c->text()), false);
  } else if (auto* c = qobject_cast<TSkComboBox*>(control)) {
    // A read-only combo box with no selection raises nothing.
    if (c->ReadOnly() && c->currentIndex() < 0) return;
    a.Action = FormatAction(c->Action, c->SelectedValue(), false);
  } else if (auto* c = qobject_cast<TSkListBox*>(control)) {
    const std::string value = c->CurrentActionValue();
    if (value.empty()) return;
    a.Action = FormatAction(c->Action, value, true);
  } else if (auto* c = qobject_cast<TSkButton*>(control)) {
    // Buttons pass their screen position and height so that a menu_show in their action drops its
    // menu just below them.
    a.Action = c->Action;
    a.Height = c->height();
    a.X = ScreenOrigin(c).x();
    a.Y = ScreenOrigin(c).y();
  } else if (auto* c = qobject_cast<TSkSpeedButton*>(control)) {
    a.Action = c->Action;
    a.Height = c->height();
    a.X = ScreenOrigin(c).x();
    a.Y = ScreenOrigin(c).y();
  } else if (auto* c = qobject_cast<TSkItem*>(control)) {
    a.Action = c->Action;
  } else if (auto* c = qobject_cast<TSkPanel*>(control)) {
    a.Action = c->Action;
  } else if (auto* c = qobject_cast<TParentPanel*>(control)) {
    a.Action = c->Action;
  } else if (auto* c = qobject_cast<TSkLabel*>(control)) {
    a.Action = c->Action;
  } else if (auto* c = qobject_cast<TSkImage*>(control)) {
    a.Action = c->Action;
  } else if (auto* c = qobject_cast<TSkCheckBox*>(control)) {
    // The check box sends "1" or "0" and also enables or disables each control it lists; a name
    // not found in the window is reported, and the others still change.
    const bool on = c->isChecked();
    a.Action = FormatAction(c->Action, on ? "1" : "0", true);
    for (const std::string& name : c->ControlNames) {
      auto* target = qobject_cast<QWidget*>(GetControl(name));
      if (target)
        target->setEnabled(on);
      else
        ReportError("[" + FromQString(c->objectName()) +
                    T1251("] enable_control: в окне нет объекта ") + name + T1251("; исправьте список"));
    }
  } else if (auto* c = qobject_cast<TSkTreeEx*>(control)) {
    // An empty value raises nothing; a tree without an action shows the value's page in its linked
    // HTML control instead.
    const std::string value = c->ClickValue();
    if (value.empty()) return;
    if (ShowInLinkedHtml(c, value)) return;
    a.Action = FormatAction(c->Action, value, true);
  } else if (auto* c = qobject_cast<TSkTree*>(control)) {
    const std::string value = c->ClickValue();
    // A plain tree may raise its action with an empty value when RaisesWhenEmpty allows it; an
    // empty value is never shown in the linked HTML control.
    if (value.empty() && !c->RaisesWhenEmpty()) return;
    if (!value.empty() && ShowInLinkedHtml(c, value)) return;
    a.Action = FormatAction(c->Action, value, true);
  } else {
    return;
  }
  DispatchAction(a);
}

// Every key release dispatches, but the action stays empty, and so runs no command, unless an edit
// box got Return or Enter; a space on an extended tree toggles its check first.
void TSkStract::ControlKeyUp(QObject* control, int key) {
  RHelpAction a;
  a.Sender = control;
  if (auto* c = qobject_cast<TSkTreeEx*>(control))
    if (key == Qt::Key_Space) c->ToggleCheck();
  if (auto* c = qobject_cast<TSkEditBox*>(control))
    if (key == Qt::Key_Return || key == Qt::Key_Enter) a.Action = c->Action;
  DispatchAction(a);
}

// Returns false when the name is not an engine command, so the caller hands it to the application;
// a sandboxed engine treats the commands that reach outside as done without doing them.
bool TSkStract::RunEngineCommand(const RCommand& cmd, const std::string& arg1, const std::string& arg2,
                                 const RHelpAction& action) {
  const std::string& n = cmd.Name;
  if (!FindEngineCommand(n)) return false;
  if (Sandboxed && ReachesOutside(n)) return true;
  if (n == "nil") {
  } else if (n == "click_but") {
    // The named button's action is raised as a click would raise it, re-entering the dispatch.
    if (auto* b = GetButton(arg1)) ActivateControl(b);
  } else if (n == "click_spbut") {
    if (auto* b = GetSpeedButton(arg1)) ActivateControl(b);
  } else if (n == "spbutton_down") {
    if (auto* b = GetSpeedButton(arg1)) b->SetDown(TextToBool(arg2, true));
  } else if (n == "form_close") {
    if (!arg1.empty()) {
      const int result = StrToInt(arg1);
      window_->ModalResult = result;
      window_->Tag = result;
      window_->close();
    } else {
      window_->close();
      QCoreApplication::exit(0);
    }
  } else if (n == "form_mini") {
    window_->Minimize();
  } else if (n == "form_maxi") {
    // The pictures are fitted once, to the final size, not at every step of the change.
    std::vector<TSkImage*> images;
    for (const QPointer<QObject>& o : kinds_[static_cast<size_t>(TKind::Image)])
      if (auto* i = qobject_cast<TSkImage*>(o.data())) images.push_back(i), i->SuspendScaling();
    window_->ToggleMaximize();
    for (TSkImage* i : images) i->ResumeScaling();
    window_->update();
  } else if (n == "form_show") {
    if (!arg1.empty()) FormShow(arg1);
  } else if (n == "menu_del_favore") {
    // The whole unsplit argument text is taken, so a favourite containing "*" is removed whole.
    DeleteFavorite(cmd.ArgText);
  } else if (n == "menu_show") {
    MenuShow(arg1, arg2, action);
  } else if (n == "media_load" || n == "media_pause" || n == "media_stop" || n == "media_play") {
    if (auto* m = GetMedia(arg1)) {
      if (n == "media_load") m->LoadFile(arg2);
      else if (n == "media_pause") m->Pause();
      else if (n == "media_stop") m->Stop();
      else m->Play();
    }
  } else if (n == "flash_view" || n == "flash_load" || n == "flash_pause" || n == "flash_play" ||
             n == "flash_stop") {
    if (auto* f = GetFlash(arg1)) {
      // flash_view opens the movie in a viewer, and flash_load starts playing after it loads,
      // while media_load only loads.
      if (n == "flash_view") f->OpenInViewer();
      else if (n == "flash_load") {
        f->LoadMovie(arg2);
        f->Play();
      } else if (n == "flash_pause") f->Pause();
      else if (n == "flash_play") f->Play();
      else f->Stop();
    }
  } else if (n == "run") {
    // arg1 is opened through the shell with arg2 as its parameters.
    ShellOpen(ProgramPath(arg1), arg2, "open");
  } else if (n == "html_back" || n == "html_forward") {
    // A hidden HTML control ignores back and forward; back raises the history index by one and
    // forward lowers it, then the linked trees and bars follow the page shown.
    if (auto* h = GetHtml(arg1); h && !h->isHidden()) {
      THtmlViewer* v = h->Viewer();
      v->SetHistoryIndex(v->HistoryIndex() + (n == "html_back" ? 1 : -1));
      h->FollowPage(v->CurrentFile());
      h->SyncBars();
    }
  } else if (n == "html_copy") {
    if (auto* h = GetHtml(arg1); h && !h->isHidden()) h->Viewer()->CopyToClipboard();
  } else if (n == "html_sel_all") {
    if (auto* h = GetHtml(arg1); h && !h->isHidden()) {
      h->Viewer()->setFocus();
      h->Viewer()->SelectAll();
    }
  } else if (n == "html_load") {
    if (auto* h = GetHtml(arg1)) {
      // The linked trees move to the page first, then the page is loaded.
      h->FollowPage(arg2);
      h->LoadFile(arg2);
    }
  } else if (n == "html_go_top") {
    if (auto* h = GetHtml(arg1)) h->GoToPosition(0);
  } else if (n == "html_go_history") {
    if (auto* h = GetHtml(arg1)) {
      h->Viewer()->SetHistoryIndex(StrToInt(arg2));
      // A page reached through the history menu moves the linked trees as back and forward do.
      h->FollowPage(h->Viewer()->CurrentFile());
      h->SyncBars();
    }
  } else if (n == "html_print" || n == "html_preview") {
    // An HTML table (html_grid) is an HTML control too, and prints the same way.
    TSkHtml* h = nullptr;
    {
      // A miss among HTML tables is normal here and is not reported; GetHtml then looks up the
      // plain control with errors shown.
      const bool saved = ShowErrors;
      ShowErrors = false;
      h = qobject_cast<TskHtmlGrid*>(GetComponent(arg1, TKind::HtmlGrid));
      ShowErrors = saved;
    }
    if (!h) h = GetHtml(arg1);
    // The print dialog and the preview are owned by this window.
    if (h && n == "html_print") PrintHtml(h->Viewer(), window_);
    else if (h) PrintPreviewHtml(window_, h->Viewer(), false);
  } else if (n == "grid_print") {
    // PrintGrid returns at once for a missing grid.
    PrintGrid(GetGrid(arg1));
  } else if (n == "label") {
    if (auto* l = GetLabel(arg1)) l->SetCaption(arg2);
  } else if (n == "combo_load") {
    if (auto* c = GetComboBox(arg1)) {
      {
        // Filling the box moves its selection on the way; only the final choice is news.
        const QSignalBlocker quiet(c);
        c->Load(arg2);
        c->setCurrentIndex(-1);
      }
      // Going from -1 to 0 makes the final choice a real change, so its signal fires even if the
      // first item was selected before loading.
      c->setCurrentIndex(0);
    }
  } else if (n.rfind("tree_", 0) == 0 && RunTreeCommand(n, arg1, arg2)) {
  } else if (n.rfind("treeex_", 0) == 0 && RunTreeExCommand(n, arg1, arg2)) {
  } else if (n == "visible") {
    if (auto* w = qobject_cast<QWidget*>(GetControl(arg1))) w->setVisible(TextToBool(arg2, true));
  } else if (n == "enabled") {
    // A menu is no widget, so enabled handles it separately; visible handles widgets only.
    if (QObject* o = GetControl(arg1)) {
      if (auto* w = qobject_cast<QWidget*>(o)) w->setEnabled(TextToBool(arg2, true));
      else if (auto* m = qobject_cast<QMenu*>(o)) m->setEnabled(TextToBool(arg2, true));
    }
  } else if (n == "split_show_or_hide") {
    if (auto* s = GetSplitter(arg1)) s->ToggleVisibleKeepPosition();
  } else if (n == "panel_show_or_hide") {
    if (auto* p = GetPanel(arg1)) p->ToggleVisibleKeepPosition();
  } else if (n == "parpanel_show_or_hide") {
    if (auto* p = GetParentPanel(arg1)) p->ToggleVisibleKeepPosition();
  } else if (n == "spbutton_show_or_hide") {
    if (auto* b = GetSpeedButton(arg1)) b->ToggleVisible();
  } else if (n == "button_show_or_hide") {
    if (auto* b = GetButton(arg1)) b->ToggleVisible();
  } else if (n == "img_load") {
    if (auto* i = GetImage(arg1)) i->Load(arg2);
  } else if (n == "img_save_as") {
    if (auto* i = GetImage(arg1)) i->SaveAs();
  } else if (n == "img_wallpaper") {
    if (auto* i = GetImage(arg1)) i->SetAsWallpaper();
  } else if (n == "img_print") {
    if (auto* i = GetImage(arg1)) PrintImage(i);
  } else if (n == "img_visible") {
    if (auto* i = GetImage(arg1)) i->setVisible(TextToBool(arg2, true));
  } else if (n == "sbutton_down") {
    if (auto* b = GetSpeedButton(arg1)) b->ToggleDown();
  } else if (n == "help_id") {
    // The topic is kept for a later help command that gives no topic of its own.
    HelpId = arg1;
  } else if (n == "help") {
    ShowHelp(ProgramPath(arg1), arg2.empty() ? HelpId : arg2);
  } else if (n == "test") {
    ShowMessage(arg1 + "*" + arg2);
  } else {
    return false;
  }
  // Every matched branch counts as handled, even when the named control is missing.
  return true;
}

bool TSkStract::ShowInLinkedHtml(TTreeBase* tree, const std::string& value) {
  // A tree without an action shows its pages in the HTML control it is linked with.
  if (!tree->Action.empty()) return false;
  return ShowPageOfTree(tree, value);
}

bool TSkStract::ShowPageOfTree(TTreeBase* tree, const std::string& value) {
  // A tree linked to no HTML control shows nothing, and the caller then dispatches the tree's
  // action.
  if (!tree->LinkedHtml) return false;
  tree->LinkedHtml->FollowPage(value);
  tree->LinkedHtml->LoadFile(value);
  return true;
}

bool TSkStract::RunTreeCommand(const std::string& n, const std::string& arg1, const std::string& arg2) {
  // A tree_ name this method does not know gives false, so the dispatcher goes on; a known name
  // with a missing tree counts as done.
  if (n != "tree_go_history" && n != "tree_back" && n != "tree_forward" && n != "tree_del_favorite" &&
      n != "tree_add_favorite" && n != "tree_go" && n != "tree_next" && n != "tree_prev" &&
      n != "tree_expand" && n != "tree_collapse" && n != "tree_show_or_hide" && n != "tree_open")
    return false;
  TSkTree* t = GetTree(arg1);
  if (!t) return true;
  auto goHistory = [&](int i) {
    // When GoHistory refuses the step, nothing is raised.
    if (!t->GoHistory(i)) return;
    // The click of a history step is raised for its page; its errors are shown and do not stop
    // the step.
    try {
      ActivateControl(t);
    } catch (const EActionLoop&) {
      // The loop error is passed on so that the outermost dispatch stops the chain; other errors
      // are only shown.
      throw;
    } catch (const std::exception& e) {
      ShowMessage(Message{MessageKind::Error, {}, e.what()});
    }
  };
  // A favourite stores the tree's action with the node's absolute index, which tree_open later
  // reads back as a number.
  auto favorite = [&] { return t->Action + "*" + std::to_string(t->SelectedNode()); };
  if (n == "tree_go_history") {
    goHistory(StrToInt(arg2));
  } else if (n == "tree_back") {
    // Back adds one to the history position and forward subtracts one.
    goHistory(t->HistoryPosition + 1);
  } else if (n == "tree_forward") {
    goHistory(t->HistoryPosition - 1);
  } else if (n == "tree_add_favorite") {
    // Without a selected node, no favourite is added or removed.
    if (t->SelectedNode() >= 0)
      AddFavorite(FromQString(t->Model()->Node(t->SelectedNode()).Caption) + "=" + favorite(), false);
  } else if (n == "tree_del_favorite") {
    if (t->SelectedNode() >= 0) DeleteFavorite(favorite());
  } else if (n == "tree_go") {
    t->GoToName(arg2);
  } else if (n == "tree_next") {
    // The tree's action is raised only when the selection moved.
    if (t->Next()) ActivateControl(t);
  } else if (n == "tree_prev") {
    if (t->Previous()) ActivateControl(t);
  } else if (n == "tree_expand") {
    t->ExpandAll();
  } else if (n == "tree_collapse") {
    t->CollapseAll();
  } else if (n == "tree_show_or_hide") {
    t->ToggleVisibleKeepPosition();
  } else if (n == "tree_open") {
    OpenTreeNode(t, arg2);
  }
  return true;
}

void TSkStract::OpenTreeNode(TSkTree* t, const std::string& target) {
  // A favourite names its node by the absolute index, a click by the value.
  int node = -1;
  // Only up to nine digits are read as an index, so stoi cannot overflow; "12" picks node 12 of a
  // tree with more than 12 nodes, while "1234567890" is looked up by name.
  if (!target.empty() && target.find_first_not_of("0123456789") == std::string::npos &&
      target.size() < 10)
    node = std::stoi(target);
  // An index outside the tree falls back to the selected node when its value matches the target,
  // or else to a search by name.
  if (node < 0 || node >= t->Model()->Count()) {
    node = t->SelectedNode();
    if (node < 0 || !TTreeModel::SameValue(t->Model()->Node(node).Value, target)) node = t->FindByName(target);
  }
  if (node < 0) return;
  // The node is revealed and focused only when it is not already selected; its page is shown
  // either way when it has a value, without raising the tree's action.
  if (node != t->SelectedNode()) {
    t->Reveal(node);
    t->Focus(node, false);
  }
  const std::string& value = t->Model()->Node(node).Value;
  if (!value.empty()) ShowPageOfTree(t, value);
}

bool TSkStract::RunTreeExCommand(const std::string& n, const std::string& arg1, const std::string& arg2) {
  // Unknown treeex_ names give false, and a missing tree counts as done.
  if (n != "treeex_add_favorite" && n != "treeex_go" && n != "treeex_check_all" &&
      n != "treeex_un_check_all" && n != "treeex_next" && n != "treeex_prev" &&
      n != "treeex_show_or_hide")
    return false;
  TSkTreeEx* t = GetTreeEx(arg1);
  if (!t) return true;
  if (n == "treeex_add_favorite") {
    const std::string entry = t->FavoriteEntry();
    if (!entry.empty()) AddFavorite(entry, false);
  } else if (n == "treeex_go") {
    t->GoToValue(arg2);
  } else if (n == "treeex_check_all") {
    t->CheckAll(true);
  } else if (n == "treeex_un_check_all") {
    t->CheckAll(false);
  } else if (n == "treeex_next") {
    // Unlike tree_next, moving an extended tree raises no action.
    t->Next();
  } else if (n == "treeex_prev") {
    t->Previous();
  } else if (n == "treeex_show_or_hide") {
    // The control's own flag, as the other toggles use it: isVisible() is false for every
    // control until its window is on screen, and inside a hidden parent.
    t->setVisible(t->isHidden());
  }
  return true;
}

void TSkStract::PrintImage(TSkImage* image) {
  // An image with no file name prints nothing.
  if (image->FileName.empty()) return;
  // A hidden page of the picture alone, on the picture's parent, previewed and then dropped.
  QWidget* owner = image->parentWidget() ? image->parentWidget() : window_;
  // The page lives on the stack and is destroyed when the modal preview returns.
  TSkHtml page(owner);
  page.hide();
  page.resize(owner->size());
  page.Viewer()->LoadFromString(image->PrintPage(), ProgramDir());
  PrintPreviewHtml(owner, page.Viewer(), false);
}

// The new window gets its own engine, which inherits the sandbox flag; a sandboxed engine builds
// and activates the window but never shows it, and the engine is destroyed before its window as
// the inner block ends.
void TSkStract::FormShow(const std::string& file) {
  auto form = std::make_unique<TfrmFORM>(window_);
  form->setWindowFlag(Qt::Window);
  {
    auto engine = std::make_unique<TSkStract>(form.get(), file);
    engine->Sandboxed = Sandboxed;
    engine->Build();
    engine->Activate();
    if (!Sandboxed) form->ShowModal();
  }
}

void TSkStract::MenuShow(const std::string& menuName, const std::string& button,
                         const RHelpAction& action) {
  TSkPopMenu* menu = GetPopMenu(menuName);
  if (!menu) return;
  // The history entries are refreshed before every showing.
  RefreshHistoryMenu(menu);
  int x = action.X, y = action.Y, height = action.Height;
  QWidget* opener = qobject_cast<QWidget*>(action.Sender.data());
  // A position from the sender takes precedence over the button argument; it counts as present
  // when any of x, y and height is non-zero.
  if (x == 0 && y == 0 && height == 0 && !button.empty()) {
    const bool saved = ShowErrors;
    // Lookup errors are silenced because either kind of button may hold the name; a single message
    // is given when neither does, and the menu then opens at the point (0, 0).
    ShowErrors = false;
    QWidget* target = GetButton(button);
    if (!target) target = GetSpeedButton(button);
    ShowErrors = saved;
    if (target) {
      opener = target;
      height = target->height();
      const QPoint origin = target->mapToGlobal(QPoint(0, 0));
      x = origin.x();
      y = origin.y();
    } else {
      ShowMessage(T1251("menu_show: в окне нет кнопки ") + button + T1251("; исправьте её имя в команде"));
    }
  }
  // The menu's top left is the opener's bottom-left corner in screen coordinates.
  menu->PopupFrom(opener, QPoint(x, y + height));
}

}  // namespace vedar
