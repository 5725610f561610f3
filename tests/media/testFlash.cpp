// The Flash control through its structure keys and commands, played by the timeline core (the
// web engine's player has its own test program): commands from movies, the position bar, the
// external viewer.
#include <QTest>

#include "skFlash.h"
#include "skTrackBar.h"
#include "stractSupport.h"
#include "uOsPath.h"
#include "swfSupport.h"
#include "uFlashTimeline.h"
#include "uUtils.h"

using namespace vedar;
using namespace vedar::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Drives a Flash control through engine commands and checks its state, the actions it raises, the
// messages it shows and the external viewer it opens. SetUp turns off the web engine, so each load
// gets the timeline player. It writes a 40-frame movie at 50 frames a second with one command. It
// then packs a form with a bottom bar, the control filling the rest and tied to that bar, and a
// label whose master is the control. Each test builds its own Window from that structure, and
// TearDown puts back the drive-type probe that the viewer test replaces.
class Flash : public StractTest {
 protected:
  void SetUp() override {
    SetFlashWebEngineAllowed(false);
    movie = dir.Name() + "movie.swf";
    // 40 frames at 50 a second; "show 2" at frame 3 (0-based 2).
    dir.Write(QStringLiteral("movie.swf"), TestMovie(8, true, 40, 50, {{2, "show", "2"}}));
    Pack({{"struct_x.txt",
           "[frm]\ntype=form\nwidth=400\nheight=300\n"
           "[bar]\ntype=track_bar\nalign=bottom\n"
           "[fl]\ntype=flash\nalign=client\ntrack_bar=bar\n"
           "[over]\ntype=label\nmaster=fl\ncaption=над роликом\n"}});
  }
  void TearDown() override {
    // DriveTypeProbe is static, so the CD-ROM probe set by the viewer test would otherwise reach
    // every later test.
    TSkFlash::DriveTypeProbe = [] { return ProgramDriveType(); };
    StractTest::TearDown();
  }
  std::string movie;
};

TEST_F(Flash, AMoviesCommandBecomesAnEngineAction) {
  Window w("struct_x.txt");
  auto* flash = w.engine.GetFlash("fl");
  ASSERT_TRUE(flash);
  EXPECT_EQ(w.ParentOf("over"), "fl");
  w.engine.RunAction("flash_load*fl*" + movie);
  // With the web engine turned off in SetUp, the loaded player must be the timeline one.
  ASSERT_NE(dynamic_cast<TFlashTimeline*>(flash->Player()), nullptr);
  EXPECT_EQ(flash->MovieFile, movie);
  EXPECT_TRUE(flash->Playing());
  EXPECT_EQ(flash->TotalFrames(), 40);
  // Frame 2 comes about 40 ms after the start at 50 frames a second; the 3 s limit only allows for
  // a slow machine.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.actions.empty(); }, 3000));
  EXPECT_THAT(w.actions, ElementsAre("show*2"));
  // Without a loop the movie stops at its last frame.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !flash->Playing(); }, 3000));
  // 40 frames at 50 a second end after about 0.8 s, on the 0-based last frame 39, and the action
  // list still holds a single show*2.
  EXPECT_EQ(flash->FrameNum(), 39);
  EXPECT_THAT(w.actions, ElementsAre("show*2"));
}

TEST_F(Flash, BeforeItsFirstMovieTheControlHasNoPlayerAndItsCommandsDoNothing) {
  Window w("struct_x.txt");
  w.form.resize(400, 300);
  w.form.show();
  auto* flash = w.engine.GetFlash("fl");
  auto* bar = w.engine.GetTrackBar("bar");
  // Each command runs while Player() is still null and must change nothing, yet the bar click
  // below still raises flash_track*0.
  for (const char* command : {"flash_play*fl", "flash_pause*fl", "flash_stop*fl"}) w.engine.RunAction(command);
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
  w.engine.RunAction("flash_load*fl*" + dir.Name() + "gone.swf");  // no movie: still no player
  EXPECT_EQ(flash->Player(), nullptr);
  EXPECT_FALSE(flash->Playing());
  EXPECT_EQ(flash->FrameNum(), 0);
  EXPECT_THAT(w.actions, ElementsAre("flash_track*0"));
  EXPECT_THAT(Messages(), ElementsAre("Не найден файл " + Cp1251ToUtf8(ShownPath(dir.Name() + "gone.swf"))));

  w.engine.RunAction("flash_load*fl*" + movie);
  ASSERT_NE(flash->Player(), nullptr);
  EXPECT_TRUE(flash->Playing());
  EXPECT_EQ(flash->Player()->Widget()->geometry(), flash->rect());
}

TEST_F(Flash, TextOfOldAndNewMoviesArrivesAs1251) {
  struct Case {
    int version;
    std::string command, args;  // as the movie holds them
  } cases[] = {
      {5, T1251("страница"), T1251("два")},  // the system's code page
      {6, "страница", "два"},                // UTF-8
  };
  for (const Case& c : cases) {
    // Each case rewrites text.swf and opens a new Window, so the two versions never share a
    // control; the command sits on frame 1 of 3.
    dir.Write(QStringLiteral("text.swf"), TestMovie(c.version, false, 3, 50, {{1, c.command, c.args}}));
    Window w("struct_x.txt");
    w.engine.RunAction("flash_load*fl*" + dir.Name() + "text.swf");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.actions.empty(); }, 3000));
    EXPECT_THAT(w.actions, ElementsAre(T1251("страница*два"))) << c.version;
  }
}

TEST_F(Flash, StopPauseAndPlay) {
  Window w("struct_x.txt");
  auto* flash = w.engine.GetFlash("fl");
  w.engine.RunAction("flash_load*fl*" + movie);
  ASSERT_TRUE(QTest::qWaitFor([&] { return flash->FrameNum() >= 10; }, 3000));

  w.engine.RunAction("flash_pause*fl");  // playing: stops where it is
  EXPECT_FALSE(flash->Playing());
  const int held = flash->FrameNum();
  QTest::qWait(100);
  EXPECT_EQ(flash->FrameNum(), held);
  w.engine.RunAction("flash_pause*fl");  // stopped: one frame back, and on
  // A second pause on a stopped movie steps back one frame before playing: a held frame of 20
  // gives 19.
  EXPECT_EQ(flash->FrameNum(), held - 1);
  EXPECT_TRUE(flash->Playing());

  w.engine.RunAction("flash_stop*fl");
  EXPECT_FALSE(flash->Playing());
  // Stop rewinds to frame 0, so play has to run the movie past frame 3 from the start.
  EXPECT_EQ(flash->FrameNum(), 0);
  w.engine.RunAction("flash_play*fl");
  EXPECT_TRUE(QTest::qWaitFor([&] { return flash->FrameNum() > 3; }, 3000));
}

TEST_F(Flash, TheLoopKeyPlaysTheMovieAgain) {
  // The load key starts the movie while the window is built, with no flash_load command.
  Pack({{"struct_y.txt", "[frm]\ntype=form\n[fl]\ntype=flash\nloop=1\nload=" + movie + "\n"}});
  Window w("struct_y.txt");
  auto* flash = w.engine.GetFlash("fl");
  EXPECT_TRUE(flash->Loop());
  // One pass of 40 frames takes about 0.8 s, and two show*2 actions mean the movie ran from frame
  // 0 again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.actions.size() >= 2; }, 4000));
  EXPECT_THAT(w.actions, ElementsAre("show*2", "show*2"));
  EXPECT_TRUE(flash->Playing());
}

TEST_F(Flash, TheBarFollowsTheMovieAndSetsItsFrame) {
  Window w("struct_x.txt");
  w.form.resize(400, 300);
  w.form.show();
  auto* flash = w.engine.GetFlash("fl");
  auto* bar = w.engine.GetTrackBar("bar");
  // The bar is refreshed on this 600 ms timer, not on each frame.
  EXPECT_EQ(flash->PositionTimer()->interval(), 600);
  dir.Write(QStringLiteral("slow.swf"), TestMovie(8, false, 100, 20));
  w.engine.RunAction("flash_load*fl*" + dir.Name() + "slow.swf");
  // The bar's maximum is the movie's 100 frames, which run for 5 s at 20 a second.
  EXPECT_EQ(bar->maximum(), 100);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() > 0; }, 3000));
  EXPECT_LE(std::abs(bar->value() - flash->FrameNum()), 12);  // 600 ms at 20 frames a second

  const QPoint at(bar->width() / 2, bar->height() / 2);
  QTest::mousePress(bar, Qt::LeftButton, {}, at);
  // A press stops both the movie and the timer that refreshes the bar; the middle of the bar lies
  // near 50 of 100.
  EXPECT_FALSE(flash->Playing());
  EXPECT_FALSE(flash->PositionTimer()->isActive());
  const int chosen = bar->value();
  EXPECT_NEAR(chosen, 50, 8);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
  // The release takes the bar value as 1-based: a chosen value of 50 gives frame 49 and the action
  // flash_track*49, and then playing and the timer resume.
  EXPECT_EQ(flash->FrameNum(), chosen - 1);
  EXPECT_TRUE(flash->Playing());
  EXPECT_TRUE(flash->PositionTimer()->isActive());
  EXPECT_THAT(w.actions, ElementsAre("flash_track*" + std::to_string(chosen - 1)));
}

TEST_F(Flash, AMissingOrDamagedMovieIsReported) {
  Window w("struct_x.txt");
  auto* flash = w.engine.GetFlash("fl");
  w.engine.RunAction("flash_load*fl*" + dir.Name() + "gone.swf");
  EXPECT_THAT(Messages(), ElementsAre("Не найден файл " + Cp1251ToUtf8(ShownPath(dir.Name() + "gone.swf"))));
  // A missing file leaves MovieFile empty rather than holding the failed path.
  EXPECT_EQ(flash->MovieFile, "");
  // These bytes have neither an FWS nor a CWS signature, so the control reports them with that
  // reason.
  dir.Write(QStringLiteral("bad.swf"), "GIF89a and more");
  w.engine.RunAction("flash_load*fl*" + dir.Name() + "bad.swf");
  EXPECT_THAT(Messages(), ElementsAre("Не удалось открыть Flash-ролик " + Cp1251ToUtf8(ShownPath(dir.Name() + "bad.swf")) +
                                      ": это не Flash-ролик (нет подписи FWS или CWS)"));
  EXPECT_FALSE(flash->Playing());
}

TEST_F(Flash, ViewOpensTheExternalViewerExceptFromACdRom) {
  Window w("struct_x.txt");
  w.engine.RunAction("flash_load*fl*" + movie);
  w.engine.RunAction("flash_stop*fl");
  std::vector<std::string> opened;
  // The hook records each shell open as file|params instead of launching anything; the old hook is
  // kept so it can be restored.
  const ShellOpenHook saved = SetShellOpenHook([&](const std::string& file, const std::string& params) {
    opened.push_back(file + "|" + params);
  });
  const std::string key = "\\Software\\Varnel\\Pelmora";
  // With no ViewFlash value, the movie file itself is opened with empty params.
  RegDeleteValue(key, "ViewFlash");
  w.engine.RunAction("flash_view*fl");
  RegWriteString(key, "ViewFlash", "/usr/bin/viewer");
  // With a viewer set, the viewer is opened with the quoted movie path and a quoted "0".
  w.engine.RunAction("flash_view*fl");
  TSkFlash::DriveTypeProbe = [] { return uint8_t{kDriveCdRom}; };
  // A CD-ROM drive makes flash_view open nothing, so only two entries are recorded.
  w.engine.RunAction("flash_view*fl");
  // The registry value and the hook are put back so later tests start without them.
  RegDeleteValue(key, "ViewFlash");
  SetShellOpenHook(saved);
  EXPECT_THAT(opened, ElementsAre(movie + "|", "/usr/bin/viewer|\"" + movie + "\" \"0\""));
}

}  // namespace
