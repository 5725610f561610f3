#pragma once
// The image strip of structure files (type list_img): a row of framed thumbnails drawn as an HTML
// table, the current one in a red frame, moved by a click, the arrows, Left/Right and two bound
// buttons.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "skButton.h"
#include "uText.h"

namespace vedar {

class TSkHtml;

class TListImg : public QWidget {
  Q_OBJECT
 public:
  explicit TListImg(QWidget* parent = nullptr);

  struct TItem {
    std::string Name;       // link target and key of the hint; empty: a bare picture
    std::string Thumbnail;  // resolved and lower-cased
  };

  int TopMargin = 1;
  int LeftMargin = 0;
  int RightMargin = 0;
  std::string Action;
  // The notice of a move: the action, "*" and the current name (the name alone without an
  // action). The engine hands it to its dispatcher.
  std::function<void(const std::string& notice)> OnNotice;
  bool Centred = false;
  std::string PrevArrow, PrevArrowAtStart, NextArrow, NextArrowAtEnd;

  TSkHtml* Html() const { return html_; }
  const std::vector<TItem>& Items() const { return items_; }
  const std::string& CurrentName() const { return currentName_; }
  int CurrentIndex() const { return currentIndex_; }
  TSkButton* NextButton() const { return next_; }
  TSkButton* PrevButton() const { return prev_; }
  // The hint shown now; empty while the pointer is off the thumbnails.
  std::string Hint() const;

  // color, center, scroll, load, next_gif, prev_gif; EConvertError for a bad colour.
  void SetKey(const std::string& key, const std::string& value);
  void Load(const std::string& fileName);
  void Fill(const TStringList& lines);
  // The page of the strip, as lines (empty without items).
  TStringList PageLines() const;
  void Render();
  void SelectIndex(int i);
  void SelectName(const std::string& name);
  void UpdateButtons();
  // Takes the button's click over: it moves the strip and no longer raises its own action.
  void BindButton(TSkButton* button, bool next);
  // A link of the strip's page: "next", "prev" or a thumbnail's name.
  void Command(std::string s);
  void Hover(const std::string& name);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Move(int step);

  TSkHtml* html_;
  std::string currentName_;
  int currentIndex_ = 0;
  QPointer<TSkButton> next_, prev_;
  std::vector<TItem> items_;
  std::vector<std::pair<std::string, std::string>> hints_;  // name, hint
};

}  // namespace vedar
