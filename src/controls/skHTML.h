#pragma once
// The HTML control of structure files: links become actions, pictures open enlarged, linked
// trees and a title label follow the page, and the page can be scrolled by dragging.
#include <QPointer>
#include <functional>
#include <string>

#include "uHTMLEx.h"

namespace vedar {

class TSkTreeEx;
class TSkTree;
class TSkLabel;
class TSkPopMenu;
struct RHelpAction;

class TSkHtml : public THtmlEx {
  Q_OBJECT
 public:
  explicit TSkHtml(QWidget* parent = nullptr);

  std::string Action;
  bool MoveCursor = false;
  // The engine's command dispatcher (the image strip sets its own).
  std::function<void(const std::string& action)> OnAction;
  bool PicturesInWindow = true;
  QPointer<TSkTreeEx> LinkedTreeEx;
  QPointer<TSkTree> LinkedTree;
  QPointer<TSkLabel> TitleLabel;
  QPointer<TSkPopMenu> Menu;
  int MinWidthValue = 0;
  int MinHeightValue = 0;

  void SetMoveCursor(bool on);
  void FollowPage(const std::string& name);
  // Shows a page made of the picture alone; returns the picture's full name.
  std::string ShowPicturePage(const std::string& baseFile, const std::string& picture);
  void ShowCentred(const std::string& text, const std::string& alignment);
  void UpdateTitle();
  // What a click on a link does; true when the click was handled here.
  bool HandleLink(const std::string& url);

  // Shows a picture of a link; the engine sets it to the enlarged-picture window. Unset: the
  // picture page in the control.
  std::function<void(const std::string& baseFile, const std::string& picture)> ShowPictureWindow;

 private:
  void Raise(const std::string& action);

  int dragX_ = 0;
  int dragY_ = 0;
  bool dragging_ = false;
};

}  // namespace vedar
