// The author modes: they build windows headless and leave the user's registry as it was, report what
// an action raises, and draw pages into pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QTimer>
#include <sstream>
#include <tuple>

#include "testSupport.h"
#include "uAuthorModes.h"
#include "uJpeg.h"
#include "uRegistry.h"

using namespace vedar;

namespace {

const char* kKey = "\\Software\\VedarAuthorModes";

TEST(AuthorModes, LintAndDumpWriteNothingToTheRegistry) {
  test::TempDir dir;
  dir.Write(QStringLiteral("struct_r.txt"),
            "[frm]\ntype=form\nreg_dat=\\Software\\VedarAuthorModes\nsave_pos=1\n"
            "[fav]\ntype=pop_menu\nfavorite=1\nglob_action=html_load*html\n");
  RegDeleteValue(kKey, "pos_frmFORM");
  RegWriteString(kKey, "favorite_0", "A=a.htm");
  RegWriteString(kKey, "favorite_1", "B=b.htm");
  // Whatever the modes show (a missing archive, say) goes to their own output.
  test::MessageRecorder messages;

  AuthorOptions lint;
  lint.lint = true;
  lint.structFile = dir.Name() + "struct_r.txt";
  std::ostringstream out;
  RunLint(lint, out);

  AuthorOptions dump;
  dump.dump = true;
  dump.structFile = lint.structFile;
  dump.actions = {"menu_del_favore*b.htm"};
  RunDump(dump, out);

  EXPECT_FALSE(RegValueExists(kKey, "pos_frmFORM")) << out.str();
  EXPECT_EQ(RegReadString(kKey, "favorite_0"), "A=a.htm");
  EXPECT_EQ(RegReadString(kKey, "favorite_1"), "B=b.htm");
  RegDeleteValue(kKey, "favorite_0");
  RegDeleteValue(kKey, "favorite_1");
}

}  // namespace

// A file that is not there, a page and a folder are each one line and a failure; a structure file
// on the disk is read with its own folder as the course.
TEST(AuthorModes, LintSaysInOneLineWhatAFileIs) {
  test::TempDir dir;
  dir.Write(QStringLiteral("page.htm"), "<html><body>[x] y</body></html>");
  dir.Write(QStringLiteral("sub/a.txt"), "");
  dir.Write(QStringLiteral("struct_b.txt"), "[frm]\ntype=form\naction=form_show*struct_c.txt\n");
  dir.Write(QStringLiteral("struct_c.txt"), "[frm]\ntype=form\n");
  for (const auto& [file, expected, rc] :
       {std::tuple<std::string, std::string, int>{"none.txt", "none.txt: нет такого файла", 1},
        {"page.htm", "page.htm: это не файл структуры", 1},
        {"sub", "sub: это папка, а не файл структуры", 1},
        {"struct_b.txt", "ok", 0}}) {
    AuthorOptions lint;
    lint.lint = true;
    lint.structFile = dir.Name() + file;
    std::ostringstream out;
    EXPECT_EQ(RunLint(lint, out), rc) << out.str();
    const std::string text = out.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find(expected), std::string::npos) << text;
  }
}

TEST(AuthorModes, AWindowThatAnActionClosesEndsTheRun) {
  test::TempDir dir;
  dir.Write(QStringLiteral("struct_w.txt"), "[frm]\ntype=form\n[b1]\ntype=button\n");
  AuthorOptions window;
  window.structFile = dir.Name() + "struct_w.txt";
  window.actions = {"form_close*1"};
  // Were the run to wait for the window, this would end it after ten seconds.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(3); });
  guard.start(10000);
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(RunStructWindow(window), 0);
  EXPECT_LT(clock.elapsed(), 9000);
}

TEST(AuthorModes, AnActionThatRaisesIsShownAndTheDumpGoesOn) {
  test::TempDir dir;
  dir.Write(QStringLiteral("struct_e.txt"), "[frm]\ntype=form\n[b1]\ntype=button\n");
  test::MessageRecorder messages;
  AuthorOptions dump;
  dump.dump = true;
  dump.structFile = dir.Name() + "struct_e.txt";
  dump.actions = {"form_close*e"};
  std::ostringstream out;
  RunDump(dump, out);
  EXPECT_NE(out.str().find("b1"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(Cp1251ToUtf8(T1251("не является целым числом"))), std::string::npos) << out.str();
}

TEST(AuthorModes, APictureClaimingAHugeSizeIsLeftOutAndThePageStillDrawn) {
  test::TempDir dir;
  std::string jpeg = EncodeJpeg(QImage(16, 16, QImage::Format_RGB32), 80);
  const size_t sof = jpeg.find("\xFF\xC0");
  jpeg.replace(sof + 5, 4, "\xFD\xE8\xFD\xE8");  // 65000 x 65000
  dir.Write(QStringLiteral("big.jpg"), jpeg);
  dir.Write(QStringLiteral("page.htm"), "<html><body><p>Before</p><img src=\"big.jpg\"><p>After</p></body></html>");
  test::MessageRecorder messages;
  AuthorOptions o;
  o.renderPage = dir.Name() + "page.htm";
  o.renderWidth = 300;
  o.pngFile = (dir.Os() + "/page.png").toStdString();
  EXPECT_EQ(RunRender(o), 0);
  EXPECT_FALSE(QImage(dir.Os() + "/page.png").isNull());
}

TEST(AuthorModes, ATallPageIsCutWithAWordAndAFailedWriteLeavesNoFile) {
  test::TempDir dir;
  std::string page = "<html><body>";
  for (int i = 0; i < 1000; ++i) page += "<p>line</p>";
  dir.Write(QStringLiteral("tall.htm"), page + "</body></html>");
  test::MessageRecorder messages;
  AuthorOptions o;
  o.renderPage = dir.Name() + "tall.htm";
  o.renderWidth = 200;
  o.pngFile = (dir.Os() + "/tall.png").toStdString();
  EXPECT_EQ(RunRender(o), 0);
  const QImage image(dir.Os() + "/tall.png");
  EXPECT_EQ(image.height(), 32000);
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.kinds[0], MessageKind::Warning);

  o.pngFile = (dir.Os() + "/no/such/folder/x.png").toStdString();
  EXPECT_EQ(RunRender(o), 1);
  EXPECT_EQ(messages.texts.size(), 2u);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(o.pngFile)));
}

namespace {

// Closes what still waits for a person after a while, and says so: a test of a mode that waits
// then fails instead of hanging.
class TWaitWatch {
 public:
  TWaitWatch() {
    clock_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (clock_.elapsed() < 3000) return;
      if (QWidget* modal = QApplication::activeModalWidget()) {
        waited.push_back(modal->metaObject()->className());
        modal->close();
      }
    });
    timer_.start(50);
  }
  std::vector<std::string> waited;

 private:
  QElapsedTimer clock_;
  QTimer timer_;
};

}  // namespace

TEST(AuthorModes, ADumpNeverWaitsForAPerson) {
  test::TempDir dir;
  dir.Write(QStringLiteral("struct_d.txt"), "[frm]\ntype=form\n[html]\ntype=html\nalign=client\n");
  dir.Write(QStringLiteral("struct_inner.txt"), "[frm]\ntype=form\n[l1]\ntype=label\ncaption=inner\n");
  test::MessageRecorder messages;
  struct Case {
    std::string action;
    std::string said;  // part of what the dump says instead of waiting
  } cases[] = {
      {"form_show*" + dir.Name() + "struct_inner.txt", ""},
      {"html_load*html*open_file(.htm)", "окно выбора файла не открывается"},
  };
  for (const Case& c : cases) {
    TWaitWatch watch;
    AuthorOptions dump;
    dump.dump = true;
    dump.structFile = dir.Name() + "struct_d.txt";
    dump.actions = {c.action};
    std::ostringstream out;
    EXPECT_EQ(RunDump(dump, out), 0) << c.action << "\n" << out.str();
    EXPECT_TRUE(watch.waited.empty()) << c.action;
    EXPECT_NE(out.str().find("html\thtml"), std::string::npos) << out.str();
    if (!c.said.empty()) EXPECT_NE(out.str().find(c.said), std::string::npos) << c.action << "\n" << out.str();
  }
}

// What opens modally while an author mode runs, whoever opens it, is closed at once and said.
TEST(AuthorModes, AModalWindowThatOpensAnywayIsClosedAndSaid) {
  test::MessageRecorder messages;
  TWaitWatch watch;
  int result = -1;
  {
    TAuthorScope author;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Выбор"));
    result = dialog.exec();
  }
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_TRUE(watch.waited.empty());
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_NE(Cp1251ToUtf8(messages.texts[0]).find("«Выбор» закрыто"), std::string::npos) << Cp1251ToUtf8(messages.texts[0]);
  // Outside the scope a dialog waits again, and the registry is writable as before.
  RegWriteString(kKey, "after", "1");
  EXPECT_EQ(RegReadString(kKey, "after"), "1");
  RegDeleteValue(kKey, "after");
}
