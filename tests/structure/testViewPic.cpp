// The enlarged-picture window: opened by a picture link of a page, the picture beside the page,
// its caption file, the size it asks for, and its save and wallpaper commands.
#include <QImage>
#include <cstdlib>

#include "skHTML.h"
#include "skUtils.h"
#include "stractSupport.h"
#include "uJpeg.h"
#include "uRegistry.h"
#include "uUtils.h"
#include "uViewPic.h"

using namespace vedar;
using namespace vedar::test;

namespace {

// Fixture that packs a small archive with two window layouts, one lesson page, its picture and a
// caption file, and hooks the showing of the picture window so each test can read what the window
// was set up with and drive it through onShow.
class ViewPic : public StractTest {
 protected:
  // The archive is written to the test folder and opened before the hook is set, so every layout
  // and page looked up below resolves from it.
  void SetUp() override {
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    jpeg = EncodeJpeg(picture, 90);
    std::vector<RawEntry> entries;
    auto add = [&](const std::string& name, const std::string& bytes) {
      RawEntry e;
      e.name = name;
      e.content = bytes;
      entries.push_back(e);
    };
    add("struct_main.txt", "[w]\ntype=form\n[html]\ntype=html\nalign=client\n");
    // The picture window asks for at least 300 by 200; the size test compares against these
    // numbers.
    add("struct_viewpic.txt",
        "[w]\ntype=form\nmin_width=300\nmin_height=200\n[html]\ntype=html\nalign=client\n"
        "[but_save]\ntype=button\nalign=bottom\naction=save_as\n");
    add("content\\lesson1\\page.htm", "<html><body><a href=\"pic\\a.jpg\">a</a></body></html>");
    add("content\\lesson1\\pic\\a.jpg", jpeg);
    // The caption file holds two lines; only the first is expected as the window title.
    add("content\\lesson1\\pic\\a.cap", T1251("Маятник\r\nвторая строка\r\n"));
    dir.Write(QStringLiteral("interface.dat"), BuildArchive(entries));
    ASSERT_TRUE(OpenPack(dir.Name() + "interface.dat"));
    // The hook it replaces is kept so TearDown can restore it; onShow runs last, after the fields
    // are filled, and may show or drive the window.
    previous = SetViewPicShowHook([this](TfrmViewPic& window) {
      ++shown;
      caption = FromQString(window.windowTitle());
      path = window.PicturePath;
      needed = window.NeededSize();
      minimum = window.minimumSize();
      if (onShow) onShow(window);
    });
  }
  void TearDown() override {
    SetViewPicShowHook(previous);
    StractTest::TearDown();
  }
  std::string jpeg;
  ViewPicShowHook previous;
  // Set per test; left empty, the hook only records.
  std::function<void(TfrmViewPic&)> onShow;
  int shown = 0;
  std::string caption, path;
  QSize needed, minimum;
};

}  // namespace

// The link is relative, so it resolves against the folder of the loaded page, content\lesson1\.
TEST_F(ViewPic, APictureLinkOpensThePictureBesideThePageTitledByItsCaptionFile) {
  Window w("struct_main.txt");
  auto* html = w.Get<TSkHtml>("html");
  ASSERT_NE(html, nullptr);
  html->LoadFile("content\\lesson1\\page.htm");
  EXPECT_TRUE(html->HandleLink("pic\\a.jpg"));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(path, "content\\lesson1\\pic\\a.jpg");
  EXPECT_EQ(caption, T1251("Маятник"));
  // Following the link opens the window directly; no action reaches the main window.
  EXPECT_TRUE(w.actions.empty());
}

// The box of the pixels of one colour in a grab of the widget.
QRect ColourBox(QWidget* widget, QColor colour) {
  const QImage image = widget->grab().toImage();
  // Uniting single-pixel rects grows the box from the null rect it starts as; a colour missing
  // from the grab leaves it null.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) box |= QRect(x, y, 1, 1);
  return box;
}

TEST_F(ViewPic, TheWindowTakesThePictureSizeAndShowsItCentredWithoutScrollBars) {
  struct Case {
    const char* file;
    QSize picture;
  };
  // The three sizes cover a picture above both smallest dimensions, below both, and above only in
  // height.
  const Case cases[] = {
      {"wide.png", {420, 260}},   // larger than the window's smallest size: the window fits it
      {"small.png", {40, 30}},    // smaller: the window keeps its smallest size, the picture centred
      {"tall.png", {150, 380}},
  };
  for (const Case& c : cases) {
    QImage picture(c.picture, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 128));
    ASSERT_TRUE(picture.save(dir.Os() + "/" + c.file, "PNG"));
    QSize window, viewport;
    QRect shown;
    int scroll = -1;
    // Showing and processing events lets the layout settle before sizes and the grab are read; the
    // hook calls this while the window is alive.
    onShow = [&](TfrmViewPic& w) {
      w.show();
      QApplication::processEvents();
      window = w.size();
      viewport = w.Html->Viewer()->viewport()->size();
      scroll = w.Html->Viewer()->HScrollMax() + w.Html->Viewer()->VScrollMax();
      shown = ColourBox(w.Html->Viewer()->viewport(), QColor(0, 128, 128));
    };
    // The picture path is absolute and the page empty, so the file is read from disk rather than
    // from the archive.
    ShowPictureWindow("", dir.Name() + c.file);
    // The viewport is never smaller than the picture: for small.png (40x30) it stays larger, for
    // wide.png (420x260) it equals it.
    EXPECT_EQ(viewport, c.picture.expandedTo(viewport)) << c.file;
    // needed is recorded by the hook; the window is that size raised to the 300x200 minimum, so a
    // 40x30 picture gives a 300x200 window.
    EXPECT_EQ(window, needed.expandedTo(QSize(300, 200))) << c.file;
    // For tall.png (150x380) only the height passes 200, so the viewport height equals 380 while
    // its width is set by the window's minimum.
    if (c.picture.width() >= 300 || c.picture.height() >= 200) {
      EXPECT_TRUE(viewport.width() == c.picture.width() || viewport.height() == c.picture.height()) << c.file;
    }
    EXPECT_EQ(scroll, 0) << c.file;
    // A teal box of exactly the picture size means the picture is neither scaled nor clipped; a
    // zero scroll range means no scroll bars.
    EXPECT_EQ(shown.size(), c.picture) << c.file;
    // One pixel either way allows for an odd difference between the sizes.
    EXPECT_LE(std::abs(shown.center().x() - QRect(QPoint(), viewport).center().x()), 1) << c.file;
    EXPECT_LE(std::abs(shown.center().y() - QRect(QPoint(), viewport).center().y()), 1) << c.file;
  }
}

TEST_F(ViewPic, SavesTheBytesUnchangedAndWritesTheWallpaperBitmap) {
  onShow = [&](TfrmViewPic& window) {
    // The save hook stands in for the dialog, checks what it is offered and answers with a path in
    // the test folder; the hook it replaced is restored right after.
    const SaveDialogHook saved = SetSaveDialogHook(
        [&](const std::string& filter, const std::string& ext, const std::string& proposed) {
          EXPECT_EQ(filter, "*.jpg|*.jpg|*.*|*.*");
          EXPECT_EQ(ext, ".jpg");
          EXPECT_EQ(proposed, "a.jpg");
          return dir.Name() + "mine.jpg";
        });
    // Saving runs as the save_as action, the one the layout gives to but_save.
    window.Engine()->RunAction("save_as");
    SetSaveDialogHook(saved);
    RHelpAction wallpaper;
    wallpaper.Action = "wallpaper";
    window.HandleAction(wallpaper);
    // An action the window does not know ends in one message naming its first star field,
    // "unknown", which Messages() collects.
    wallpaper.Action = "unknown*x";
    window.HandleAction(wallpaper);
  };
  // Here the picture comes from the archive, beside the lesson page, so the saved file can be
  // compared with the encoded bytes.
  ShowPictureWindow("content\\lesson1\\page.htm", "pic\\a.jpg");
  ASSERT_EQ(shown, 1);
  QFile saved(dir.Os() + "/mine.jpg");
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll().toStdString(), jpeg);
  // The wallpaper is a bitmap of the picture's own 120x80 size in WindowsDir(), named in the
  // registry and not tiled.
  const std::string target = WindowsDir() + "Sailboat.bmp";
  QImage bmp;
  ASSERT_TRUE(bmp.load(OsPath(target), "BMP"));
  EXPECT_EQ(bmp.size(), QSize(120, 80));
  EXPECT_EQ(RegReadString("Control Panel\\Desktop", "Wallpaper", ""), target);
  EXPECT_EQ(RegReadString("Control Panel\\Desktop", "TileWallpaper", ""), "0");
  EXPECT_EQ(Messages(), std::vector<std::string>{"unknown"});
}

TEST_F(ViewPic, APictureLargerThanTheScreenOpensMaximisedWithoutBorderOnTop) {
  QImage big(6000, 5000, QImage::Format_RGB32);
  big.fill(Qt::white);
  dir.Write(QStringLiteral("content/big.jpg"), EncodeJpeg(big, 50));
  bool maximised = false, onTop = false, borderless = false;
  onShow = [&](TfrmViewPic& window) {
    maximised = window.windowState() & Qt::WindowMaximized;
    onTop = window.windowFlags() & Qt::WindowStaysOnTopHint;
    borderless = window.BorderNone();
  };
  // 6000x5000 is larger than a screen, so the window opens maximised, on top and without border.
  ShowPictureWindow("", dir.Name() + "content\\big.jpg");
  EXPECT_TRUE(maximised);
  EXPECT_TRUE(onTop);
  EXPECT_TRUE(borderless);
  // With no caption file beside big.jpg, the title falls back to the window's fixed text.
  EXPECT_EQ(caption, T1251("Увеличенное изображение"));
}
