// The enlarged-picture window.
#include "uViewPic.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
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
#include "uText.h"
#include "uUtils.h"

namespace vedar {

namespace {

// The default margin of a page's body.
constexpr int kPageMargin = 8;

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
  Html->Viewer()->LoadFromString("<img src=\"" + HtmlText(PicturePath) + "\">",
                                 ProgramDir());
  Html->SyncBars();

  const std::string capFile = ChangeFileExt(PicturePath, ".cap");
  if (PackFileExists(capFile)) {
    const std::unique_ptr<TStringList> lines = LoadStringList(capFile);
    if (lines && !lines->empty()) SetCaption(ToQString((*lines)[0]));
  }

  const QSize needed = NeededSize();
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, needed.width(), needed.height());
  if (work.width() >= needed.width() && work.height() >= needed.height()) {
    setWindowState(Qt::WindowNoState);
    setMinimumSize(needed);
    resize(std::max(width(), needed.width()), std::max(height(), needed.height()));
  } else {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    SetBorderNone(true);
    setWindowState(Qt::WindowMaximized);
  }
}

QSize TfrmViewPic::NeededSize() const {
  if (!Html) return size();
  // The page is laid out at the window's present width, so its extent can be short of the
  // picture: the picture's own size (read from its header) with the page's margins counts too.
  QSize page(Html->Viewer()->DocumentWidth(), Html->Viewer()->DocumentHeight());
  const TPack pack(PicturePath);
  QByteArray bytes = QByteArray::fromRawData(pack.Bytes().data(), static_cast<qsizetype>(pack.Bytes().size()));
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer);
  const QSize picture = reader.size();
  if (picture.isValid()) page = page.expandedTo(picture + QSize(2 * kPageMargin, 2 * kPageMargin));
  return {page.width() + (width() - Html->width()) + 1, page.height() + (height() - Html->height()) + 1};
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
        ShowMessage(Message{MessageKind::Error, {}, T1251("Не удалось сохранить рисунок в файл ") + target});
    } else if (name == "wallpaper") {
      const std::unique_ptr<QImage> bitmap = LoadBitmapFile(PicturePath);
      const std::string target = WindowsDir() + "Sailboat.bmp";
      if (!WriteBitmapFile(*bitmap, target)) {
        ShowMessage(Message{MessageKind::Error, {}, T1251("Не удалось записать файл обоев ") + target});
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
