#pragma once
#include <QMenu>
#include <QPointer>
#include <string>
#include <vector>

#include "skItem.h"

namespace vedar {

// A pop-up menu whose entries carry an action; also the history and favourites lists.
class TSkPopMenu : public QMenu {
  Q_OBJECT
 public:
  explicit TSkPopMenu(QWidget* parent = nullptr);

  std::string HistoryControl;
  bool HistoryForward = false;
  bool HistoryBack = false;
  bool HistoryFull = false;
  int CheckedIndex = -1;
  std::string GlobAction;
  int LeadingCount = 0;
  int TrailingCount = 0;
  int CaptionLength = 0;  // 0: captions are not shortened

  int Count() const { return static_cast<int>(items_.size()); }
  TSkItem* ItemAt(int index) const;
  // A caption of "-" makes a separator line.
  TSkItem* Append(const std::string& caption, const std::string& action,
                  const std::string& shortcutText = std::string());
  // Before the item at `index`; at the end when the index is past it.
  TSkItem* InsertAt(int index, const std::string& caption, const std::string& shortcutText,
                    const std::string& action);
  // Comparisons ignore case.
  TSkItem* FindByAction(const std::string& action) const;
  int RemoveByAction(const std::string& action);
  int RemoveByFavoriteKey(const std::string& key);
  void RemoveAt(int index);
  void Clear();
  // Ticks the item at `index` and no other; out of range ticks none.
  void SetChecked(int index);
  // Pops up at a screen point for the control that opened it (may be none). The opener saw the
  // mouse go onto the menu without a leave, so once the menu closes it is told the mouse left
  // unless the mouse is over it again.
  void PopupFrom(QWidget* opener, const QPoint& at);

 signals:
  void ItemClicked(vedar::TSkItem* item);

 private:
  TSkItem* Make(const std::string& caption, const std::string& action,
                const std::string& shortcutText);
  void ReleaseOpener();
  std::vector<TSkItem*> items_;
  QPointer<QWidget> opener_;
};

}  // namespace vedar
