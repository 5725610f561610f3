// A course given by its path (--course): a folder or an archive outside the program's folder runs
// the program and the author modes, and keeps its journal and settings apart from every other
// course's; a path that is no course changes nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <sstream>

#include "archiveSupport.h"
#include "gPack.h"
#include "gPackUtils.h"
#include "skLabel.h"
#include "skUseStract.h"
#include "testSupport.h"
#include "uAuthorModes.h"
#include "uCheck.h"
#include "uCourse.h"
#include "uHtmlViewer.h"
#include "uMain.h"
#include "skHTML.h"
#include "uRandom.h"
#include "uRegistry.h"
#include "uUtils.h"

using namespace vedar;
using namespace vedar::test;

namespace {

const std::string kJournal = "vedar_test_course_" + std::to_string(QCoreApplication::applicationPid());

// A course of one question whose right answer is the first option; `title` is the caption of a
// label of its main window, which tells the courses apart.
std::vector<RawEntry> Course(const std::string& title) {
  auto file = [](const std::string& name, const std::string& utf8) {
    RawEntry e;
    e.name = name;
    e.content = T1251(utf8);
    return e;
  };
  return {
      file("options.txt", "timer=2\r\ndir_test=tests\\\r\ndir_journal=" + kJournal +
                              "\r\nbefore_test=instr.htm\r\nfile_test=tests\\partA1.xml\r\ncount_test=1\r\n"
                              "type_test=5\r\nneed_title=0\r\n"),
      file("struct_main.txt",
           "[main]\ntype=form\nwidth=800\nheight=600\n[menu_html]\ntype=pop_menu\ncaption=x\naction=clear_diary\n"
           "[label_course]\ntype=label\ncaption=" + title +
               "\n[label_timer]\ntype=label\n[label_title]\ntype=label\n"
               "[but_examen]\ntype=sp_button\n[but_test_examen]\ntype=sp_button\n[but_no_test]\ntype=sp_button\n"
               "[but_rep_test]\ntype=sp_button\n[but_test_go]\ntype=sp_button\n[but_instruction]\ntype=sp_button\n"
               "[but_diary]\ntype=sp_button\n[but_print]\ntype=sp_button\n[html]\ntype=html\nalign=client\n"),
      file("struct_sound.txt", "[s]\ntype=form\n"),
      file("struct_read.txt", "[r]\ntype=form\n"),
      file("struct_progress.txt", "[p]\ntype=form\n[progress]\ntype=progress_bar\n"),
      file("instr.htm", "<html><body>Инструкция</body></html>"),
      file("content\\Journal.htm", "<table>\r\n<insert>\r\n</table>\r\n"),
      file("tests\\partA1.xml",
           "<?xml version=\"1.0\" encoding=\"windows-1251\"?><LISTDATA template=\"q.htm\" rep_body=\"r.htm\">"
           "<variant1><q><QUESTBLOCK1><TEXT>2+2?</TEXT></QUESTBLOCK1><QUESTBLOCK2><text>4</text><text>5</text>"
           "</QUESTBLOCK2></q></variant1></LISTDATA>"),
      file("tests\\q.htm",
           "<p><quest></p><ans1><input type=\"radio\" name=\"q<num>\" id=\"<id1>\" need=\"<need1>\"><answer1></ans1>"
           "<ans2><input type=\"radio\" name=\"q<num>\" id=\"<id2>\" need=\"<need2>\"><answer2></ans2>"),
      file("tests\\r.htm", "<p><quest></p>"),
      file("tests\\header.htm", "<html><body>"),
      file("tests\\footer.htm", "</body></html>"),
  };
}

// The course as loose files in a folder below `dir`.
QString WriteFolder(const TempDir& dir, const QString& folder, const std::vector<RawEntry>& course) {
  for (const RawEntry& e : course) {
    QString name = QString::fromStdString(e.name);
    name.replace('\\', '/');
    dir.Write(folder + '/' + name, e.content);
  }
  return dir.Os() + '/' + folder;
}

class CourseByPath : public PackTest {
 protected:
  void TearDown() override {
    CloseCourse();
    PackTest::TearDown();
  }
  // Opens the course as `vedar --course PATH ARGS...` does; fails the test when it is refused.
  AuthorOptions Open(const QString& path, std::vector<std::string> args = {}) {
    args.insert(args.begin(), {"--course", path.toStdString()});
    AuthorOptions options = ParseAuthorOptions(args);
    EXPECT_EQ(options.error, "");
    EXPECT_EQ(OpenCommandLineCourse(options), "") << path.toStdString();
    return options;
  }
  // Starts the program on the open course, answers its one question right and returns the rows of
  // the journal it wrote; the journal's folder is removed afterwards.
  std::vector<std::string> TakeExam(const std::string& title, std::string* journalFile) {
    PinRandomSeed(7);
    TfrmMain main("", CourseArchive());
    main.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(main.Stract()->GetLabel("label_course")->Caption(), T1251(title));
    main.Stract()->RunAction("go_examen");
    const auto controls = main.Html()->Viewer()->FormControls();
    EXPECT_EQ(controls.size(), 2u);
    if (controls.size() == 2u) controls[0]->SetChecked(true);
    main.Stract()->RunAction("test_examen");
    *journalFile = DiaryFile(main.Options);
    std::vector<std::string> rows;
    if (OsFileExists(*journalFile))
      for (const std::string& line : SplitLines(ReadOsFile(*journalFile)))
        if (line.rfind("<tr", 0) == 0) rows.push_back(line);
    QDir(OsPath(DiaryDir(main.Options))).removeRecursively();
    return rows;
  }

  TempDir dir;
};

}  // namespace

TEST(CourseOption, CombinesWithEveryModeAndIsGivenOnce) {
  const struct {
    std::vector<std::string> args;
    const char* error;  // a part of it; empty: accepted
    const char* course;
  } cases[] = {
      {{"--course", "/c", "--struct", "s.txt", "--dump"}, "", "/c"},
      {{"--lint", "s.txt", "--course", "/c"}, "", "/c"},
      {{"--course", "/c", "--render", "p.htm", "--png", "p.png"}, "", "/c"},
      {{"--course", "/c", "--check-course", "--strict"}, "", "/c"},
      {{"--check-course", "--course", "/c"}, "", "/c"},
      {{"--course", "/c", "x"}, "", "/c"},
      {{"--course"}, "--course требует значения", ""},
      {{"--course", "/c", "--course", "/d"}, "курс уже задан", "/c"},
      {{"--course", "/c", "--check-course", "/d"}, "курс уже задан ключом --course", "/c"},
      {{"--check-course", "/d", "--course", "/c"}, "курс уже задан ключом --check-course", "/d"},
  };
  for (const auto& c : cases) {
    const AuthorOptions o = ParseAuthorOptions(c.args);
    EXPECT_NE(o.error.find(c.error), std::string::npos) << c.args[0] << " " << o.error;
    if (*c.error) continue;
    EXPECT_TRUE(o.courseGiven);
    EXPECT_EQ(o.course, c.course);
  }
  EXPECT_NE(Usage("vedar").find("--course"), std::string::npos);
}

TEST_F(CourseByPath, APathThatIsNoCourseIsRefusedAndChangesNothing) {
  const QString program = ExecutableDir();
  dir.Write(QStringLiteral("text.dat"), "not an archive");
  dir.Write(QStringLiteral("empty/readme.txt"), "");
  const struct {
    QString path;
    const char* says;
  } cases[] = {{dir.Os() + "/missing", "нет такого файла или папки"},
               {dir.Os() + "/text.dat", "архив не читается"},
               {dir.Os() + "/empty", "нет options.txt"}};
  for (const auto& c : cases) {
    AuthorOptions options = ParseAuthorOptions({"--course", c.path.toStdString(), "--lint", "struct_main.txt"});
    const std::string trouble = OpenCommandLineCourse(options);
    EXPECT_NE(trouble.find(c.says), std::string::npos) << trouble;
    EXPECT_EQ(trouble.find('\n'), std::string::npos);
    EXPECT_EQ(ExecutableDir(), program);
    EXPECT_EQ(CourseDataId(), "");
    EXPECT_FALSE(DatPack.Files);
  }
}

// Two copies of one course name the same journal folder; each still keeps its own journal and its
// own settings, and the course beside the program sees neither.
TEST_F(CourseByPath, TwoCourseFoldersKeepTheirOwnJournalAndSettings) {
  const QString first = WriteFolder(dir, QStringLiteral("первый курс"), Course("Первый"));
  const QString second = WriteFolder(dir, QStringLiteral("second"), Course("Второй"));
  const std::string key = "Software\\vedar_test_course", name = "place";

  Open(first);
  EXPECT_EQ(QDir(ExecutableDir()).canonicalPath(), QDir(first).canonicalPath());
  const std::string firstId = CourseDataId();
  RegWriteString(key, name, "first");
  std::string firstJournal;
  std::vector<std::string> rows = TakeExam("Первый", &firstJournal);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find("<td>1/1</td>"), std::string::npos) << rows[0];
  EXPECT_NE(firstJournal.find(kJournal + "." + firstId + "\\Journal.htm"), std::string::npos) << firstJournal;

  Open(second);
  EXPECT_NE(CourseDataId(), firstId);
  EXPECT_EQ(RegReadString(key, name), "");
  RegWriteString(key, name, "second");
  std::string secondJournal;
  EXPECT_EQ(TakeExam("Второй", &secondJournal).size(), 1u);
  EXPECT_NE(secondJournal, firstJournal);

  // The same course by another spelling of its path is the same course.
  Open(first + QStringLiteral("/../первый курс/"));
  EXPECT_EQ(CourseDataId(), firstId);
  EXPECT_EQ(RegReadString(key, name), "first");

  CloseCourse();
  EXPECT_EQ(RegReadString(key, name), "");
  TOptions own;
  own.dirJournal = kJournal;
  EXPECT_EQ(DiaryDir(own).find('.' + firstId), std::string::npos);
}

TEST_F(CourseByPath, AnArchiveCourseRunsTheProgramAndTheModes) {
  std::vector<RawEntry> entries = Course("Архив");
  for (RawEntry& e : entries) e.name = LowerCase(e.name);  // as the packer stores them
  dir.Write(QStringLiteral("my course.dat"), BuildArchive(entries));
  const QString archive = dir.Os() + QStringLiteral("/my course.dat");
  AuthorOptions options = Open(archive, {"--struct", "struct_main.txt", "--dump"});
  EXPECT_EQ(CourseArchive(), ProgramName(archive));
  std::ostringstream dump;
  EXPECT_EQ(RunDump(options, dump), 0) << dump.str();
  EXPECT_NE(dump.str().find("label_course"), std::string::npos) << dump.str();
  EXPECT_NE(dump.str().find("Архив"), std::string::npos) << dump.str();

  Open(archive);
  std::string journal;
  EXPECT_EQ(TakeExam("Архив", &journal).size(), 1u);
  EXPECT_NE(journal.find("." + CourseDataId() + "\\"), std::string::npos) << journal;
}

// A name on the command line is the course's first, then a file of the current folder.
TEST_F(CourseByPath, CommandLineNamesAreTheCoursesFirst) {
  const QString course = WriteFolder(dir, QStringLiteral("course"), Course("Курс"));
  dir.Write(QStringLiteral("here/instr.htm"), "mine");
  dir.Write(QStringLiteral("here/page.htm"), "mine");
  const QString current = QDir::currentPath();
  QDir::setCurrent(dir.Os() + QStringLiteral("/here"));
  const std::string here = ProgramName(QDir::currentPath()) + "\\";
  const AuthorOptions options = Open(course, {"--render", "instr.htm", "--png", "out.png", "--forms", "page.htm",
                                              "--print", "nowhere.htm", "--pdf", "out.pdf"});
  EXPECT_EQ(options.renderPage, "instr.htm");
  EXPECT_EQ(options.formsPage, here + "page.htm");
  EXPECT_EQ(options.printPage, "nowhere.htm");
  // What a mode writes lands where the author started it.
  EXPECT_EQ(ProgramName(QDir::currentPath()) + "\\", here);
  QDir::setCurrent(current);
}
