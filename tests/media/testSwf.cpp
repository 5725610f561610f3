// The SWF reader, writer and patcher: movies of every supported version, read back and
// patched; damaged and hostile files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "swfSupport.h"
#include "uSwfMovie.h"
#include "uSwfPatch.h"
#include "uOsPath.h"
#include "uText.h"
#include "uUtils.h"

using namespace vedar;
using namespace vedar::test;
using ::testing::ElementsAre;

namespace {

// Writes test movies, reads them with TSwfMovie, patches them with PatchSwf and reads each patch
// back, then feeds cut, damaged and random bytes to the reader. Commands flattens actions into
// strings such as show*2, stop, play or goto*3, so each test compares lists of text; other action
// kinds are left out. kVersions lists the version and compression pairs that the round-trip and
// patch tests run through, and the last test checks the course's prebuilt movies the same way.
std::vector<std::string> Commands(const std::vector<RSwfAction>& actions) {
  std::vector<std::string> out;
  for (const RSwfAction& a : actions) {
    // Args are joined even when empty, so a command without args reads as next*.
    if (a.kind == RSwfAction::FsCommand) out.push_back(a.command + "*" + a.args);
    if (a.kind == RSwfAction::Stop) out.push_back("stop");
    if (a.kind == RSwfAction::Play) out.push_back("play");
    if (a.kind == RSwfAction::GotoFrame) out.push_back("goto*" + std::to_string(a.frame));
  }
  return out;
}

struct Version {
  int version;
  bool compressed;
};

const Version kVersions[] = {{4, false}, {5, false}, {6, false}, {6, true}, {7, true},
                             {8, false}, {8, true},  {9, true},  {10, true}};

TEST(Swf, WrittenMoviesReadBackWithTheirFramesAndCommands) {
  for (const Version& v : kVersions) {
    // The trace is the version times ten plus the compression flag: 61 is version 6 compressed and
    // 60 is uncompressed.
    SCOPED_TRACE(v.version * 10 + v.compressed);
    // Five frames at 24 a second, with show 2 on frame 2 and a stop on frame 4; the button command
    // checked below comes from TestMovie without being passed in.
    const std::string bytes = TestMovie(v.version, v.compressed, 5, 24, {{2, "show", "2"}}, {4});
    EXPECT_EQ(bytes.substr(0, 3), v.compressed ? "CWS" : "FWS");
    TSwfMovie m;
    ASSERT_TRUE(m.Read(bytes)) << m.Error();
    EXPECT_EQ(m.Version(), v.version);
    EXPECT_EQ(m.Compressed(), v.compressed);
    EXPECT_EQ(m.Width(), 200);
    EXPECT_EQ(m.Height(), 100);
    EXPECT_DOUBLE_EQ(m.FrameRate(), 24);
    EXPECT_EQ(m.HeaderFrameCount(), 5);
    EXPECT_EQ(m.ShownFrames(), 5);
    EXPECT_FALSE(m.ActionScript3());
    EXPECT_FALSE(m.Truncated());
    // Data() size is compared with the SWF header's little-endian length field from byte 4. These
    // small movies need only its low two bytes, and for CWS input the match shows that Data()
    // holds the unpacked movie.
    EXPECT_EQ(m.Data().size(), static_cast<uint8_t>(m.Data()[4]) | static_cast<uint8_t>(m.Data()[5]) << 8);
    ASSERT_EQ(m.FrameActions().size(), 5u);
    EXPECT_THAT(Commands(m.FrameActions()[2]), ElementsAre("show*2"));
    EXPECT_THAT(Commands(m.FrameActions()[4]), ElementsAre("stop"));
    EXPECT_THAT(Commands(m.ButtonCommands()), ElementsAre("button*pressed"));
  }
}

TEST(Swf, CommandsOfCompiledActionScriptAreFound) {
  // What a compiler makes of fscommand("show", "2"): a constant pool, pushes, GetURL2; a
  // function's body (run only when called) and unknown code between are passed over.
  TSwfCode body;
  // This body belongs to a function, so its inside*function must not be reported.
  body.FsCommand("inside", "function");
  std::string pool("\x02\x00", 2);
  pool += std::string("FSCommand:show\0", 15) + std::string("2\0", 2);
  TSwfCode real;
  real.Record(0x88, pool).Record(0x96, std::string("\x08\x00\x08\x01", 4)).Record(0x9A, std::string(1, '\0'));
  real.Function({"a"}, body).PushString("FSCommand:next").PushString("").Record(0x9A, std::string(1, '\0'));
  real.PushString("x").Op(0x1C).Record(0x9A, std::string(1, '\0')).GotoFrame(3).Op(0x06);
  std::vector<RSwfAction> found;
  ReadSwfActions(real.Closed(), found);
  // The expected list shows that the function body and the unknown op are passed over, while the
  // records after them are still read.
  EXPECT_THAT(Commands(found), ElementsAre("show*2", "next*", "goto*3", "play"));
}

TEST(Swf, PatchedMoviesReportEveryFrameAndKeepTheirOwnActions) {
  for (const Version& v : kVersions) {
    SCOPED_TRACE(v.version * 10 + v.compressed);
    TSwfMovie m;
    ASSERT_TRUE(m.Read(TestMovie(v.version, v.compressed, 4, 12, {{0, "start", ""}, {3, "end", "x"}})));
    for (int start : {-1, 2}) {
      // The patch is made once with no start frame (-1) and once with start 2; only the second
      // adds goto*2 and stop to the first frame.
      const RSwfPatched p = PatchSwf(m, {start, false});
      EXPECT_TRUE(p.frameReports);
      // Callbacks come only from version 8; the loop check starts at version 4, which every entry
      // of kVersions reaches.
      EXPECT_EQ(p.callbacks, v.version >= 8);
      EXPECT_EQ(p.loopCheck, v.version >= 4);
      TSwfMovie back;
      ASSERT_TRUE(back.Read(p.bytes)) << back.Error();
      // In every case here the patched output is uncompressed, even from CWS input.
      EXPECT_EQ(p.bytes.substr(0, 3), "FWS");
      EXPECT_EQ(back.Version(), v.version);
      EXPECT_EQ(back.ShownFrames(), 4);
      EXPECT_FALSE(back.Truncated());
      const auto& f = back.FrameActions();
      // Frame reports are 1-based: frame index 0 reports vedar:frame*1, followed by the movie's
      // own start command.
      std::vector<std::string> first{"vedar:frame*1", "start*"};
      if (start >= 0) first.insert(first.end(), {"goto*2", "stop"});
      EXPECT_EQ(Commands(f[0]), first);
      EXPECT_THAT(Commands(f[1]), ElementsAre("vedar:frame*2"));
      // The loop check's stop stands between our report and the movie's own actions.
      if (v.version >= 4) {
        EXPECT_THAT(Commands(f[3]), ElementsAre("vedar:frame*4", "stop", "end*x"));
      }
      // The callback names appear in the bytes only for version 8 and up, matching p.callbacks.
      EXPECT_EQ(p.bytes.find("vedarGotoStop") != std::string::npos, v.version >= 8);
      EXPECT_EQ(p.bytes.find("addCallback") != std::string::npos, v.version >= 8);
    }
  }
}

TEST(Swf, ActionScript3MoviesAreServedAsTheyAre) {
  TSwfWriter w(9, 100, 100, 30);
  // The one tag written before the frame is what makes the reader mark the movie as ActionScript
  // 3.
  w.Tag(82, std::string("\x01\x00\x00\x00\x00\x10\x00\x2e\x00", 9));
  w.ShowFrame();
  const std::string bytes = w.Finish(false);
  TSwfMovie m;
  ASSERT_TRUE(m.Read(bytes));
  EXPECT_TRUE(m.ActionScript3());
  const RSwfPatched p = PatchSwf(m);
  EXPECT_FALSE(p.frameReports);
  // Such a movie gets no frame reports, and its bytes come back unchanged.
  EXPECT_EQ(p.bytes, m.Data());
}

TEST(Swf, FilesThatAreNoMoviesAreRefusedWithAReason) {
  struct Case {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"FWS", "слишком короткий файл"},
      {"GIF89a and more", "это не Flash-ролик (нет подписи FWS или CWS)"},
      {std::string("ZWS\x0d\x10\x00\x00\x00", 8), "ролик сжат методом LZMA, который программа не читает"},
      {std::string("CWS\x08\xff\xff\xff\xff garbage", 16), "сжатые данные ролика повреждены"},
      {std::string("FWS\x08\x20\x00\x00\x00\xff", 9), "заголовок ролика оборван"},
  };
  for (const Case& c : cases) {
    TSwfMovie m;
    EXPECT_FALSE(m.Read(c.bytes));
    // Error() is in Windows-1251, so it is converted before being compared with the UTF-8
    // literals.
    EXPECT_EQ(Cp1251ToUtf8(m.Error()), c.reason);
  }
}

TEST(Swf, DamagedAndHostileMoviesNeverReadOutOfBoundsOrHang) {
  const std::string plain = TestMovie(8, false, 6, 12, {{1, "a", "b"}, {5, "c", "d"}}, {3});
  const std::string packed = TestMovie(8, true, 6, 12, {{1, "a", "b"}});
  // Every cut: the frames before the cut remain.
  for (const std::string* movie : {&plain, &packed})
    for (size_t n = 0; n <= movie->size(); ++n) {
      TSwfMovie m;
      // Every prefix length from 0 to the full size is tried. A cut movie may still be read, but
      // never with more than the 6 frames written, and the patch is then built from it.
      if (m.Read(std::string_view(*movie).substr(0, n))) {
        EXPECT_LE(m.ShownFrames(), 6);
        PatchSwf(m);
      }
    }
  // Random damage, and lengths that claim everything.
  std::mt19937 random(13);
  // 3000 rounds from the fixed seed 13, so any failure repeats: four random bytes are overwritten,
  // and on every third round four 0xff bytes land at an offset from 21 to 40.
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = plain;
    for (int k = 0; k < 4; ++k) bytes[random() % bytes.size()] = static_cast<char>(random());
    if (round % 3 == 0) bytes.replace(21 + random() % 20, 4, "\xff\xff\xff\xff");
    TSwfMovie m;
    if (m.Read(bytes)) {
      const RSwfPatched p = PatchSwf(m);
      TSwfMovie back;
      // Whatever the reader accepts, the patch of it must read back.
      EXPECT_TRUE(back.Read(p.bytes));
    }
  }
  // A compressed header that claims 4 GiB unpacks to what is there.
  std::string huge = packed;
  // Bytes 4 to 7 are the header's length field; all 0xff claims 4 GiB, yet the read keeps the 6
  // frames that are really there.
  huge.replace(4, 4, "\xff\xff\xff\xff");
  TSwfMovie m;
  ASSERT_TRUE(m.Read(huge));
  EXPECT_EQ(m.ShownFrames(), 6);
}

}  // namespace

namespace {

// The demo course's movies, as the build wrote them beside the programs.
TEST(Swf, TheCoursesMoviesCarryTheirCommands) {
  TSwfMovie experiment, quiz;
  // The course's movies are read from the flash folder beside the test program.
  ASSERT_TRUE(experiment.Read(ReadOsFile(ProgramDir() + "flash\\experiment.swf"))) << experiment.Error();
  ASSERT_TRUE(quiz.Read(ReadOsFile(ProgramDir() + "flash\\quiz.swf"))) << quiz.Error();
  EXPECT_EQ(experiment.Version(), 8);
  EXPECT_TRUE(experiment.Compressed());
  EXPECT_EQ(experiment.TotalFrames(), 50);
  // Frames 0, 12, 25 and 37 each hold exactly one label command.
  for (int frame : {0, 12, 25, 37}) {
    ASSERT_EQ(experiment.FrameActions()[frame].size(), 1u) << frame;
    EXPECT_EQ(experiment.FrameActions()[frame][0].command, "label") << frame;
  }
  EXPECT_EQ(quiz.Version(), 6);
  EXPECT_EQ(quiz.TotalFrames(), 1);
  // The quiz's three buttons each load one page into html_task.
  EXPECT_THAT(Commands(quiz.ButtonCommands()),
              ElementsAre("html_load*html_task*lab\\wrong_rest.htm", "html_load*html_task*lab\\wrong_uniform.htm",
                          "html_load*html_task*lab\\right.htm"));
  // Patching each course movie keeps its frame count.
  for (const TSwfMovie* m : {&experiment, &quiz}) {
    TSwfMovie back;
    ASSERT_TRUE(back.Read(PatchSwf(*m).bytes));
    EXPECT_EQ(back.ShownFrames(), m->ShownFrames());
  }
}

}  // namespace
