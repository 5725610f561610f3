// Menus built from their sections, history menus, favourites and the registry values.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "skForm.h"
#include "skHTML.h"
#include "skItem.h"
#include "skPopMenu.h"
#include "skTreeView.h"
#include "skTreeViewEx.h"
#include "skUseStract.h"
#include "skUtils.h"
#include "uMessages.h"
#include "uRegistry.h"

namespace vedar {
namespace {

// Upper bound on favourites: the stored list is trimmed back to this size, each favourite menu
// keeps at most this many items between its leading and trailing items, and SaveFavorites clears
// registry slots below it.
constexpr int kMaxFavorites = 20;

std::string CaptionOf(const std::string& entry) { return TextBefore(entry, "="); }

// The payload is everything after the first "=", e.g. "Home=index.htm" gives "index.htm"; an entry
// without "=" gives an empty payload.
std::string PayloadOf(const std::string& entry) {
  const size_t eq = entry.find('=');
  return eq == std::string::npos ? std::string() : entry.substr(eq + 1);
}

// Case-insensitive substring test; AddFavorite uses it to reject an entry already contained in a
// stored one, and DeleteFavorite uses it to find the entry to drop.
bool ContainsText(const std::string& haystack, const std::string& needle) {
  return LowerCase(haystack).find(LowerCase(needle)) != std::string::npos;
}

}  // namespace

// Reads the section's keys once, applies the option keys, then appends items from two parallel
// caption/action/key lists; an empty or missing section leaves the menu untouched.
void TSkStract::BuildMenu(TSkPopMenu* menu, const std::string& section) {
  TStringList keys;
  ini_->ReadSection(section, keys);
  if (keys.empty()) return;
  auto has = [&](const char* key) {
    for (const std::string& k : keys)
      if (SameText(k, key)) return true;
    return false;
  };
  // Either glob_action alone, or caption and action together, make a menu; a section with caption
  // but neither action nor glob_action only shows the message.
  if (!has("glob_action") && (!has("caption") || !has("action"))) {
    ShowMessage(T1251("Для меню ") + section + T1251(" надо указать все параметры:") + "\r\n" +
                T1251("Caption, Action и можно Key"));
    return;
  }
  // checkGiven tells an explicit check=-1 apart from no check key at all.
  bool checkGiven = false;
  int check = -1;
  for (const std::string& rawKey : keys) {
    const std::string key = LowerCase(rawKey);
    const std::string value = ini_->ReadString(section, rawKey, "");
    // A value that fails to convert is reported through ReportKeyError, and the loop goes on with
    // the next key.
    try {
      if (key == "glob_action") menu->GlobAction = value;
      else if (key == "check") check = StrToInt(value), checkGiven = true;
      else if (key == "menu_system") {
        if (TextToBool(value, false)) window_->SetSystemMenu(menu);
      } else if (key == "length") menu->CaptionLength = StrToInt(value);
      else if (key == "favorite") {
        // FavoriteMenus collects the favourite sections joined by ";", e.g. "fav1;fav2".
        if (TextToBool(value, false)) FavoriteMenus += (FavoriteMenus.empty() ? "" : ";") + section;
      } else if (key == "history_back") menu->HistoryControl = value, menu->HistoryBack = true;
      else if (key == "history_prev") menu->HistoryControl = value, menu->HistoryForward = true;
      else if (key == "history_full") menu->HistoryControl = value, menu->HistoryFull = true;
    } catch (const std::exception& e) {
      ReportKeyError(section, key, value, e);
    }
  }
  // Each CutAtFirst takes the next ";" piece off its list, and captions alone decide the count.
  // For caption="Open;Save", action="open_file", key="Ctrl+O", Open gets open_file and Ctrl+O,
  // while Save gets GlobAction and no shortcut.
  auto items = [&](const char* captionKey, const char* actionKey, const char* shortcutKey) {
    std::string captions = ini_->ReadString(section, captionKey, "");
    std::string actions = ini_->ReadString(section, actionKey, "");
    std::string shortcuts = ini_->ReadString(section, shortcutKey, "");
    int count = 0;
    while (!captions.empty()) {
      const std::string caption = CutAtFirst(captions, ";");
      std::string action = CutAtFirst(actions, ";");
      const std::string shortcut = CutAtFirst(shortcuts, ";");
      if (action.empty()) action = menu->GlobAction;
      menu->Append(caption, action, shortcut);
      if (!shortcut.empty()) window_->AddHotKey(shortcut + "*" + action);
      ++count;
    }
    return count;
  };
  // These counts mark where favourites go: AddFavorite inserts them after the leading items and
  // above the trailing ones.
  menu->LeadingCount = items("caption", "action", "key");
  menu->TrailingCount = items("last_caption", "last_action", "last_key");
  // The tick is set after the items exist, so the index refers to an appended item.
  if (checkGiven) {
    menu->CheckedIndex = check;
    menu->SetChecked(check);
  }
}

// Returns false for a menu without any history key, so other menus are left as they are; otherwise
// the menu is rebuilt from scratch.
bool TSkStract::RefreshHistoryMenu(TSkPopMenu* menu) {
  if (!menu->HistoryBack && !menu->HistoryForward && !menu->HistoryFull) return false;
  menu->Clear();
  // The control may be either an HTML view or a tree, so lookup errors are silenced while both are
  // tried, then the old setting is restored.
  const bool saved = ShowErrors;
  ShowErrors = false;
  TSkHtml* html = GetHtml(menu->HistoryControl);
  TSkTree* tree = html ? nullptr : GetTree(menu->HistoryControl);
  ShowErrors = saved;
  const std::string name = menu->HistoryControl;
  auto item = [&](const std::string& caption, const std::string& action) {
    menu->Append(caption, action, "");
  };
  if (html) {
    const THtmlViewer* v = html->Viewer();
    const TStringList& files = v->History();
    const TStringList& titles = v->TitleHistory();
    const int current = v->HistoryIndex();
    // Uses the page title when there is one, otherwise the file; the action carries the history
    // index and the glob action formatted with the file.
    auto entry = [&](int n) {
      const std::string file = n < static_cast<int>(files.size()) ? files[static_cast<size_t>(n)] : "";
      const std::string title = n < static_cast<int>(titles.size()) ? titles[static_cast<size_t>(n)] : file;
      item(title.empty() ? file : title, "html_go_history*" + name + "*" + std::to_string(n) + "//" +
                                             FormatAction(menu->GlobAction, file, true));
    };
    // Back lists the indices above the current one, and forward lists those below it; the current
    // entry itself appears in neither.
    if (menu->HistoryBack)
      for (int n = current + 1; n < static_cast<int>(files.size()); ++n) entry(n);
    if (menu->HistoryForward)
      for (int n = 0; n < current; ++n) entry(n);
  } else if (tree) {
    const int current = tree->HistoryPosition;
    const int count = static_cast<int>(tree->HistoryNodes.size());
    const int selected = tree->SelectedNode();
    auto entry = [&](int n, bool tick) {
      const int node = tree->HistoryEntry(n);
      if (node < 0 || node >= tree->Model()->Count()) return;  // no longer leads to a node
      const std::string caption =
          n < static_cast<int>(tree->HistoryCaptions.size()) ? tree->HistoryCaptions[static_cast<size_t>(n)] : "";
      TSkItem* it = menu->Append(caption, "tree_go_history*" + name + "*" + std::to_string(n), "");
      // One tick: the entry the history stands at, a node visited twice is ticked once.
      if (tick && n == current && node == selected) {
        it->setCheckable(true);
        it->setChecked(true);
      }
    };
    if (menu->HistoryBack)
      for (int n = current + 1; n < count; ++n) entry(n, false);
    if (menu->HistoryForward)
      for (int n = 0; n < current; ++n) entry(n, false);
    // Only the full list passes tick, so only it can mark the current entry.
    if (menu->HistoryFull)
      for (int n = 0; n < count; ++n) entry(n, true);
  }
  return true;
}

// The new entry goes to the front of the list, then an item is inserted into each menu named in
// FavoriteMenus.
void TSkStract::AddFavorite(const std::string& entry, bool checkCaption) {
  if (FavoriteMenus.empty()) {
    ReportError(T1251("AddFavorite. Укажите меню которое хранит избранное (favorite)"));
    return;
  }
  // The list is created on first use, and SaveFavorites destroys it again.
  if (!Favorites) Favorites = std::make_unique<TStringList>();
  for (const std::string& e : *Favorites)
    if (ContainsText(e, entry)) return;
  if (checkCaption)
    for (const std::string& e : *Favorites)
      if (SameText(CaptionOf(e), CaptionOf(entry))) return;
  Favorites->insert(Favorites->begin(), entry);
  // The oldest entry drops only after a replaced one went, so a full list stays full and in step
  // with its menus.
  struct Trim {
    TStringList& list;
    ~Trim() {
      if (static_cast<int>(list.size()) > kMaxFavorites) list.pop_back();
    }
  } trim{*Favorites};
  const std::string caption = CaptionOf(entry);
  const std::string payload = PayloadOf(entry);

  std::string names = FavoriteMenus;
  while (!names.empty()) {
    const std::string name = CutAtFirst(names, ";");
    TSkPopMenu* menu = GetPopMenu(name);
    if (!menu) continue;
    // Any return here or below still runs Trim.
    if (menu->GlobAction.empty()) {
      ReportError(name + T1251(".AddFavorite. Пропишите в меню glob_action для работы избранного"));
      return;
    }
    std::string action;
    // With glob_action "nil", the payload itself is the action, and a payload already in the menu
    // stops the whole call.
    if (!SameText(menu->GlobAction, "nil")) {
      action = FormatAction(menu->GlobAction, payload, true);
      if (menu->FindByAction(action)) {
        menu->RemoveByAction(action);
        // The same page under another caption: its older entry goes.
        for (size_t i = 1; i < Favorites->size(); ++i)
          if (PayloadOf((*Favorites)[i]) == payload) {
            Favorites->erase(Favorites->begin() + static_cast<long>(i));
            break;
          }
      }
    } else {
      if (menu->FindByAction(payload)) return;
      action = payload;
    }
    // Inserting at LeadingCount puts the newest favourite first. With LeadingCount 2,
    // TrailingCount 1 and 20 favourites, Count reaches 24 > 23, so the item at 22, the last
    // favourite, goes.
    TSkItem* item = menu->InsertAt(menu->LeadingCount, caption, "", action);
    item->FavoriteKey = payload;
    if (menu->Count() > menu->LeadingCount + menu->TrailingCount + kMaxFavorites)
      menu->RemoveAt(menu->Count() - menu->TrailingCount - 1);
  }
}

// Only the first list entry containing text is removed; menu items go by their FavoriteKey.
void TSkStract::DeleteFavorite(const std::string& text) {
  if (!Favorites) return;
  auto it = std::find_if(Favorites->begin(), Favorites->end(),
                         [&](const std::string& e) { return ContainsText(e, text); });
  if (it == Favorites->end()) return;
  Favorites->erase(it);
  std::string names = FavoriteMenus;
  while (!names.empty()) {
    const std::string name = CutAtFirst(names, ";");
    if (TSkPopMenu* menu = GetPopMenu(name)) menu->RemoveByFavoriteKey(text);
  }
}

// Reads favorite_20 down to favorite_0. Each is inserted at the front, so favorite_0 ends up
// first, as SaveFavorites wrote it; captions are not checked, so no saved entry is lost to a
// same-caption one.
void TSkStract::ReadFavorite() {
  if (FavoriteMenus.empty()) return;
  if (RegKey.empty()) {
    ReportError(T1251("ReadFavorite. Укажите путь в реестре (reg_dat для form)"));
    return;
  }
  for (int n = kMaxFavorites; n >= 0; --n) {
    const std::string value = RegReadString(RegKey, "favorite_" + std::to_string(n));
    if (!value.empty()) AddFavorite(value, false);
  }
}

void TSkStract::SaveFavorites() {
  if (!Favorites) return;
  const int count = static_cast<int>(Favorites->size());
  // Slots are written in list order, so slot 0 holds the newest entry.
  for (int n = 0; n < count; ++n) WriteReg("favorite_" + std::to_string(n), (*Favorites)[static_cast<size_t>(n)]);
  // Leftover slots from a longer earlier save are deleted, but only when the slot just past the
  // new count exists. For example, saving 3 after 5 deletes favorite_3 up to favorite_19.
  if (!RegKey.empty() && count < kMaxFavorites &&
      RegValueExists(RegKey, "favorite_" + std::to_string(count)))
    for (int n = count; n < kMaxFavorites; ++n)
      if (RegValueExists(RegKey, "favorite_" + std::to_string(n)))
        RegDeleteValue(RegKey, "favorite_" + std::to_string(n));
  Favorites.reset();
}

namespace {

// Page names never hold "|" (no system allows it in a file name).
constexpr char kTickSeparator = '|';

// One registry value per tree, named after the tree's object name.
std::string TicksName(const QObject& tree) { return "checked_" + FromQString(tree.objectName()); }

}  // namespace

// Stores each ticked tree's ticked node values joined by "|", e.g. "a.htm|b.htm". Nodes without a
// Value are skipped because FindByValue could not find them again, and a tree with no ticks has
// its stored value deleted so old ticks do not return.
void TSkStract::SaveTicks() {
  if (RegKey.empty()) return;
  for (const QPointer<QObject>& o : kinds_[static_cast<size_t>(TKind::TreeEx)]) {
    // Entries whose object is gone, or is not a TSkTreeEx, cast to null and are skipped.
    auto* tree = qobject_cast<TSkTreeEx*>(o.data());
    if (!tree || !tree->Model()->CheckBoxes()) continue;
    std::string ticks;
    const TTreeModel& model = *tree->Model();
    for (int node = 0; node < model.Count(); ++node)
      if (model.Node(node).Checked && !model.Node(node).Value.empty())
        ticks += (ticks.empty() ? "" : std::string(1, kTickSeparator)) + model.Node(node).Value;
    const std::string name = TicksName(*tree);
    if (!ticks.empty())
      RegWriteString(RegKey, name, ticks);
    else if (RegValueExists(RegKey, name))
      RegDeleteValue(RegKey, name);
  }
}

// Only adds ticks; nodes already ticked but not stored stay ticked.
void TSkStract::RestoreTicks() {
  if (RegKey.empty()) return;
  for (const QPointer<QObject>& o : kinds_[static_cast<size_t>(TKind::TreeEx)]) {
    auto* tree = qobject_cast<TSkTreeEx*>(o.data());
    if (!tree || !tree->Model()->CheckBoxes()) continue;
    std::string ticks = RegReadString(RegKey, TicksName(*tree));
    while (!ticks.empty()) {
      const std::string value = CutAtFirst(ticks, std::string(1, kTickSeparator));
      // A page the contents no longer hold is passed over.
      if (const int node = tree->FindByValue(value); node >= 0) tree->Model()->SetChecked(node, true);
    }
  }
}

void TSkStract::SavePosition() {
  const QRect g = window_->geometry();
  // The saved order is top;left;width;height;maximised, with top first.
  WriteReg("pos_" + FromQString(window_->objectName()),
           std::to_string(g.top()) + ";" + std::to_string(g.left()) + ";" + std::to_string(g.width()) +
               ";" + std::to_string(g.height()) + ";" + (window_->IsMaximized() ? "1" : "0"));
}

void TSkStract::RestorePosition() {
  std::string value = ReadReg("pos_" + FromQString(window_->objectName()));
  const std::string top = CutAtFirst(value, ";"), left = CutAtFirst(value, ";"),
                    width = CutAtFirst(value, ";"), height = CutAtFirst(value, ";");
  const std::string maximised = CutAtFirst(value, ";");
  if (top.empty() || left.empty() || width.empty() || height.empty()) return;
  // QRect takes left before top, so "10;20;800;600;1" becomes x=20, y=10, 800x600, then maximised.
  const QRect r(StrToInt(left), StrToInt(top), StrToInt(width), StrToInt(height));
  // Only a sound place that a screen can show is taken back.
  if (r.width() < 100 || r.height() < 50) return;
  // The rectangle must lie wholly inside one screen's available area, so a window spanning two
  // screens is not restored.
  bool fits = false;
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().contains(r)) fits = true;
  if (!fits) return;
  window_->setGeometry(r);
  window_->PositionSet = true;
  // ToggleMaximize flips the state, so it is called only when the window is not already maximised.
  if (maximised == "1" && !window_->IsMaximized()) window_->ToggleMaximize();
}

// Without RegKey, nothing is written and an error is reported; ReadReg below returns an empty
// string in the same case.
void TSkStract::WriteReg(const std::string& name, const std::string& value) {
  if (RegKey.empty()) {
    ReportError(T1251("WriteReg. Укажите путь в реестре (reg_dat для form)"));
    return;
  }
  RegWriteString(RegKey, name, value);
}

std::string TSkStract::ReadReg(const std::string& name) {
  if (RegKey.empty()) {
    ReportError(T1251("WriteReg. Укажите путь в реестре (reg_dat для form)"));
    return {};
  }
  return RegReadString(RegKey, name);
}

}  // namespace vedar
