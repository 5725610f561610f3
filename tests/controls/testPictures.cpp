// The picture control: the fit arithmetic, fitting and centring in a parent that changes size,
// and the files it writes (the JPEG of the unscaled picture, the wallpaper bitmap).
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>
#include <cstdlib>

#include "skGif.h"
#include "skImage.h"
#include "skUtils.h"
#include "testSupport.h"
#include "uErrors.h"
#include "uHtmlViewer.h"
#include "uJpeg.h"
#include "uMessages.h"
#include "uPicture.h"
#include "uRegistry.h"
#include "uUtils.h"

namespace vedar {
namespace {

TEST(PictureFit, FollowsTheStepsWithTheirLimitsAndCeilSizes) {
  struct Case {
    const char* what;
    int w, h, pw, ph;
    double minScale, maxScale;
    QSize size;  // empty: no fit
  };
  const Case cases[] = {
      {"width rule", 400, 300, 202, 502, 0, 0, {200, 150}},
      {"height rule after enlarging, Ceil of 133.33", 400, 300, 802, 102, 0, 0, {134, 100}},
      {"largest scale 1: left as it is", 100, 100, 1000, 1000, 0, 1.0, {100, 100}},
      {"largest scale 1.5", 100, 100, 1000, 1000, 0, 1.5, {150, 150}},
      {"smallest scale wider than the parent", 1000, 1000, 102, 1002, 0.5, 0, {500, 500}},
      {"height rule goes below the smallest scale", 1000, 1000, 102, 202, 0.5, 0, {200, 200}},
      {"no room: parent of two pixels", 400, 300, 2, 100, 0, 0, {}},
      {"no room: parent without height", 400, 300, 200, 0, 0, 0, {}},
      {"no picture", 0, 0, 200, 200, 0, 0, {}},
      {"too large to make", 30000, 10, 2000, 30000, 100, 0, {}},
  };
  for (const Case& c : cases) {
    const auto fit = FitPicture(c.w, c.h, c.pw, c.ph, c.minScale, c.maxScale);
    EXPECT_EQ(fit ? fit->Size() : QSize(), c.size) << c.what;
  }
  EXPECT_EQ(FitPicture(100, 100, 1000, 1000, 0, 1.0)->Factor, 1.0);  // and so not resampled
}

// A picture of four coloured quarters, so that scaling and saving can be told apart.
QImage Quarters(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.setPixel(x, y, x < w / 2 ? (y < h / 2 ? 0xFF0000 : 0x00FF00) : (y < h / 2 ? 0x0000FF : 0xFFFF00));
  return image;
}

class PictureControl : public ::testing::Test {
 protected:
  void SetUp() override {
    parent.resize(202, 502);
    image = new TSkImage(&parent);
    parent.show();
    jpeg = dir.Name() + "photo.jpg";
    dir.Write(QStringLiteral("photo.jpg"), EncodeJpeg(Quarters(400, 300), 90));
  }
  test::TempDir dir;
  QWidget parent;
  TSkImage* image = nullptr;
  std::string jpeg;
  test::MessageRecorder messages;
};

TEST_F(PictureControl, FitsCentresAndRefitsAsTheParentChanges) {
  image->SetKey("scale", "1");
  image->Load(jpeg);
  EXPECT_EQ(image->NaturalWidth, 400);
  EXPECT_EQ(image->Picture().size(), QSize(200, 150));
  EXPECT_EQ(image->size(), QSize(200, 150));
  EXPECT_EQ(image->pos(), QPoint(1, 176));
  // The resampled picture keeps its quarters (JPEG leaves the colours near, not exact).
  const QColor red = image->Picture().pixelColor(50, 40), yellow = image->Picture().pixelColor(150, 110);
  EXPECT_TRUE(red.red() > 240 && red.green() < 16 && red.blue() < 16) << red.name().toStdString();
  EXPECT_TRUE(yellow.red() > 240 && yellow.green() > 240 && yellow.blue() < 16) << yellow.name().toStdString();

  parent.resize(802, 102);
  EXPECT_EQ(image->Picture().size(), QSize(134, 100));
  EXPECT_EQ(image->pos(), QPoint((802 - 134) / 2, 1));

  // A picture made small grows back with its parent, within its largest scale.
  image->MaxScale = 1.5;
  parent.resize(1000, 1000);
  EXPECT_FALSE(image->RefitNeeded());
  EXPECT_EQ(image->Picture().size(), QSize(600, 450));
  EXPECT_EQ(image->pos(), QPoint((1000 - 600) / 2, (1000 - 450) / 2));
}

TEST_F(PictureControl, ShrunkInASmallWindowItGrowsBackWhenTheWindowGrows) {
  // The gallery's picture: fitted, largest scale 150%, in a page of a window a person resizes.
  QWidget window;
  auto* page = new QWidget(&window);
  auto* shown = new TSkImage(page);
  shown->SetKey("scale", "1");
  shown->SetKey("max_scale", "150");
  window.resize(960, 680);
  page->setGeometry(0, 0, 660, 512);
  window.show();
  shown->Load(jpeg);
  ASSERT_EQ(shown->Picture().size(), QSize(600, 450));
  struct Step {
    QSize page, picture;
  };
  const Step steps[] = {
      {{82, 62}, {80, 60}},        // the window made 400 x 300 leaves little room
      {{982, 832}, {600, 450}},    // made 1280 x 1000: back to its largest scale
      {{302, 902}, {300, 225}},    // narrow
      {{1602, 302}, {400, 300}},   // wide and low: the height decides
      {{802, 602}, {600, 450}},
  };
  for (const Step& s : steps) {
    page->resize(s.page);
    EXPECT_EQ(shown->Picture().size(), s.picture) << s.page.width() << "x" << s.page.height();
    EXPECT_EQ(shown->geometry().center(), page->rect().center()) << s.page.width() << "x" << s.page.height();
  }
  EXPECT_TRUE(messages.texts.empty());
}

// Mean difference per channel of two pictures of one size, 0..255.
double MeanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
    }
  return sum / (3.0 * a.width() * a.height());
}

TEST_F(PictureControl, ALargePhotographIsDecodedReducedYetFittedAsFromTheWholePicture) {
  // Gradients and sharp bands: a shift, a blur or a resampling without filter shows as a larger
  // difference (about 8, 8 and 2.4 against 0.8).
  QImage photo(1600, 1200, QImage::Format_RGB32);
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x)
      photo.setPixel(x, y, qRgb(x * 255 / 1600, y * 255 / 1200, (x / 80 + y / 60) % 2 ? 230 : 20));
  const std::string bytes = EncodeJpeg(photo, 90);
  dir.Write(QStringLiteral("large.jpg"), bytes);
  const QImage whole = DecodeJpeg(bytes);

  image->SetKey("scale", "1");
  parent.resize(302, 302);
  image->Load(dir.Name() + "large.jpg");
  EXPECT_EQ(QSize(image->NaturalWidth, image->NaturalHeight), QSize(1600, 1200));
  ASSERT_EQ(image->Picture().size(), QSize(300, 225));
  EXPECT_LT(MeanDifference(image->Picture(), whole.scaled(300, 225, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)), 2);

  parent.resize(802, 702);  // refitted from the file, not from the reduced copy
  ASSERT_EQ(image->Picture().size(), QSize(800, 600));
  EXPECT_LT(MeanDifference(image->Picture(), whole.scaled(800, 600, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)), 2);
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(PictureControl, LoadsOnlyANewNameAndCentresWithoutAPicture) {
  image->resize(100, 50);
  parent.resize(300, 300);
  EXPECT_EQ(image->pos(), QPoint(100, 125));  // centred before any picture

  image->Load(jpeg);  // scaling off: the picture as it is
  EXPECT_EQ(image->Picture().size(), QSize(400, 300));
  const qint64 key = image->Picture().cacheKey();
  image->Load(jpeg);
  image->Load("");
  EXPECT_EQ(image->Picture().cacheKey(), key);

  // Scaling switched on later fits the picture that is there.
  image->SetScale(true);
  EXPECT_EQ(image->Picture().size(), QSize(298, 224));  // 400 * 0.745 = 298, 300 * 0.745 = 223.5
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(PictureControl, ABrokenPictureKeepsTheOneShown) {
  image->Load(jpeg);
  dir.Write(QStringLiteral("broken.jpg"), "not a picture at all");
  EXPECT_THROW(image->Load(dir.Name() + "broken.jpg"), EInvalidGraphic);
  EXPECT_EQ(image->FileName, dir.Name() + "broken.jpg");
  EXPECT_EQ(image->Picture().size(), QSize(400, 300));
}

TEST_F(PictureControl, SavesTheUnscaledPictureAsJpegOfQuality90) {
  image->SetScale(true);
  image->Load(jpeg);
  ASSERT_EQ(image->Picture().size(), QSize(200, 150));
  std::string proposedExt;
  const SaveDialogHook saved = SetSaveDialogHook(
      [&](const std::string& filter, const std::string& ext, const std::string&) {
        EXPECT_EQ(filter, "*.jpg|*.jpg|*.*|*.*");
        proposedExt = ext;
        return dir.Name() + "copy.jpg";
      });
  image->SaveAs();
  SetSaveDialogHook(saved);
  EXPECT_EQ(proposedExt, ".jpg");
  QFile written(dir.Os() + "/copy.jpg");
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  const std::string expected = EncodeJpeg(DecodeJpeg(EncodeJpeg(Quarters(400, 300), 90)), 90);
  EXPECT_EQ(std::string(bytes.constData(), static_cast<size_t>(bytes.size())), expected);

  // A folder that is not there: a message, and no file.
  EXPECT_FALSE(image->SaveJpeg(dir.Name() + "missing\\copy.jpg"));
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(Cp1251ToUtf8(messages.texts[0]).rfind("Не удалось сохранить рисунок в файл ", 0), 0u);

  // A cancelled dialog does nothing.
  SetSaveDialogHook([](const std::string&, const std::string&, const std::string&) { return std::string(); });
  image->SaveAs();
  SetSaveDialogHook(saved);
  EXPECT_EQ(messages.texts.size(), 1u);
}

TEST_F(PictureControl, WallpaperIsTheWholePictureAsABitmapInTheWindowsFolder) {
  image->SetScale(true);
  image->Load(jpeg);
  ASSERT_TRUE(image->SetAsWallpaper());
  const std::string target = WindowsDir() + "wallp.bmp";
  QImage bmp;
  ASSERT_TRUE(bmp.load(OsPath(target), "BMP"));
  EXPECT_EQ(bmp.size(), QSize(400, 300));
  EXPECT_EQ(RegReadString("Control Panel\\Desktop", "Wallpaper", ""), target);
  EXPECT_EQ(RegReadString("Control Panel\\Desktop", "TileWallpaper", ""), "0");
}

std::string Saved(const QImage& picture, const char* format) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, format);
  return buffer.data().toStdString();
}

// A one-pixel red GIF (Qt writes none).
std::string OnePixelGif() {
  return std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\x00"
                     ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 32);
}

TEST_F(PictureControl, PicturesOfEveryFormatAreSavedAndMadeTheWallpaper) {
  struct Case {
    const char* file;
    std::string bytes;
    QSize size;
  };
  const Case cases[] = {
      {"chart.png", Saved(Quarters(64, 48), "PNG"), {64, 48}},
      {"dot.gif", OnePixelGif(), {1, 1}},
      {"plan.bmp", Saved(Quarters(30, 20), "BMP"), {30, 20}},
      {"named.jpg", Saved(Quarters(50, 40), "PNG"), {50, 40}},  // a PNG under a JPEG's name
      {"named.png", EncodeJpeg(Quarters(20, 10), 90), {20, 10}},
  };
  image->SetScale(true);
  for (const Case& c : cases) {
    dir.Write(QString::fromLatin1(c.file), c.bytes);
    image->Load(dir.Name() + c.file);
    EXPECT_EQ(QSize(image->NaturalWidth, image->NaturalHeight), c.size) << c.file;
    ASSERT_TRUE(image->SaveJpeg(dir.Name() + "copy.jpg")) << c.file;
    QFile copy(dir.Os() + "/copy.jpg");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << c.file;
    EXPECT_EQ(DecodeJpeg(copy.readAll().toStdString()).size(), c.size) << c.file;
    ASSERT_TRUE(image->SetAsWallpaper()) << c.file;
    QImage bmp;
    ASSERT_TRUE(bmp.load(OsPath(WindowsDir() + "wallp.bmp"), "BMP")) << c.file;
    EXPECT_EQ(bmp.size(), c.size) << c.file;
    EXPECT_GT(bmp.pixelColor(0, 0).red(), 230) << c.file;  // every picture starts red
  }
  EXPECT_TRUE(messages.texts.empty());
}

// A small JPEG whose header claims w x h pixels.
std::string ClaimingJpeg(int w, int h) {
  std::string jpeg = EncodeJpeg(Quarters(16, 16), 80);
  const size_t sof = jpeg.find("\xFF\xC0");
  jpeg[sof + 5] = static_cast<char>(h >> 8), jpeg[sof + 6] = static_cast<char>(h & 0xFF);
  jpeg[sof + 7] = static_cast<char>(w >> 8), jpeg[sof + 8] = static_cast<char>(w & 0xFF);
  return jpeg;
}

TEST_F(PictureControl, APictureClaimingAHugeSizeIsRefusedNamingItsFileAndThePageIsDrawnWithoutIt) {
  dir.Write(QStringLiteral("big.jpg"), ClaimingJpeg(65000, 65000));
  std::string gif = OnePixelGif();
  gif[6] = gif[7] = gif[8] = gif[9] = static_cast<char>(0xE8);  // 59624 x 59624
  dir.Write(QStringLiteral("big.gif"), gif);
  auto refusedNaming = [&](const std::string& file) {
    if (messages.texts.size() != 1) return false;
    const std::string text = Cp1251ToUtf8(messages.texts[0]);
    messages.texts.clear();
    return text.rfind("Рисунок слишком велик", 0) == 0 && text.find(file) != std::string::npos;
  };

  // The picture control keeps the picture it shows.
  image->Load(jpeg);
  try {
    image->Load(dir.Name() + "big.jpg");
    ADD_FAILURE() << "decoded";
  } catch (const EInvalidGraphic& e) {
    ShowMessage(Message{MessageKind::Error, {}, e.what()});
  }
  EXPECT_TRUE(refusedNaming("big.jpg"));
  EXPECT_EQ(image->Picture().size(), QSize(400, 300));

  // A page: said once, and drawn with the rest of its content.
  THtmlViewer page;
  page.resize(400, 300);
  page.LoadFromString("<p>before</p><img src=\"big.jpg\"><img src=\"big.jpg\"><img src=\"photo.jpg\"><p>after</p>",
                      dir.Name());
  const QImage drawn = page.RenderToImage(400);
  EXPECT_TRUE(refusedNaming("big.jpg"));
  EXPECT_GT(page.DocumentHeight(), 300);  // the real picture is there
  EXPECT_LT(page.DocumentHeight(), 1000);
  EXPECT_FALSE(drawn.isNull());

  // The animated picture control.
  TSkGif animated(&parent);
  EXPECT_THROW(animated.Load(dir.Name() + "big.gif"), EPictureTooLarge);
}

TEST_F(PictureControl, ClickRaisesAndThePrintPageNamesThePictureEscaped) {
  QSignalSpy clicks(image, &TSkImage::Clicked);
  image->Load(jpeg);
  image->resize(400, 300);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, {});
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, {}, {});
  QApplication::sendEvent(image, &press);
  QApplication::sendEvent(image, &release);
  EXPECT_EQ(clicks.count(), 1);
  image->FileName = "pic\\a\"b.jpg";
  EXPECT_EQ(image->PrintPage(), "<img src=\"" + ProgramDir() + "pic\\a&quot;b.jpg\">");
}

}  // namespace
}  // namespace vedar
