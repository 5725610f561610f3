#pragma once
// The enlarged-picture window: a picture of a page's link shown large in the window of
// struct_viewpic.txt, titled by the caption file beside it, saved under a new name or made the
// wallpaper. It is a window that an engine builds, so it is linked with the engine.
#include <functional>
#include <memory>
#include <string>

#include "skForm.h"

namespace vedar {

class TSkHtml;
class TSkStract;
struct RHelpAction;

class TfrmViewPic : public TSkForm {
  Q_OBJECT
 public:
  explicit TfrmViewPic(QWidget* parent = nullptr);
  ~TfrmViewPic() override;

  TSkHtml* Html = nullptr;
  std::string PictureName;
  std::string BaseFile;
  // The picture's name resolved against the page's folder.
  std::string PicturePath;

  void ShowPicture(const std::string& baseFile, const std::string& pictureName);
  void HandleAction(const RHelpAction& action);
  TSkStract* Engine() const { return engine_.get(); }
  // The size the window asks for to show the picture whole.
  QSize NeededSize() const;

 private:
  std::unique_ptr<TSkStract> engine_;
  QSize pictureSize_;  // from the picture's header; invalid when unknown
};

// Opens the window modally for a picture of the page baseFile (empty: the program folder).
void ShowPictureWindow(const std::string& baseFile, const std::string& pictureName);

// Replaces the modal showing (tests, headless runs): the hook gets the window ready to show;
// an empty function restores modal showing.
using ViewPicShowHook = std::function<void(TfrmViewPic& window)>;
ViewPicShowHook SetViewPicShowHook(ViewPicShowHook hook);

}  // namespace vedar
