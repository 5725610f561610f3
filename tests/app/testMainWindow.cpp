#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "archiveSupport.h"
#include "skHTML.h"
#include "gPackUtils.h"
#include "skLabel.h"
#include "skSpeedButton.h"
#include "skUseStract.h"
#include "testSupport.h"
#include "uCheck.h"
#include "uMain.h"
#include "uSound.h"
#include "uOsPath.h"
#include "uRandom.h"
#include "uUtils.h"

using namespace vedar;
using namespace vedar::test;

namespace {

RawEntry File(const std::string& name, const std::string& utf8) {
  RawEntry e;
  e.name = name;
  e.content = T1251(utf8);
  return e;
}

// A course of two files: part A with two single-choice questions, part B with a text field.
std::vector<RawEntry> Course(const std::string& journal) {
  return {
      File("options.txt", "timer=2\r\ndir_test=tests\\\r\ndir_journal=" + journal +
                              "\r\nbefore_test=instr.htm\r\nfile_test=tests\\partA1.xml;tests\\partB1.xml\r\n"
                              "count_test=2;1\r\ntype_test=5;0\r\nneed_title=0;0\r\n"
                              "cAnsverTemplate=<img src=\"%s\"> %s\r\ndefTextAnsver=(нет)\r\n"
                              "true_ansv=ok.gif\r\nfalse_ansv=bad.gif\r\ndef_ansv=none.gif\r\n"),
      File("struct_main.txt",
           "[main]\ntype=form\nwidth=800\nheight=600\n[menu_html]\ntype=pop_menu\ncaption=x\naction=clear_diary\n"
           "[label_timer]\ntype=label\n[label_title]\ntype=label\n"
           "[but_examen]\ntype=sp_button\n[but_test_examen]\ntype=sp_button\n[but_no_test]\ntype=sp_button\n"
           "[but_rep_test]\ntype=sp_button\n[but_test_go]\ntype=sp_button\n[but_instruction]\ntype=sp_button\n"
           "[but_diary]\ntype=sp_button\n[but_print]\ntype=sp_button\n[html]\ntype=html\nalign=client\n"),
      File("struct_sound.txt", "[s]\ntype=form\n[label_sound]\ntype=label\ncaption=%d %s\n[but_play]\ntype=sp_button\naction=play\n"),
      File("struct_read.txt", "[r]\ntype=form\n[html]\ntype=html\nalign=client\n"),
      File("struct_progress.txt", "[p]\ntype=form\n[progress]\ntype=progress_bar\n"),
      File("instr.htm", "<html><body>Инструкция</body></html>"),
      File("content\\journal.htm", "<table>\r\n<insert>\r\n</table>\r\n"),
      File("tests\\header.htm", "<html><body>"),
      File("tests\\footer.htm", "</body></html>"),
      File("tests\\parta1.xml",
           "<?xml version=\"1.0\" encoding=\"windows-1251\"?><LISTDATA template=\"tA.htm\" rep_body=\"rA.htm\">"
           "<variant1>"
           "<q><QUESTBLOCK1><TEXT>2+2?</TEXT></QUESTBLOCK1><QUESTBLOCK2><text>4</text><text>5</text></QUESTBLOCK2></q>"
           "<q><QUESTBLOCK1><TEXT>3+3?</TEXT></QUESTBLOCK1><QUESTBLOCK2><text>6</text><text>7</text></QUESTBLOCK2></q>"
           "</variant1></LISTDATA>"),
      File("tests\\ta.htm",
           "<p><num>. <quest></p><ans1><input type=\"radio\" name=\"q<num>\" id=\"<id1>\" need=\"<need1>\"><answer1></ans1>"
           "<ans2><input type=\"radio\" name=\"q<num>\" id=\"<id2>\" need=\"<need2>\"><answer2></ans2>"),
      File("tests\\ra.htm",
           "<p><num>. <quest></p><table><ans1><tr><td><input type=\"radio\"></td><td tdparam1><answer1></td></tr></ans1>"
           "<ans2><tr><td><input type=\"radio\"></td><td tdparam2><answer2></td></tr></ans2></table>"),
      File("tests\\partb1.xml",
           "<?xml version=\"1.0\" encoding=\"windows-1251\"?><LISTDATA template=\"tB.htm\" rep_body=\"rB.htm\">"
           "<variant1><q><QUESTBLOCK1><TEXT>6*7?</TEXT></QUESTBLOCK1><QUESTBLOCK2/>"
           "<RIGHTANSWER>42</RIGHTANSWER></q></variant1></LISTDATA>"),
      File("tests\\tb.htm", "<p><num>. <quest> <input type=\"text\" id=\"<id_textfield>\" testtype=\"B\"></p>"),
      File("tests\\rb.htm", "<p><num>. <quest> <input inputparam1> <rans><input value=\"<need>\"></rans></p>"),
  };
}

class MainWindow : public PackTest {
 protected:
  void SetUp() override {
    PinRandomSeed(7);
    journal = "vedar_test_main_" + std::to_string(QCoreApplication::applicationPid());
    dir.Write(QStringLiteral("interface.dat"), BuildArchive(Course(journal)));
    main = std::make_unique<TfrmMain>("", dir.Name() + "interface.dat");
    main->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    QDir(OsPath(DiaryDir(main->Options))).removeRecursively();
    main.reset();
    PackTest::TearDown();
  }
  std::vector<THtmlFormControl*> Controls() { return main->Html()->Viewer()->FormControls(); }
  TStringList JournalRows() {
    TStringList rows;
    const std::string file = DiaryFile(main->Options);
    if (!OsFileExists(file)) return rows;
    for (const std::string& line : SplitLines(ReadOsFile(file)))
      if (line.rfind("<tr", 0) == 0) rows.push_back(line);
    return rows;
  }

  TempDir dir;
  std::string journal;
  std::unique_ptr<TfrmMain> main;
};

}  // namespace

TEST_F(MainWindow, AWholeExamIsAnsweredCheckedMarkedAndJournaled) {
  EXPECT_EQ(main->State(), TMainState::Instruction);
  main->Stract()->RunAction("go_examen");
  ASSERT_EQ(main->State(), TMainState::Exam);
  EXPECT_EQ(main->CountA, 2);
  EXPECT_EQ(main->CountB, 1);
  EXPECT_EQ(main->Stract()->GetLabel("label_timer")->Caption(), "00:02:00");
  std::vector<THtmlFormControl*> controls = Controls();
  ASSERT_EQ(controls.size(), 5u);
  // The first question answered right, the second wrong (type 5 keeps each question's options
  // in the file's order: the first is the right one), the text field right.
  ASSERT_EQ(controls[0]->Attr("need"), "1");
  ASSERT_EQ(controls[3]->Attr("need"), "0");
  controls[0]->SetChecked(true);
  controls[3]->SetChecked(true);
  ASSERT_EQ(controls[4]->Kind, THtmlControlKind::Text);
  controls[4]->SetText("42");
  main->Stract()->RunAction("test_examen");
  EXPECT_EQ(main->State(), TMainState::Report);
  EXPECT_EQ(main->RightCount, 2);
  const std::string& r = main->ReportText;
  const std::string ok = ProgramDir() + "ok.gif", bad = ProgramDir() + "bad.gif", none = ProgramDir() + "none.gif";
  // The right option shows the right mark whether chosen or not; a wrong choice the wrong one.
  EXPECT_NE(r.find("<img src=\"" + ok + "\"></td><td tdparam1id>"), std::string::npos) << Cp1251ToUtf8(r);
  EXPECT_NE(r.find("<img src=\"" + none + "\"></td><td tdparam2id>"), std::string::npos);
  EXPECT_NE(r.find("<img src=\"" + ok + "\"></td><td tdparam3id>"), std::string::npos);
  EXPECT_NE(r.find("<img src=\"" + bad + "\"></td><td tdparam4id>"), std::string::npos);
  EXPECT_NE(r.find("<img src=\"" + ok + "\"> 42"), std::string::npos) << r;
  const TStringList rows = JournalRows();
  ASSERT_EQ(rows.size(), 1u);
  // 1 of 2 in part A gives 4, 1 of 1 in part B gives 5: the journal mark is 4.
  EXPECT_NE(rows[0].find("<td>2/3</td> <td>4</td>"), std::string::npos) << rows[0];
  EXPECT_TRUE(main->Stract()->GetSpeedButton("but_rep_test")->isVisible());

  main->Stract()->RunAction("go_diary");
  EXPECT_EQ(main->State(), TMainState::Journal);
  main->Stract()->RunAction("clear_diary");
  EXPECT_TRUE(JournalRows().empty());
}

TEST_F(MainWindow, TheCountdownReachingZeroChecksOnceAndWritesOneRow) {
  main->Stract()->RunAction("go_examen");
  for (int tick = 0; tick < 200; ++tick) main->TimerTimer();  // well past two minutes
  EXPECT_EQ(main->State(), TMainState::Report);
  EXPECT_FALSE(main->Timer.isActive());
  EXPECT_FALSE(main->Stract()->GetLabel("label_timer")->isVisible());
  EXPECT_EQ(JournalRows().size(), 1u);
}

TEST_F(MainWindow, RightAnswersFillInOnlyDuringAnExam) {
  main->FillAnsvers();  // instruction page: no controls, nothing happens
  main->Stract()->RunAction("go_examen");
  main->FillAnsvers();
  std::vector<THtmlFormControl*> controls = Controls();
  EXPECT_TRUE(controls[0]->Checked());
  EXPECT_FALSE(controls[1]->Checked());
  EXPECT_EQ(controls[4]->Text(), "42");
  main->Stract()->RunAction("test_examen");
  EXPECT_EQ(main->RightCount, 3);
}

TEST_F(MainWindow, ListensAreCountedPerSoundWhateverTheLetterCase) {
  EXPECT_EQ(main->ListenCount(" Snd\\A.wav "), 2);
  main->ListenCounts.back() = "snd\\a.wav=1";
  EXPECT_EQ(main->ListenCount("SND\\a.WAV"), 1);
  // The label shows the count and the word that goes with it.
  TfrmSound* sound = main->Sound();
  struct Case { int remaining; const char* text; bool playable; } cases[] = {
      {2, "2 раза", true}, {1, "1 раз", true}, {0, "0 ", false}};
  for (const Case& c : cases) {
    sound->Remaining = c.remaining;
    sound->Update();
    EXPECT_EQ(Cp1251ToUtf8(sound->findChild<TSkLabel*>("label_sound")->Caption()), c.text);
    EXPECT_EQ(sound->findChild<TSkSpeedButton*>("but_play")->isEnabled(), c.playable);
  }
}
