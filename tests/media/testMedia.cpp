// The media control through its structure keys and commands, with a real clip played by the
// media system and real mouse events on its position bar.
#include <QTest>

#include "skMedia.h"
#include "skTrackBar.h"
#include "stractSupport.h"
#include "uOsPath.h"

using namespace vedar;
using namespace vedar::test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// A quiet tone: 8 kHz, 8-bit mono PCM, `ms` milliseconds.
std::string Wave(int ms) {
  const uint32_t samples = 8 * static_cast<uint32_t>(ms);
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  std::string w = "RIFF" + u32(36 + samples) + "WAVEfmt " + u32(16);
  w += std::string("\x01\x00\x01\x00", 4) + u32(8000) + u32(8000) + std::string("\x01\x00\x08\x00", 4);
  w += "data" + u32(samples);
  for (uint32_t i = 0; i < samples; ++i) w += static_cast<char>(128 + ((i / 10) % 2 ? 8 : -8));
  return w;
}

class Media : public StractTest {
 protected:
  void SetUp() override {
    clip = dir.Name() + "clip.wav";
    dir.Write(QStringLiteral("clip.wav"), Wave(4000));
    Pack({{"struct_x.txt",
           "[frm]\ntype=form\nwidth=400\nheight=300\n"
           "[bar]\ntype=track_bar\nalign=bottom\n"
           "[screen]\ntype=panel\nalign=client\n"
           "[snd]\ntype=media\nmaster=screen\ntrack_bar=bar\n"}});
  }
  // Waits until the position bar shows more than `above`.
  static bool BarPasses(TSkTrackBar* bar, int above) {
    return QTest::qWaitFor([&] { return bar->value() > above; }, 5000);
  }
  std::string clip;
};

TEST_F(Media, ALoadedClipPlaysWithItsBarInStep) {
  Window w("struct_x.txt");
  auto* media = w.engine.GetMedia("snd");
  auto* bar = w.engine.GetTrackBar("bar");
  ASSERT_TRUE(media && bar);
  EXPECT_FALSE(media->isVisible());
  w.engine.RunAction("media_load*snd*" + clip);
  EXPECT_EQ(media->FileName, clip);
  EXPECT_EQ(media->PositionTimer()->interval(), 300);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 3500; }, 5000));
  EXPECT_LE(bar->maximum(), 4100);
  ASSERT_TRUE(BarPasses(bar, 0));
  EXPECT_EQ(media->Player()->State(), TMediaState::Playing);

  w.engine.RunAction("media_stop*snd");
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(media->Player()->Position(), 0);
  EXPECT_NE(media->Player()->State(), TMediaState::Playing);
  QTest::qWait(400);
  EXPECT_EQ(bar->value(), 0);

  w.engine.RunAction("media_play*snd");
  EXPECT_TRUE(BarPasses(bar, 0));
  EXPECT_THAT(w.actions, IsEmpty());
}

TEST_F(Media, TheMediaSystemWaitsForTheFirstClip) {
  Window w("struct_x.txt");
  auto* media = w.engine.GetMedia("snd");
  auto* bar = w.engine.GetTrackBar("bar");
  for (const char* command : {"media_play*snd", "media_pause*snd", "media_stop*snd"}) w.engine.RunAction(command);
  EXPECT_EQ(media->Player(), nullptr);
  EXPECT_FALSE(media->Loading());
  EXPECT_EQ(bar->value(), 0);
  w.engine.RunAction("media_load*snd*" + clip);
  ASSERT_NE(media->Player(), nullptr);
  EXPECT_TRUE(BarPasses(bar, 0));
  EXPECT_THAT(w.actions, IsEmpty());
}

TEST_F(Media, AClipsPicturesArePaintedOverItsParent) {
  Window w("struct_x.txt");
  w.form.resize(400, 300);
  w.form.show();
  auto* media = w.engine.GetMedia("snd");
  // The demo's clip: a ball falling beside a scale on a light ground, beside the test program.
  w.engine.RunAction("media_load*snd*" + ProgramDir() + "media\\fall.ogv");
  ASSERT_TRUE(QTest::qWaitFor([&] { return media->Video() && media->Video()->isVisible(); }, 5000));
  EXPECT_EQ(media->Video()->geometry(), media->parentWidget()->rect());
  // Once a picture has come: the light ground right of the ball and below the clock, and the red
  // ball somewhere (blue, were the colour planes taken one for the other).
  auto red = [](const QImage& shot) {
    for (int y = 0; y < shot.height(); y += 2)
      for (int x = 0; x < shot.width(); x += 2)
        if (const QColor c = shot.pixelColor(x, y); c.red() > 150 && c.green() < 90 && c.blue() < 90) return true;
    return false;
  };
  EXPECT_TRUE(QTest::qWaitFor([&] {
    const QImage shot = media->Video()->grab().toImage();
    return shot.pixelColor(shot.width() * 3 / 4, shot.height() * 3 / 5).lightness() > 200 && red(shot);
  }, 5000));
}

TEST_F(Media, PauseTwiceResumesButTheBarWaitsForPlay) {
  Window w("struct_x.txt");
  auto* media = w.engine.GetMedia("snd");
  auto* bar = w.engine.GetTrackBar("bar");
  w.engine.RunAction("media_load*snd*" + clip);
  ASSERT_TRUE(BarPasses(bar, 0));

  w.engine.RunAction("media_pause*snd");
  EXPECT_EQ(media->Player()->State(), TMediaState::Paused);
  const int held = bar->value();
  w.engine.RunAction("media_pause*snd");  // resumes
  EXPECT_EQ(media->Player()->State(), TMediaState::Playing);
  ASSERT_TRUE(QTest::qWaitFor([&] { return media->Player()->Position() > held + 700; }, 5000));
  EXPECT_EQ(bar->value(), held);

  w.engine.RunAction("media_play*snd");
  EXPECT_TRUE(BarPasses(bar, held + 700));
}

TEST_F(Media, TheBarsPressAndReleaseSeekAndReachTheApplication) {
  Window w("struct_x.txt");
  w.form.resize(400, 300);
  w.form.show();
  auto* media = w.engine.GetMedia("snd");
  auto* bar = w.engine.GetTrackBar("bar");
  w.engine.RunAction("media_load*snd*" + clip);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 3500; }, 5000));

  // A press three quarters along the bar puts the position there; the release plays from it.
  const QPoint at(bar->width() * 3 / 4, bar->height() / 2);
  QTest::mousePress(bar, Qt::LeftButton, {}, at);
  const int chosen = bar->value();
  EXPECT_GT(chosen, bar->maximum() / 2);
  EXPECT_NE(media->Player()->State(), TMediaState::Playing);
  EXPECT_FALSE(media->PositionTimer()->isActive());
  QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
  EXPECT_THAT(w.actions, ElementsAre("media_track_down*" + std::to_string(chosen),
                                     "media_track_up*" + std::to_string(chosen)));
  EXPECT_TRUE(media->PositionTimer()->isActive());
  EXPECT_GE(media->Player()->Position(), chosen - 50);
  EXPECT_EQ(media->Player()->State(), TMediaState::Playing);
}

TEST_F(Media, ErrorsOfTheMediaSystemAreShownInRussian) {
  Window w("struct_x.txt");
  // A file that is not there reaches the caller; a click or a key shows it as an error.
  try {
    w.engine.RunAction("media_load*snd*" + dir.Name() + "gone.wav");
    ADD_FAILURE() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(Cp1251ToUtf8(e.what()), "Не удалось открыть файл " + Cp1251ToUtf8(ShownPath(dir.Name() + "gone.wav")) + ": файл не найден");
  }

  dir.Write(QStringLiteral("broken.wav"), std::string(3000, 'x'));
  w.engine.RunAction("media_load*snd*" + dir.Name() + "broken.wav");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.texts.empty(); }, 5000));
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Не удалось воспроизвести файл " + Cp1251ToUtf8(ShownPath(dir.Name() + "broken.wav")) + ": ")));
  QTest::qWait(300);  // once per file
}

TEST_F(Media, TheLoadKeyReadsFromTheProgramFolder) {
  Pack({{"struct_y.txt", "[frm]\ntype=form\n[snd]\ntype=media\nload=no_such_clip.wav\n"}});
  Window w("struct_y.txt");
  EXPECT_THAT(Messages(), ElementsAre("struct_y.txt\r\n[snd] load=no_such_clip.wav: Не удалось открыть файл " +
                                      Cp1251ToUtf8(ShownPath(ProgramDir() + "no_such_clip.wav")) +
                                      ": файл не найден; исправьте значение"));
}

}  // namespace
