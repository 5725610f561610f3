// The enlarged-picture window.
#include "uViewPic.h"

#include <QApplication>
#include <QScreen>

#include "gPack.h"
#include "gPackUtils.h"
#include "skCommand.h"
#include "skHTML.h"
#include "skImage.h"
#include "skUseStract.h"
#include "skUtils.h"
#include "uGridHtml.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "uPicture.h"
#include "uText.h"
#include "uUtils.h"

namespace vedar {

namespace {

ViewPicShowHook& ShowHook() {
  static ViewPicShowHook hook;
  return hook;
}

// The name with its extension (from the last '.') replaced.
std::string ChangeFileExt(const std::string& name, const std::string& ext) {
  const std::string old = ExtractFileExt(name);
  return name.substr(0, name.size() - old.size()) + ext;
}

}  // namespace

TfrmViewPic::TfrmViewPic(QWidget* parent) : TSkForm(parent) {
  setWindowFlag(Qt::Window);
  SetCaption(ToQString(T1251("Увеличенное изображение")));
  resize(234, 156);
  if (!PackFileExists("struct_viewpic.txt")) return;
  engine_ = std::make_unique<TSkStract>(this, "struct_viewpic.txt");
  engine_->OnAction = [this](void*, const RHelpAction& a) { HandleAction(a); };
  engine_->UserData = this;
  engine_->Build();
  engine_->Activate();
  Html = engine_->GetHtml("html");
  if (Html) {
    Html->SetMoveCursor(Html->MoveCursor);
    Html->Viewer()->SetNoSelect(true);
    Html->PicturesInWindow = false;  // a picture in the enlarged window opens nothing further
  }
}

TfrmViewPic::~TfrmViewPic() { engine_.reset(); }

void TfrmViewPic::ShowPicture(const std::string& baseFile, const std::string& pictureName) {
  BaseFile = baseFile.empty() ? ProgramDir() : baseFile;
  PictureName = pictureName;
  PicturePath = ExpandRelativePath(pictureName, ExtractFilePath(BaseFile));
  if (!Html) return;
  {
    const TPack pack(PicturePath);
    pictureSize_ = PictureSize(pack.Bytes());
    // A picture too large to be shown is refused by the page; the window is not made for it.
    if (!PictureSizeAllowed(pictureSize_)) pictureSize_ = QSize();
  }
  const std::string capFile = ChangeFileExt(PicturePath, ".cap");
  if (PackFileExists(capFile)) {
    const std::unique_ptr<TStringList> lines = LoadStringList(capFile);
    if (lines && !lines->empty()) SetCaption(ToQString((*lines)[0]));
  }

  // A window not shown yet lays its content out only when asked: the frame's share of the needed
  // size comes from the layout of now.
  SyncClientArea();
  const QSize needed = NeededSize();
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, needed.width(), needed.height());
  if (work.width() >= needed.width() && work.height() >= needed.height()) {
    setWindowState(Qt::WindowNoState);
    // The window's own smallest size (its buttons' room, from the structure file) still holds.
    const QSize size = needed.expandedTo(minimumSize());
    setMinimumSize(size);
    resize(size);
    SyncClientArea();
  } else {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    SetBorderNone(true);
    setWindowState(Qt::WindowMaximized);
  }
  // The page is the picture alone, without the body's margins, centred across the view and, in a
  // window taller than the picture, down it: a view of the picture's size needs no scroll bar.
  const int room = Html->height() - pictureSize_.height();
  const int top = pictureSize_.isValid() && room > 0 ? room / 2 : 0;
  Html->Viewer()->LoadFromString("<body style=\"margin:0\"><img src=\"" + HtmlText(PicturePath) +
                                     "\" style=\"display:block;margin:" + std::to_string(top) +
                                     "px auto 0 auto\"></body>",
                                 ProgramDir());
  Html->SyncBars();
}

QSize TfrmViewPic::NeededSize() const {
  if (!Html) return size();
  // The picture's own size from its header, whatever the page holds now.
  const QSize page = pictureSize_.isValid()
                         ? pictureSize_
                         : QSize(Html->Viewer()->DocumentWidth(), Html->Viewer()->DocumentHeight());
  return {page.width() + (width() - Html->width()), page.height() + (height() - Html->height())};
}

void TfrmViewPic::HandleAction(const RHelpAction& action) {
  const TSkCommand parsed(action.Action);
  if (parsed.Count() == 0) return;
  const std::string& name = parsed.Command(0).Name;
  // The picture is the one the window shows: the link's name resolved against its page.
  try {
    if (name == "save_as") {
      const std::string ext = ExtractFileExt(PictureName);
      const std::string target = AskSaveFileName("*" + ext + "|*" + ext + "|*.*|*.*", ext,
                                                 ExtractFileName(PicturePath));
      if (target.empty()) return;
      const std::unique_ptr<TPack> pack = OpenPackStream(PicturePath);
      const std::string& bytes = pack ? pack->Bytes() : std::string();
      if (!WriteOsFileAtomically(OsPath(target), bytes))
        ShowMessage(Message{MessageKind::Error, {}, T1251("Не удалось сохранить рисунок в файл ") + ShownPath(target)});
    } else if (name == "wallpaper") {
      const std::unique_ptr<QImage> bitmap = LoadBitmapFile(PicturePath);
      const std::string target = WindowsDir() + "Sailboat.bmp";
      if (!WriteBitmapFile(*bitmap, target)) {
        ShowMessage(Message{MessageKind::Error, {}, T1251("Не удалось записать файл обоев ") + ShownPath(target)});
        return;
      }
      SetWallpaper(target, false);
    } else {
      ShowMessage(name);
    }
  } catch (const std::exception& e) {
    ShowMessage(Message{MessageKind::Error, {}, e.what()});
  }
}

void ShowPictureWindow(const std::string& baseFile, const std::string& pictureName) {
  TfrmViewPic window(QApplication::activeWindow());
  window.ShowPicture(baseFile, pictureName);
  if (ShowHook())
    ShowHook()(window);
  else
    window.ShowModal();
}

ViewPicShowHook SetViewPicShowHook(ViewPicShowHook hook) {
  ViewPicShowHook previous = std::move(ShowHook());
  ShowHook() = std::move(hook);
  return previous;
}

}  // namespace vedar
