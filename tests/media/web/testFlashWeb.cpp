// One real playback through the web engine: Ruffle plays the patched movie, its frames advance
// and report, a go-to lands on its frame, the movie's commands arrive, a paused movie stays, and
// a click on a movie's button sends its command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QWebEngineView>

#include "swfSupport.h"
#include "uFlashWeb.h"
#include "uSwfMovie.h"
#include "uText.h"

using namespace vedar;
using namespace vedar::test;
using ::testing::Contains;

namespace {

struct Played {
  std::vector<std::string> commands;
};

class FlashWeb : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RuffleInstalled()) << "Ruffle is not beside the test program";
    created.start();
    player = std::make_unique<TFlashWebPlayer>();
    player->resize(320, 200);
    player->show();
    player->OnCommand = [this](const std::string& c, const std::string& a) { commands.push_back(c + "*" + a); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->PageReady(); }, 30000)) << "the page never came up";
  }
  void Load(const std::string& bytes) {
    TSwfMovie movie;
    ASSERT_TRUE(movie.Read(bytes));
    player->Load("movie.swf", movie);
  }
  std::unique_ptr<TFlashWebPlayer> player;
  std::vector<std::string> commands;
  QElapsedTimer created;  // since the control made its player, as a window with a Flash control does
};

TEST_F(FlashWeb, FramesAdvanceAGotoLandsAndCommandsArrive) {
  Load(TestMovie(8, true, 60, 20, {{4, "show", "2"}}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->FrameReports() > 0; }, 30000)) << "no frame came";
  std::printf("first frame, from the player's creation (cold): %lld ms\n", static_cast<long long>(created.elapsed()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->CurrentFrame() >= 6; }, 10000));
  EXPECT_TRUE(player->Playing());
  EXPECT_THAT(commands, Contains("show*2"));

  player->GotoFrame(40);
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->CurrentFrame() >= 40 && player->FrameReports() > 8; }, 5000));
  EXPECT_LT(player->CurrentFrame(), 50);

  player->Stop();
  QTest::qWait(300);
  const int held = player->CurrentFrame();
  QTest::qWait(600);
  EXPECT_EQ(player->CurrentFrame(), held);
  EXPECT_FALSE(player->Playing());
  player->GotoFrame(10);  // stopped: stays there
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->CurrentFrame() == 10; }, 5000));
  QTest::qWait(400);
  EXPECT_EQ(player->CurrentFrame(), 10);
  player->Play();
  EXPECT_TRUE(QTest::qWaitFor([&] { return player->CurrentFrame() > 12; }, 5000));

  // The second movie comes up fast: Ruffle is warm.
  QElapsedTimer clock;
  clock.start();
  const int before = player->FrameReports();
  Load(TestMovie(8, false, 30, 20));
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->FrameReports() > 0 && player->FrameReports() != before; }, 10000));
  std::printf("first frame of the next movie (warm): %lld ms\n", static_cast<long long>(clock.elapsed()));
}

TEST_F(FlashWeb, OldMoviesGoToFramesByReloadingAndKeepTheirCodePage) {
  // SWF 5 text is the system's code page, which the player reads as Windows-1252.
  Load(TestMovie(5, false, 40, 20, {{2, T1251("страница"), T1251("два")}}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !commands.empty(); }, 30000));
  EXPECT_EQ(commands.front(), T1251("страница*два"));
  player->GotoFrame(30);
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->CurrentFrame() >= 30; }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return player->CurrentFrame() >= 33; }, 5000));
  // Without a loop the movie stops at its last frame.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !player->Playing(); }, 10000));
  EXPECT_EQ(player->CurrentFrame(), 39);
}

// A click as the mouse gives it: in, press, release. Ruffle sees its button's states from these.
void Click(QWidget* view, QPoint at) {
  QWidget* target = view->focusProxy() ? view->focusProxy() : view;
  QTest::mouseMove(target, at);
  QTest::qWait(150);
  QTest::mousePress(target, Qt::LeftButton, {}, at);
  QTest::qWait(100);
  QTest::mouseRelease(target, Qt::LeftButton, {}, at);
}

TEST_F(FlashWeb, AClickOnAButtonSendsItsCommand) {
  // The player has the movie's size, so a pixel of the movie is a pixel of the view.
  player->resize(200, 100);
  Load(TestMovie(6, false, 1, 12));
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->FrameReports() > 0; }, 30000)) << "no frame came";
  QTest::qWait(300);
  Click(player->View(), {160, 60});  // the round button's middle
  EXPECT_TRUE(QTest::qWaitFor([&] { return !commands.empty(); }, 5000));
  EXPECT_THAT(commands, Contains("button*pressed"));

  // The course's quiz: a click in the empty middle of each graph's panel, away from its lines.
  QFile file(QCoreApplication::applicationDirPath() + "/flash/quiz.swf");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the build writes the course's movies beside the test";
  const QByteArray quiz = file.readAll();
  player->resize(510, 220);
  commands.clear();
  Load(quiz.toStdString());
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->FrameReports() > 0; }, 10000));
  QTest::qWait(300);
  const char* pages[] = {"lab\\wrong_rest.htm", "lab\\wrong_uniform.htm", "lab\\right.htm"};
  for (int g = 0; g < 3; ++g) {
    commands.clear();
    Click(player->View(), {95 + 165 * g, 70});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !commands.empty(); }, 5000)) << "graph " << g;
    EXPECT_THAT(commands, Contains(std::string("html_load*html_task*") + pages[g])) << "graph " << g;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  PrepareWebEngine();  // as the plugin does: after the application, before any web engine object
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
