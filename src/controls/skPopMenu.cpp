/*
 * Implements the action menu. Its own list items_ is kept in the same order as the menu's actions,
 * so indices match, and CheckedIndex keeps pointing at the same item through inserts and removals.
 * Every entry is built by Make, which also connects its trigger to ItemClicked with the item.
 * PopupFrom records the opener. When the menu hides, a zero-delay timer runs ReleaseOpener, which
 * sends the opener a Leave event unless the pointer is back over it.
 */
#include "skPopMenu.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QKeySequence>
#include <QTimer>

#include "uUtils.h"

namespace vedar {

TSkPopMenu::TSkPopMenu(QWidget* parent) : QMenu(parent) {
  // After the menu is gone, so that the cursor's place is the one the person sees.
  connect(this, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, [this] { ReleaseOpener(); }); });
}

void TSkPopMenu::PopupFrom(QWidget* opener, const QPoint& at) {
  opener_ = opener;
  popup(at);
}

void TSkPopMenu::ReleaseOpener() {
  QWidget* opener = opener_;
  opener_ = nullptr;
  // Nothing happens without an opener or if the menu was shown again before the timer ran.
  // Clearing opener_ first means the release happens once per popup.
  if (!opener || isVisible()) return;
  if (opener->rect().contains(opener->mapFromGlobal(QCursor::pos()))) return;
  opener->setAttribute(Qt::WA_UnderMouse, false);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(opener, &leave);
  opener->update();
}

TSkItem* TSkPopMenu::ItemAt(int index) const {
  // An out-of-range index, including a negative one, gives null instead of failing.
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)] : nullptr;
}

TSkItem* TSkPopMenu::Make(const std::string& caption, const std::string& action,
                          const std::string& shortcutText) {
  auto* item = new TSkItem(this);
  item->Action = action;
  // A separator gets no text, so CaptionLength never applies to it.
  if (caption == "-") {
    item->setSeparator(true);
  } else {
    item->setText(ToQString(ShortenText(caption, CaptionLength)));
  }
  if (!shortcutText.empty()) {
    item->setShortcut(
        QKeySequence::fromString(ToQString(shortcutText), QKeySequence::PortableText));
    // Shown only: the window's hot-key table fires it, so it must not fire a second time.
    item->setShortcutContext(Qt::WidgetShortcut);
  }
  connect(item, &QAction::triggered, this, [this, item] { emit ItemClicked(item); });
  return item;
}

TSkItem* TSkPopMenu::Append(const std::string& caption, const std::string& action,
                            const std::string& shortcutText) {
  TSkItem* item = Make(caption, action, shortcutText);
  addAction(item);
  items_.push_back(item);
  return item;
}

TSkItem* TSkPopMenu::InsertAt(int index, const std::string& caption,
                              const std::string& shortcutText, const std::string& action) {
  // An index past the end appends, and a negative one inserts before the first item. Inserting at
  // or before the ticked item shifts CheckedIndex, so with item 2 ticked, inserting at 1 makes it
  // 3.
  if (index >= Count()) return Append(caption, action, shortcutText);
  index = std::max(index, 0);
  TSkItem* item = Make(caption, action, shortcutText);
  insertAction(items_[static_cast<size_t>(index)], item);
  items_.insert(items_.begin() + index, item);
  if (CheckedIndex >= index) ++CheckedIndex;
  return item;
}

TSkItem* TSkPopMenu::FindByAction(const std::string& action) const {
  for (TSkItem* item : items_)
    if (SameText(item->Action, action)) return item;
  return nullptr;
}

// Only the first case-insensitive match is removed. The result is the index it had, or -1 if none
// matched.
int TSkPopMenu::RemoveByAction(const std::string& action) {
  for (int i = 0; i < Count(); ++i)
    if (SameText(items_[static_cast<size_t>(i)]->Action, action)) {
      RemoveAt(i);
      return i;
    }
  return -1;
}

int TSkPopMenu::RemoveByFavoriteKey(const std::string& key) {
  for (int i = 0; i < Count(); ++i)
    if (SameText(items_[static_cast<size_t>(i)]->FavoriteKey, key)) {
      RemoveAt(i);
      return i;
    }
  return -1;
}

void TSkPopMenu::RemoveAt(int index) {
  TSkItem* item = ItemAt(index);
  if (!item) return;
  items_.erase(items_.begin() + index);
  removeAction(item);
  // Removing the ticked item clears the tick, and removing an earlier item moves the tick down by
  // one.
  delete item;
  if (CheckedIndex == index)
    CheckedIndex = -1;
  else if (CheckedIndex > index)
    --CheckedIndex;
}

void TSkPopMenu::Clear() {
  for (TSkItem* item : items_) {
    removeAction(item);
    delete item;
  }
  items_.clear();
  CheckedIndex = -1;
}

void TSkPopMenu::SetChecked(int index) {
  CheckedIndex = ItemAt(index) ? index : -1;
  // Only the ticked item is made checkable, so the others show no check mark at all.
  for (int i = 0; i < Count(); ++i) {
    TSkItem* item = items_[static_cast<size_t>(i)];
    item->setCheckable(i == CheckedIndex);
    item->setChecked(i == CheckedIndex);
  }
}

}  // namespace vedar
